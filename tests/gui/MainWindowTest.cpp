// The main window: its design-time menu and layout, the open command with
// every answer it can get, the caption, playing, stepping and seeking,
// the stop rules of the player's events, fitting the window, placement,
// stretching, hiding, Copy, the return to the settings dialog during a
// Test run, and files dropped on the window.
//
// The player's timer is driven by hand against a manual clock, and the
// dialogs the window asks are answered by the test.

#include "AppGlobalsReset.h"
#include "AppGlobals.h"
#include "FindingText.h"
#include "ControlHost.h"
#include "ErrorReports.h"
#include "FliPlayerTimer.h"
#include "FlicWriter.h"
#include "HandDrivenTimers.h"
#include "ModalForm.h"
#include "PaletteFade.h"
#include "PositionBar.h"
#include "HostileFiles.h"
#include "TestDoubles.h"
#include "Timer.h"
#include "unSeekFrame.h"
#include "unTarvoPlayerMain.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Frame k of the test animations fills its page with colour index k, and
// the palette makes that colour FrameColour(k).
uint32_t FrameColour(int FrameNo)
{
    // Frame 1 gives 0x05FA80 and frame 40 gives 0xC83780. Red and green stay within a byte up to
    // frame 51, where FrameNo * 5 is 255, so tests that compare colours must use no higher frame.
    return uint32_t(FrameNo * 5) << 16 | uint32_t(255 - FrameNo * 5) << 8 | 0x80u;
}

// Gives the animation in parts, so that a test can change a frame, a size or the header's count
// before building the file. FrameCount is left unset here. With Frames at 0 there is neither a
// page nor a palette.
flic::Animation AnimationOf(uint16_t Magic, int Frames, uint16_t Width, uint16_t Height)
{
    // 256 colours of three bytes each, red first.
    flic::Bytes Rgb(768, 0);
    for (int K = 0; K < 256; ++K) {
        const uint32_t Colour = FrameColour(K);
        Rgb[size_t(3 * K)] = uint8_t(Colour >> 16);
        Rgb[size_t(3 * K + 1)] = uint8_t(Colour >> 8);
        Rgb[size_t(3 * K + 2)] = uint8_t(Colour);
    }
    flic::Animation Result;
    Result.Magic = Magic;
    Result.Width = Width;
    Result.Height = Height;
    Result.Speed = 1;
    for (int FrameNo = 1; FrameNo <= Frames; ++FrameNo) {
        flic::Frame Frame;
        // Later frames carry no palette of their own and are shown with the one from frame 1.
        if (FrameNo == 1)
            Frame.Chunks.push_back(flic::FullPalette256(Rgb));
        // The whole page has the frame's number as its index, so a single pixel is enough to tell
        // which frame is on the screen.
        Frame.Chunks.push_back(flic::Copy(flic::Bytes(size_t(Width) * Height, uint8_t(FrameNo))));
        Result.Frames.push_back(Frame);
    }
    return Result;
}

flic::Bytes Animation(uint16_t Magic, int Frames, uint16_t Width, uint16_t Height)
{
    return flic::Build(AnimationOf(Magic, Frames, Width, Height));
}

// Bytes where a frame should be that are none.
flic::Frame Garbage()
{
    flic::Frame Frame;
    // Where a frame header should be, a reader finds 0x5A5A as the type, which the damage messages
    // quote. 40 bytes are more than the 16 of a frame header, so the header can be read in full
    // and found wrong, not merely cut short.
    Frame.Raw = flic::Bytes(40, 0x5A);
    return Frame;
}

// A file that is no FLIC file; its bytes 8 to 11 read as 24 x 12.
flic::Bytes NotFlic()
{
    // The magic number in bytes 4 and 5 reads 0x4242. The data is longer than the 128-byte header,
    // so a player told to load it anyway gets as far as looking for frame 1.
    flic::Bytes Data(300, 0x42);
    flic::Bytes Size;
    flic::PutWord(Size, 24);
    flic::PutWord(Size, 12);
    // Overwrites the width and height fields and leaves the other bytes as they are.
    std::copy(Size.begin(), Size.end(), Data.begin() + 8);
    return Data;
}

// At most 51, or FrameColour would run out of its byte.
constexpr int ClipFrames = 40;
// Wider than the toolbar and the menu bar need, so that the window fits it exactly.
constexpr int ClipWidth = 300;
constexpr int ClipHeight = 30;
const std::string Clip = "/anims/clip.flc";
const char* const Warning = "File not a true Fli file. Must it still be loaded?";

// Each question the window asks is answered from a member: Chosen for the open dialog,
// WarningAnswer for the warning, SeekAnswer for Seek Frame. What the window shows is collected in
// Warnings, Messages and SettingsShown. A test sets the answer first and then gives the command.
class MainWindow : public testing::Test {
protected:
    MainWindow()
    {
        Files.Add(Clip, Animation(FlcMagic, ClipFrames, ClipWidth, ClipHeight));
        Files.Add("/anims/small.fli", Animation(FliMagic, 5, 16, 8));
        Files.Add("/anims/picture.bmp", NotFlic());
        // 50 bytes are fewer than a FLIC header has, so reading the header itself fails.
        Files.Add("/anims/short.fli", flic::Bytes(50, 0));
        // The name starts with its dot, so cutting it at the first dot leaves an empty animation
        // name.
        Files.Add("/anims/.hidden.flc", Animation(FlcMagic, 3, 16, 8));
        foMain = &Main;
        foSeekFrame = &Seek;
        Main.ExecuteOD = [this](std::string& FileName) {
            // An empty name stands for Cancel.
            if (Chosen.empty())
                return false;
            FileName = Chosen;
            return true;
        };
        Main.WarningDlg = [this](const QString& Text) {
            // The question is recorded even when the answer is yes, so a test can also show that
            // none was asked.
            Warnings.push_back(Text);
            return WarningAnswer;
        };
        // As the settings dialog does, an opening ends a Test run.
        Main.ShowAniSettings = [this] {
            // Counts the openings of the settings dialog, which is how tests see that a Test run
            // was left.
            ++SettingsShown;
            TestMode = false;
            return int(mrCancel);
        };
        Main.ShowSeekFrame = [this] { return SeekAnswer; };
        Main.ShowMessage = [this](const QString& Text) { Messages.push_back(Text); };
        Main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Main));
    }
    ~MainWindow() override
    {
        // Runs before the members are destroyed, so neither global is left pointing at a window
        // that is gone.
        foSeekFrame = nullptr;
        foMain = nullptr;
    }

    TFliPlayerTimer& Fli() { return *Main.Fli; }

    // Answer matters only when the file makes the window ask its warning. An empty FileName
    // cancels the dialog.
    void Open(const std::string& FileName, int Answer = mrYes)
    {
        Chosen = FileName;
        WarningAnswer = Answer;
        Main.OpenAnimation1Click();
    }
    // Timer ticks, each late enough for the next frame to be due.
    void Tick(int Count = 1)
    {
        for (int I = 0; I < Count; ++I) {
            // 50 ms is longer than the test animations' own frame time, so each turn shows a
            // frame. A test that needs exactly 50 ms a frame sets SpeedOverride.
            Clock.Advance(50);
            Fli().Timer().Tick();
        }
    }
    // Reads the top left pixel, so it names the frame only while the picture lies at the left edge
    // or fills the area.
    uint32_t ShownColour() { return GetPixelRgb(Fli().Screen(), 0, 0); }
    // The caption once the window has caught up with what happened.
    QString ShownCaption()
    {
        // Nothing asks for a new caption here: if the window fails to follow a change by itself,
        // the old caption is returned and the test fails. Caption() below has it recomputed at
        // once.
        QCoreApplication::processEvents();
        return Main.windowTitle();
    }
    QString Caption()
    {
        Main.UpdateCaption();
        return Main.Caption();
    }

    // The globals as at start-up, before the window is made.
    struct TFreshGlobals {
        // As a member declared before Main, this runs before the window is made; a call in the
        // fixture's constructor body would come after it.
        TFreshGlobals() { ResetWindowGlobals(); }
    } FreshGlobals;
    // The clock, files and timers stand before Main for the same reason: the window is built with
    // them in place and destroyed before them.
    TManualClock Clock;
    TScopedMemoryFiles Files;
    THandDrivenTimers HandDriven;
    TfoMain Main;
    TfoSeekFrame Seek;

    std::string Chosen;
    int WarningAnswer = mrYes;
    std::vector<QString> Warnings;
    int SettingsShown = 0;
    int SeekAnswer = mrOk;
    std::vector<QString> Messages;
};

// Design time --------------------------------------------------------------

struct TMenuItem {
    // The object name by which the action is looked up in the window, not the text the user sees.
    const char* Name;
    const char* Text;
    const char* Shortcut;
    bool Checkable;
    bool Checked;
    bool Enabled;
};

TEST_F(MainWindow, StartsWithTheDesignsMenuToolbarAndPanels)
{
    const TMenuItem Items[] = {
        {"OpenAnimation1", "&Open Animation", "F3", false, false, true},
        {"SaveFrameAs1", "Save Frame &As…", "Ctrl+S", false, false, false},
        {"ExportAnimation1", "E&xport Animation…", "Ctrl+E", false, false, false},
        {"AnimationOptions1", "Animation &Options", "", false, false, false},
        {"Properties1", "&Properties…", "Ctrl+I", false, false, true},
        {"Exit1", "&Exit", "Ctrl+Q", false, false, true},
        {"Copy1", "&Copy", "Ctrl+C", false, false, true},
        {"Left1", "&Left", "", true, true, true},
        {"Right1", "&Right", "", true, false, true},
        {"Center1", "&Center", "", true, false, true},
        {"Stretch1", "&Stretch", "", true, false, true},
        {"Loop1", "&Loop", "", true, true, true},
        {"HideAnimation1", "&Hide Animation", "", true, false, true},
        {"ResizeWindow1", "&Resize Window", "", true, true, true},
        {"Play1", "&Play", "", false, false, true},
        {"Stop1", "&Stop", "", false, false, true},
        {"Pause1", "P&ause", "Space", false, false, true},
        {"SeekFrame1", "Seek &Frame", "", false, false, true},
        {"NextFrame1", "&Next Frame", "Right", false, false, true},
        {"PrevFrame1", "Pre&vious Frame", "Left", false, false, true},
        {"About1", "&About", "", false, false, true},
    };
    for (const TMenuItem& Item : Items) {
        SCOPED_TRACE(Item.Name);
        const auto* Action = Main.findChild<QAction*>(Item.Name);
        // ASSERT, since the checks below dereference the action.
        ASSERT_NE(Action, nullptr);
        EXPECT_EQ(Action->text(), Item.Text);
        // Both sides are key sequences, so the comparison does not depend on how a shortcut is
        // spelled.
        EXPECT_EQ(Action->shortcut(), QKeySequence(Item.Shortcut));
        EXPECT_EQ(Action->isCheckable(), Item.Checkable);
        EXPECT_EQ(Action->isChecked(), Item.Checked);
        EXPECT_EQ(Action->isEnabled(), Item.Enabled);
    }

    // The menu's order, separators as "-".
    const auto Names = [](const QList<QAction*>& Actions) {
        QStringList Result;
        for (const QAction* Action : Actions)
            Result << (Action->isSeparator() ? QStringLiteral("-") : Action->text());
        return Result;
    };
    EXPECT_EQ(Names(Main.MMenu->actions()),
              QStringList({"&File", "&Edit", "&Options", "&View", "&Commands", "&Help"}));
    EXPECT_EQ(Names(Main.File1->actions()), QStringList({"&Open Animation", "Open &Recent", "Save Frame &As…", "E&xport Animation…",
                                                         "Animation &Options", "&Properties…", "-", "&Exit"}));
    EXPECT_EQ(Names(Main.Options1->actions()),
              QStringList({"&Position", "&Stretch", "&Loop", "&Hide Animation", "-", "&Resize Window"}));
    EXPECT_EQ(Names(Main.Position1->actions()), QStringList({"&Left", "&Right", "&Center"}));
    EXPECT_EQ(Names(Main.Commands1->actions()), QStringList({"&Play", "&Stop", "P&ause", "Seek &Frame",
                                                             "&Next Frame", "Pre&vious Frame", "Fi&rst Frame",
                                                             "&Last Frame"}));

    EXPECT_EQ(Main.windowTitle(), "Tarvo Play - (Untitled)");
    // The player's 321 x 201 with the panel's frame of 2 on each side gives 325 x 205; the
    // toolbar's 24 make the height 229. The same 4 and 28 come back wherever a test works out a
    // fitted window.
    EXPECT_EQ(Main.ClientWidth(), 325);
    EXPECT_EQ(Main.ClientHeight(), 229);
    EXPECT_EQ(Main.ButtonPanel->height(), 24);
    EXPECT_EQ(Main.AniPanel->frameWidth(), 2);
    EXPECT_EQ(Main.AniPanel->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(Fli().Width(), 321);
    EXPECT_EQ(Fli().Height(), 201);
    const QToolButton* Buttons[] = {Main.SpeedButton4, Main.SpeedButton1, Main.SpeedButton5, Main.SpeedButton3,
                                    Main.SpeedButton2};
    const char* const Tips[] = {"Previous Frame", "Play", "Pause", "Stop", "Next Frame"};
    for (int I = 0; I < 5; ++I) {
        // Buttons of 20 pixels stand 24 apart: their left edges are 8, 32, 56, 80 and 104.
        EXPECT_EQ(Buttons[I]->geometry(), QRect(8 + 24 * I, 2, 20, 20));
        EXPECT_FALSE(Buttons[I]->icon().isNull());
        EXPECT_EQ(Buttons[I]->toolTip(), Tips[I]);
    }

    EXPECT_EQ(Fli().Align(), TAlign::alClient);
    EXPECT_TRUE(Fli().Loop);
    EXPECT_FALSE(Fli().Stretch());
    EXPECT_EQ(Fli().FliPos(), FliLeft);
    EXPECT_EQ(Fli().TimerInterval(), 1u);
    EXPECT_TRUE(Fli().Visible());
    EXPECT_EQ(TrackedFrame, 1);
}

// Alt and an item's letter choose the item only where no other item of its
// menu has that letter. Open Animation and Animation Options have shared
// their O from the start; every other item has a letter of its own, and the
// letters of items about to come are kept free for them.
TEST_F(MainWindow, NoTwoItemsOfAMenuShareALetter)
{
    // Items listed here take part in the check even before they exist in the menu. One that is
    // there already is not added twice, as it would then clash with itself.
    const std::map<QString, QStringList> Coming = {
        {"&File", {"Open &Recent"}},
        {"&View", {"Zoom to Fi&t", "&Next File", "&Previous File"}},
    };
    // The exception holds for exactly these two in this order. A third item on the same letter
    // makes the list differ and fails the test.
    const QStringList SharingFromTheStart = {"&Open Animation", "Animation &Options"};

    // The menu bar is checked as a menu too, since its titles compete for Alt and a letter in the
    // same way.
    std::vector<std::pair<QString, QList<QAction*>>> Menus = {{"the menu bar", Main.MMenu->actions()}};
    for (const QMenu* Menu : Main.MMenu->findChildren<QMenu*>())
        Menus.emplace_back(Menu->title(), Menu->actions());
    // The menu bar, its six menus and the Position submenu already make eight. Should the search
    // for menus come back empty, the loop below would pass without checking anything.
    ASSERT_GE(Menus.size(), 8u);
    for (const auto& [Title, Actions] : Menus) {
        SCOPED_TRACE(Title.toStdString());
        QStringList Texts;
        for (const QAction* Action : Actions)
            if (!Action->isSeparator())
                Texts << Action->text();
        for (const QString& Item : Coming.count(Title) ? Coming.at(Title) : QStringList())
            if (!Texts.contains(Item))
                Texts << Item;
        std::map<QString, QStringList> ByLetter;
        for (const QString& Text : Texts) {
            // The sequence is Alt with the letter after the ampersand, and empty for a text
            // without one.
            const QString Letter = QKeySequence::mnemonic(Text).toString();
            EXPECT_FALSE(Letter.isEmpty()) << Text.toStdString() << " has no letter";
            ByLetter[Letter] << Text;
        }
        // Letters chosen by one item pass; a shared one is reported with all the items that share
        // it.
        for (const auto& [Letter, Sharing] : ByLetter)
            if (Sharing.size() > 1 && Sharing != SharingFromTheStart)
                ADD_FAILURE() << Sharing.join(", ").toStdString() << " share " << Letter.toStdString();
    }
}

// Opening an animation --------------------------------------------------------

TEST(AniNameOf, IsTheFileNameCutBeforeItsFirstDot)
{
    // Backslash, colon and slash all end the folder part, and only dots after it count. In
    // v1.2/intro the folder's dot is therefore no cut, while a name that begins with a dot comes
    // out empty.
    EXPECT_EQ(AniNameOf("C:\\ANIM\\my.clip.fli"), "my");
    EXPECT_EQ(AniNameOf("D:clip.flc"), "clip");
    EXPECT_EQ(AniNameOf("/home/me/v1.2/intro"), "intro");
    EXPECT_EQ(AniNameOf("/home/me/.hidden.fli"), "");
}

// Runs the same test on an FLI and an FLC file; the parameter is the magic number.
class OpenFlic : public MainWindow, public testing::WithParamInterface<uint16_t> {};

TEST_P(OpenFlic, ShowsFrameOneFitsTheWindowAndStartsAfresh)
{
    const std::string Name = GetParam() == FliMagic ? "/anims/one.fli" : "/anims/one.flc";
    Files.Add(Name, Animation(GetParam(), 5, ClipWidth, 20));
    // From here to the open, things are set to values that the command must put right, so that a
    // check cannot pass merely because nothing had changed.
    FrameLimit = 7;
    FramesShown = 3;
    // An opening also ends a Test run: the flag is down afterwards, and the settings dialog was
    // not shown.
    TestMode = true;
    Fli().SpeedOverride = 99;
    // Unlike the speed override the timer interval is not reset: the open command takes the 25
    // over into SavedTimerInterval.
    Fli().SetTimerInterval(25);
    Main.ResizeWindow1->setChecked(false);
    Main.HideAnimation1->setChecked(true);

    Open(Name);

    EXPECT_TRUE(Warnings.empty());
    EXPECT_EQ(Fli().FileName(), Name);
    EXPECT_EQ(AniName, "one");
    EXPECT_EQ(Fli().State(), FliStopped);
    EXPECT_EQ(ShownColour(), FrameColour(1));
    EXPECT_EQ(TrackedFrame, 1);
    EXPECT_EQ(Main.ClientWidth(), ClipWidth + 4);
    // 20 rows of picture and the 28 of toolbar and panel frame.
    EXPECT_EQ(Main.ClientHeight(), 48);
    EXPECT_EQ(Fli().Width(), ClipWidth);
    EXPECT_EQ(Fli().Height(), 20);
    // The mark was taken off above, yet the window was fitted and the item is checked again.
    EXPECT_TRUE(Main.ResizeWindow1->isChecked());
    EXPECT_TRUE(Main.AnimationOptions1->isEnabled());
    EXPECT_FALSE(Main.HideAnimation1->isChecked());
    EXPECT_TRUE(Fli().Visible());
    EXPECT_EQ(FrameLimit, 0);
    EXPECT_EQ(FramesShown, 0u);
    EXPECT_FALSE(TestMode);
    EXPECT_EQ(Fli().SpeedOverride, 0);
    EXPECT_EQ(SavedTimerInterval, 25u);
    EXPECT_TRUE(SavedLoop);
    EXPECT_FALSE(SavedStretch);
    EXPECT_EQ(SavedSpeedOverride, 0);
    EXPECT_EQ(SettingsShown, 0);
    EXPECT_EQ(Main.windowTitle(), "Tarvo Play - one(Stop, Frm:1/5)");
}

INSTANTIATE_TEST_SUITE_P(FliAndFlc, OpenFlic, testing::Values(FliMagic, FlcMagic),
                         [](const testing::TestParamInfo<uint16_t>& Info) {
                             // The name becomes part of the test's name, so it may hold letters
                             // and digits only.
                             return std::string(Info.param == FliMagic ? "Fli" : "Flc");
                         });

TEST_F(MainWindow, AFileThatIsNoFlicIsLoadedOnlyAfterYes)
{
    Open(Clip);
    // The window's size after a good fit, to show that a refused file does not change it.
    const QSize Fitted = Main.size();

    Open("/anims/picture.bmp", mrCancel);
    ASSERT_EQ(Warnings, std::vector<QString>({Warning}));
    EXPECT_FALSE(Main.AnimationOptions1->isEnabled());
    // The header was read before the question was asked, so it holds the refused file's width even
    // after Cancel.
    EXPECT_EQ(AniHeader.Width, 24);
    EXPECT_EQ(Main.size(), Fitted);
    EXPECT_EQ(ShownColour(), FrameColour(1));  // still the last animation's frame
    // The refused file is not loaded: Play finds no file, as at start-up.
    EXPECT_EQ(Fli().FileName(), "");
    EXPECT_EQ(AniName, "");
    // With the file name cleared there is nothing to play, and the player writes its message into
    // its area instead of raising an error.
    Main.Play1Click();
    EXPECT_EQ(Fli().State(), FliStopped);
    EXPECT_EQ(Fli().Canvas().LastText.Text, "Fatal Error: File does not exist!");

    TReports Reports;
    Open("/anims/picture.bmp", mrYes);
    EXPECT_EQ(Warnings.size(), 2u);
    // Yes lets the player go on past the wrong magic number. It then looks for frame 1 right
    // behind the 128-byte header and meets the filler bytes.
    EXPECT_EQ(Reports.Messages, std::vector<std::string>(
                                       {"Frame 1 cannot be read: it should start at offset 128, but there is no frame "
                                        "header there (type 0x4242 instead of 0xF1FA); no frame header follows in the "
                                        "rest of the file."}));
    EXPECT_EQ(Fli().FileName(), "/anims/picture.bmp");
    EXPECT_TRUE(Main.AnimationOptions1->isEnabled());
    // Fitted from bytes 8 to 11, as for a true FLIC file (and as wide as the
    // toolbar and the menu bar need).
    EXPECT_EQ(Main.ClientWidth(), Main.minimumWidth());
    // The height follows the file, 12 + 28 = 40. The width of 24 + 4 is below the window's
    // minimum, so the minimum wins.
    EXPECT_EQ(Main.ClientHeight(), 12 + 28);
}

TEST_F(MainWindow, AMissingFileIsReportedByThePlayerAfterYes)
{
    // Fitted to a header that has never been read: no picture, but the
    // whole toolbar and menu bar.
    Open("/anims/gone.flc", mrYes);
    // With no header read the picture counts as 0 x 0, which leaves the minimum width and the 28
    // pixels of toolbar and frame.
    EXPECT_EQ(Main.ClientWidth(), Main.minimumWidth());
    EXPECT_EQ(Main.ClientHeight(), 28);

    Open(Clip);
    Open("/anims/gone.flc", mrYes);

    // A missing file brings the same question as one that is no FLIC file, once for each of the
    // two openings.
    EXPECT_EQ(Warnings.size(), 2u);
    EXPECT_EQ(Fli().Canvas().LastText.Text, "Fatal Error: File does not exist!");
    // Fitted to what the header held before: the last animation's.
    EXPECT_EQ(Main.ClientWidth(), ClipWidth + 4);
    // After Yes the name is taken over although the file does not exist, unlike after a refusal,
    // which leaves the name empty.
    EXPECT_EQ(AniName, "gone");
    EXPECT_TRUE(Main.AnimationOptions1->isEnabled());
}

TEST_F(MainWindow, AnErrorWhileOpeningIsReportedOnceAndTheWindowStaysUsable)
{
    TReports Reports;
    Chosen = "/anims/short.fli";
    Main.OpenAnimation1->trigger();

    // The header cannot be read from 50 bytes. This happens before the window could ask whether to
    // load the file, so there is no warning.
    EXPECT_EQ(Reports.Messages, std::vector<std::string>({"Stream read error"}));
    EXPECT_TRUE(Warnings.empty());
    EXPECT_FALSE(Main.AnimationOptions1->isEnabled());
    // Not loaded: Play does not meet the same error again.
    EXPECT_EQ(AniName, "");
    Main.Play1->trigger();
    // Still the one message from the opening: Play found no file to read again.
    EXPECT_EQ(Reports.Messages.size(), 1u);

    // A good file afterwards opens as usual, so the failed one left nothing behind that stands in
    // its way.
    Chosen = Clip;
    Main.OpenAnimation1->trigger();
    EXPECT_EQ(Reports.Messages.size(), 1u);
    EXPECT_EQ(ShownColour(), FrameColour(1));
    EXPECT_TRUE(Main.AnimationOptions1->isEnabled());
}

// A picture the player cannot show, too large or with no pixels at all, is
// refused with the reason, never shown as an empty window.
TEST_F(MainWindow, APictureThatCannotBeShownIsRefusedSayingWhy)
{
    for (const flic::UnshowablePicture& Case : flic::UnshowablePictures) {
        SCOPED_TRACE(Case.Reason);
        // One empty frame is enough, because the size in the header already decides the refusal.
        Files.Add("/anims/odd.flc", flic::Build(flic::Animation{FlcMagic, Case.Width, Case.Height, 1, {}, {flic::Frame{}}}));
        // Opened afresh in each round, so that the last check has a known picture to find.
        Open(Clip);
        TReports Reports;
        Chosen = "/anims/odd.flc";
        Main.OpenAnimation1->trigger();
        EXPECT_EQ(Reports.Messages, std::vector<std::string>({Case.Reason}));
        EXPECT_TRUE(Warnings.empty());
        EXPECT_EQ(Fli().State(), FliStopped);
        EXPECT_EQ(ShownColour(), FrameColour(1));  // the last animation's frame stays
    }
}

// A name from outside (the command line, a drop) that cannot be opened is
// told why in the command line's words, and nothing else changes. Folders
// are on the disk.
TEST_F(MainWindow, ANamedFileThatCannotBeOpenedIsToldWhyAndNothingElse)
{
    TScratchFolder Scratch;
    struct TDisk {
        // Folders exist on the disk only, so the memory files are switched off here. The
        // destructor puts them back when the test ends, before the fixture's own members are
        // destroyed.
        TDisk() : Previous(SetFileSystem(nullptr)) {}
        ~TDisk() { SetFileSystem(Previous); }
        const TFileSystem* Previous;
    } Disk;
    const QSize Before = Main.size();
    // A drop is two events, the enter and the drop itself. Both read Data, which lives until the
    // lambda returns.
    const auto Drop = [this](const std::string& Name) {
        QMimeData Data;
        Data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Name))});
        QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Main, &Enter);
        QDropEvent Drop(QPointF(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Main, &Drop);
    };
    const struct {
        const char* What;
        std::string Name;
        std::function<void(const std::string&)> Give;
        const char* Reason;
    } Cases[] = {
        {"a folder named", Scratch.Path(), [this](const std::string& Name) { Main.OpenAnimationLater(Name); },
         "Is a directory"},
        {"a folder dropped", Scratch.Path(), Drop, "Is a directory"},
        {"a missing file", Scratch.File("nothing.flc"),
         [this](const std::string& Name) { Main.OpenAnimationLater(Name); }, "No such file or directory"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        // Cleared in each round, so that the wait below cannot be ended by the message of the case
        // before.
        Messages.clear();
        Case.Give(Case.Name);
        // Both ways only ask for the opening and return; the message comes from the event loop,
        // for which a second is allowed.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Messages.empty(); }, 1000));
        EXPECT_EQ(Messages, std::vector<QString>({QStringLiteral("Cannot open \"%1\": %2.")
                                                      .arg(QString::fromStdString(Case.Name), Case.Reason)}));
        // The name is turned down before the question about files that are no FLIC could be asked.
        EXPECT_TRUE(Warnings.empty());
        EXPECT_EQ(ShownCaption(), "Tarvo Play - (Untitled)");
        EXPECT_EQ(Fli().FileName(), "");
        EXPECT_FALSE(Main.AnimationOptions1->isEnabled());
        EXPECT_EQ(Main.size(), Before);
    }
}

// A file chosen but not shown -- a picture too large, or a text file
// accepted with Yes whose bytes read as one -- is not loaded: the caption
// names no file, as at start-up, and later commands find none.
TEST_F(MainWindow, AFileThePlayerCannotShowLeavesNoFileBehind)
{
    // The frames are built for 8 x 4 pixels and the header's size is changed afterwards, so the
    // file stays small while it claims more than four thousand million pixels.
    flic::Animation Huge = AnimationOf(FlcMagic, 2, 8, 4);
    Huge.Width = 65535;
    Huge.Height = 65535;
    Files.Add("/anims/huge-65535x65535.flc", flic::Build(Huge));
    // Bytes 8 to 11 of this text are P, l, a and y. Read as two words with the low byte first,
    // they give 0x6C50 = 27728 and 0x7961 = 31073, the size in the expected message. Changing the
    // first twelve characters changes that message.
    const std::string Text = "# Tarvo Player\n\nA desktop player for FLIC animations (FLI and FLC files), the "
                             "8-bit palette animations of the early nineties, with a window and a command line.\n";
    Files.Add("/anims/README", flic::Bytes(Text.begin(), Text.end()));
    const struct {
        const char* File;
        const char* Error;
    } Cases[] = {
        {"/anims/huge-65535x65535.flc", "Picture too large: 65535 x 65535 pixels (at most 16384 x 16384)"},
        {"/anims/README", "Picture too large: 27728 x 31073 pixels (at most 16384 x 16384)"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.File);
        Open(Clip);
        // Shows that a good file was loaded before, so the empty caption below is the work of the
        // failed opening.
        ASSERT_EQ(ShownCaption(), "Tarvo Play - clip(Stop, Frm:1/40)");
        TReports Reports;
        Chosen = Case.File;
        Main.OpenAnimation1->trigger();
        EXPECT_EQ(Reports.Messages, std::vector<std::string>({Case.Error}));
        EXPECT_EQ(ShownCaption(), "Tarvo Play - (Untitled)");
        EXPECT_EQ(Fli().FileName(), "");
        EXPECT_EQ(AniName, "");
        EXPECT_FALSE(Main.AnimationOptions1->isEnabled());
        // The position bar is emptied and disabled too, as it is before a first file.
        EXPECT_EQ(Main.PositionBar->Counter()->text(), "");
        EXPECT_FALSE(Main.PositionBar->Slider()->isEnabled());
        Main.Play1->trigger();
        // Play without a file does refresh the caption: it gives the state, frame 1 and a count of
        // 0, but no name.
        EXPECT_EQ(ShownCaption(), "Tarvo Play - (Stop, Frm:1/0)");
        EXPECT_EQ(Reports.Messages.size(), 1u);
    }
}

// Fitting the window to an animation narrower than the toolbar and the menu
// bar: the window keeps them whole, and the frame is placed in the wider
// area as the position items say.
struct TSmallCase {
    // Serves twice, as the end of the test's name and as what a failure prints for the case.
    const char* Name;
    uint16_t Width;
    uint16_t Height;
    TFliPos Pos;
};

// Found by googletest through the type's namespace. Without it a failure would print the bytes of
// the structure.
void PrintTo(const TSmallCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class SmallAnimation : public MainWindow, public testing::WithParamInterface<TSmallCase> {};

TEST_P(SmallAnimation, KeepsTheToolbarAndMenuWholeAndIsPlacedInTheWiderArea)
{
    const TSmallCase& Case = GetParam();
    // Two frames are enough; what counts is that the picture is narrower than the toolbar and the
    // menu bar.
    Files.Add("/anims/tiny.flc", Animation(FlcMagic, 2, Case.Width, Case.Height));
    (Case.Pos == FliLeft ? Main.Left1 : Case.Pos == FliCentre ? Main.Center1 : Main.Right1)->trigger();
    // The position was chosen before the opening, so this also shows that opening a file keeps it.
    Open("/anims/tiny.flc");
    QTest::qWait(20);  // the layout and the area's repaint

    EXPECT_EQ(Main.ClientHeight(), Case.Height + 28);
    // right() is the last pixel inside a button, so it must be less than the panel's width for the
    // button to be whole.
    for (const QToolButton* Button : Main.ButtonPanel->findChildren<QToolButton*>())
        EXPECT_LT(Button->geometry().right(), Main.ButtonPanel->width()) << Button->objectName().toStdString();
    EXPECT_EQ(Main.MMenu->height(), Main.MMenu->sizeHint().height());
    // Qt shows a menu bar's extension button when the menus do not fit. The name is Qt's own, and
    // the button may not exist at all.
    const auto* Folded = Main.MMenu->findChild<QToolButton*>("qt_menubar_ext_button");
    EXPECT_TRUE(!Folded || Folded->isHidden());

    ASSERT_EQ(Fli().Width(), Main.ClientWidth() - 4);
    // The room left beside the picture. With an area of 264 and a picture of 64 it is 200, and the
    // picture starts at 0, 100 or 200 for left, centre and right.
    const int Spare = Fli().Width() - Case.Width;
    ASSERT_GT(Spare, 0);
    const int X = Case.Pos == FliLeft ? 0 : Case.Pos == FliCentre ? Spare / 2 : Spare;
    const TDibSection& Screen = Fli().Screen();
    // The first and the last pixel of the picture are checked here and its neighbours on either
    // side below. Together they pin down both the place and the width.
    EXPECT_EQ(GetPixelRgb(Screen, X, 0), FrameColour(1));
    EXPECT_EQ(GetPixelRgb(Screen, X + Case.Width - 1, Case.Height - 1), FrameColour(1));
    // At the left edge there is no pixel before the picture to look at; the check on the right is
    // skipped in the same way when the picture ends at the edge.
    if (X > 0) {
        EXPECT_EQ(GetPixelRgb(Screen, X - 1, 0), 0x808080u);
    }
    if (X + Case.Width < Fli().Width()) {
        EXPECT_EQ(GetPixelRgb(Screen, X + Case.Width, 0), 0x808080u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallAnimation,
                         testing::Values(TSmallCase{"OnePixel", 1, 1, FliLeft},
                                         TSmallCase{"Centred", 64, 48, FliCentre},
                                         TSmallCase{"Right", 64, 48, FliRight}),
                         [](const testing::TestParamInfo<TSmallCase>& Info) { return std::string(Info.param.Name); });

TEST_F(MainWindow, CancellingTheOpenDialogOnlyRealignsThePlayer)
{
    Open(Clip);
    // The alignment is put wrong on purpose, since otherwise nothing would show that cancelling
    // sets it again.
    Fli().SetAlign(TAlign::alNone);
    const QSize Before = Main.size();

    Open("");

    EXPECT_EQ(Fli().Align(), TAlign::alClient);
    EXPECT_EQ(Fli().FileName(), Clip);
    EXPECT_TRUE(Main.AnimationOptions1->isEnabled());
    EXPECT_EQ(Main.size(), Before);
}

// The caption and playing -------------------------------------------------------

TEST_F(MainWindow, CaptionShowsNameStateAndFrames)
{
    Open(Clip);
    Main.Play1Click();
    // While playing, the caption leaves out the frame number, so it need not change with each
    // frame.
    EXPECT_EQ(Main.windowTitle(), "Tarvo Play - clip(Play)");

    Main.Pause1Click();
    // The frame is set behind the window's back, so the caption has to be asked for anew.
    TrackedFrame = 12;
    EXPECT_EQ(Caption(), "Tarvo Play - clip(Pause, Frm:12/40)");

    Main.Stop1Click();
    EXPECT_EQ(Main.windowTitle(), "Tarvo Play - clip(Stop, Frm:12/40)");

    Open("/anims/.hidden.flc");
    // The animation name is empty and the caption goes straight to the state, with the new file's
    // three frames.
    EXPECT_EQ(Caption(), "Tarvo Play - (Stop, Frm:1/3)");
}

// The caption follows every change of what it shows, whoever makes it: the
// open command, the player stopping on its own, the settings dialog.
TEST_F(MainWindow, CaptionFollowsTheStateWhateverChangesIt)
{
    // Three intact frames, then bytes that hold no frame, in a file whose
    // header counts five.
    flic::Animation Damaged;
    Damaged.Width = 8;
    Damaged.Height = 4;
    // The header promises two frames more than the file holds, so playback does not simply end or
    // loop after the third.
    Damaged.FrameCount = 5;
    Damaged.Frames.resize(3);
    for (flic::Frame& Frame : Damaged.Frames)
        Frame.Chunks.push_back(flic::Black());
    flic::Bytes Data = flic::Build(Damaged);
    // 40 zero bytes follow the third frame. The player finds bytes there that are no frame header,
    // instead of the end of the file.
    Data.resize(Data.size() + 40, 0);
    Files.Add("/anims/damaged.flc", Data);

    const struct {
        const char* What;
        std::function<void()> Act;
        const char* Caption;
    } Cases[] = {
        {"an open", [&] { Open(Clip); }, "Tarvo Play - clip(Stop, Frm:1/40)"},
        {"a refused open", [&] { Open("/anims/picture.bmp", mrCancel); }, "Tarvo Play - (Untitled)"},
        {"the last frame without Loop",
         [&] {
             // Loop is turned off for the five ticks and on again at the end, so the cases that
             // follow find it as it was.
             Open("/anims/small.fli");
             Main.Loop1Click();
             Main.Play1Click();
             Tick(5);
             Main.Loop1Click();
         },
         "Tarvo Play - small(Stop, Frm:5/5)"},
        {"the frame limit",
         [&] {
             Open(Clip);
             FrameLimit = 3;
             Main.Play1Click();
             Tick(3);
             // Set back to no limit once the player has stopped by itself.
             FrameLimit = 0;
         },
         "Tarvo Play - clip(Stop, Frm:3/40)"},
        {"damage",
         [&] {
             Open("/anims/damaged.flc");
             Main.Play1Click();
             // The report is caught here so that it does not get in the way; this case is about
             // the caption only.
             TReports Reports;  // however the damage is told
             // Three ticks show the intact frames and the fourth meets the damage, so the caption
             // stays on frame 3 of the promised 5.
             RunReportingErrors([&] { Tick(4); });
         },
         "Tarvo Play - damaged(Stop, Frm:3/5)"},
        {"a Test run starting",
         [&] {
             Open(Clip);
             // Stands for a settings dialog that starts a Test run and closes: the player is
             // already playing when the window gets control back.
             Main.ShowAniSettings = [&] {
                 Fli().Play();
                 return int(mrCancel);
             };
             Main.AnimationOptions1Click();
         },
         "Tarvo Play - clip(Play)"},
        {"the settings dialog closing on frame 1",
         [&] {
             // Two steps lead to frame 3 first, so that the return to frame 1 inside the dialog is
             // a change the caption has to notice.
             Open(Clip);
             Main.NextFrame1Click();
             Main.NextFrame1Click();
             Main.ShowAniSettings = [&] {
                 Fli().Stop();
                 Fli().ShowFrame(1);
                 return int(mrCancel);
             };
             Main.AnimationOptions1Click();
         },
         "Tarvo Play - clip(Stop, Frm:1/40)"},
        {"Hide Animation",
         [&] {
             Open(Clip);
             Main.Play1Click();
             Tick(2);
             // Hidden and shown again: hiding has stopped the player, and showing the area does
             // not start it.
             Main.HideAnimation1Click();
             Main.HideAnimation1Click();
         },
         "Tarvo Play - clip(Stop, Frm:2/40)"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        Case.Act();
        // ShownCaption does not ask for an update, so each change has to reach the caption by
        // itself.
        EXPECT_EQ(ShownCaption(), Case.Caption);
    }
}

TEST_F(MainWindow, PauseTogglesAndPlayAndStopRestartTheCount)
{
    Open(Clip);
    Main.Play1Click();
    Tick(3);
    EXPECT_EQ(FramesShown, 3u);

    Main.Pause1Click();
    EXPECT_EQ(Fli().State(), FliPaused);
    Main.Pause1Click();
    EXPECT_EQ(Fli().State(), FliPlaying);
    // Pausing and going on keep the count of frames shown, which stays at 3; Stop sets it to 0.
    EXPECT_EQ(FramesShown, 3u);

    Main.Stop1Click();
    EXPECT_EQ(Fli().State(), FliStopped);
    EXPECT_EQ(FramesShown, 0u);
    Main.Pause1Click();  // stopped: only the caption changes
    EXPECT_EQ(Fli().State(), FliStopped);
    EXPECT_EQ(Main.windowTitle(), "Tarvo Play - clip(Stop, Frm:3/40)");
}

TEST_F(MainWindow, DuringATestRunPlayAndStopReopenTheSettingsButPauseDoesNot)
{
    Open(Clip);
    // Set after the opening, because opening a file ends a Test run.
    TestMode = true;
    QString CaptionSeen;
    // A value the count cannot have at that moment, so a 0 read later must come from the dialog's
    // opening.
    uint32_t CountSeen = 99;
    // Unlike the fixture's answer this one leaves TestMode on, so the commands after it are still
    // given during the Test run.
    Main.ShowAniSettings = [&] {
        ++SettingsShown;
        CaptionSeen = Main.windowTitle();
        CountSeen = FramesShown;
        return int(mrCancel);
    };

    Main.Play1Click();
    EXPECT_EQ(SettingsShown, 1);
    // The dialog opens last: by then the state, the caption and the count have already been
    // brought up to date.
    EXPECT_EQ(CaptionSeen, "Tarvo Play - clip(Play)");
    EXPECT_EQ(CountSeen, 0u);
    Main.Pause1Click();
    EXPECT_EQ(SettingsShown, 1);
    Main.Pause1Click();
    // One tick brings the count to 1, so that the 0 seen when Stop opens the dialog is a real
    // reset.
    Tick();
    ASSERT_EQ(FramesShown, 1u);
    Main.Stop1Click();
    EXPECT_EQ(SettingsShown, 2);
    EXPECT_EQ(CountSeen, 0u);
}

// Stepping and seeking --------------------------------------------------------------

TEST_F(MainWindow, SteppingWhileStoppedPausesOnTheNextFrame)
{
    Open(Clip);

    // From a stopped player the step goes to frame 2 and leaves the player paused there.
    Main.NextFrame1Click();
    EXPECT_EQ(Fli().State(), FliPaused);
    EXPECT_EQ(TrackedFrame, 2);
    EXPECT_EQ(ShownColour(), FrameColour(2));
    EXPECT_EQ(Main.windowTitle(), "Tarvo Play - clip(Pause, Frm:2/40)");

    Main.PrevFrame1Click();
    EXPECT_EQ(TrackedFrame, 1);
    EXPECT_EQ(ShownColour(), FrameColour(1));

    Main.NextFrame1Click();
    Main.NextFrame1Click();
    Main.Stop1Click();
    // A repaint of the stopped player names no frame: the one on the screen stays tracked.
    Fli().Repaint();
    EXPECT_EQ(TrackedFrame, 3);
    // Stepping back from a stopped player leaves it stopped, unlike Next Frame, which pauses it.
    Main.PrevFrame1Click();
    EXPECT_EQ(Fli().State(), FliStopped);
    EXPECT_EQ(TrackedFrame, 2);
    EXPECT_EQ(ShownColour(), FrameColour(2));
    EXPECT_EQ(Main.windowTitle(), "Tarvo Play - clip(Stop, Frm:2/40)");

    // The first step leads from frame 2 to 1, the second finds no frame before it.
    Main.PrevFrame1Click();
    Main.PrevFrame1Click();  // never below frame 1
    EXPECT_EQ(TrackedFrame, 1);
    EXPECT_EQ(ShownColour(), FrameColour(1));
}

TEST_F(MainWindow, SteppingWhilePlayingMovesFromTheCurrentFrame)
{
    Open(Clip);
    Main.Play1Click();
    Tick(5);
    ASSERT_EQ(Fli().CurrentFrame(), 5);

    Main.NextFrame1Click();
    // Stepping does not interrupt playback, so the caption still says Play at the end.
    EXPECT_EQ(Fli().State(), FliPlaying);
    EXPECT_EQ(TrackedFrame, 6);
    EXPECT_EQ(ShownColour(), FrameColour(6));
    Main.PrevFrame1Click();
    EXPECT_EQ(TrackedFrame, 5);
    EXPECT_EQ(ShownColour(), FrameColour(5));
    EXPECT_EQ(Main.windowTitle(), "Tarvo Play - clip(Play)");
}

TEST_F(MainWindow, SteppingPastTheEndsChangesNoFrame)
{
    Open(Clip);
    Main.Play1Click();
    Main.Pause1Click();
    // Put on the last frame directly, without ticking through the 39 before it.
    Fli().GotoFrame(ClipFrames);
    // Loop is on, yet a step from the last frame does not wrap round to frame 1; wrapping belongs
    // to playback.
    Main.NextFrame1Click();
    EXPECT_EQ(ShownColour(), FrameColour(ClipFrames));
    EXPECT_EQ(TrackedFrame, ClipFrames);

    Fli().GotoFrame(1);
    Main.PrevFrame1Click();
    EXPECT_EQ(ShownColour(), FrameColour(1));
    EXPECT_EQ(TrackedFrame, 1);
}

TEST_F(MainWindow, SeekFrameGoesToTheEnteredFrame)
{
    // Before any header has been read the field offers a maximum of 0.
    SeekAnswer = mrCancel;
    // The dialog is set up and the caption refreshed even though the answer is Cancel.
    Main.SeekFrame1Click();
    EXPECT_EQ(Seek.SpinEdit1->MaxValue(), 0);
    EXPECT_EQ(Main.windowTitle(), "Tarvo Play - (Stop, Frm:1/0)");

    Open(Clip);
    SeekAnswer = mrOk;
    // The cancelled call above left the maximum at 0. It must be raised before the value is set,
    // or 7 would lie outside the range.
    Seek.SpinEdit1->SetMaxValue(ClipFrames);
    Seek.SpinEdit1->SetValue(7);
    Main.SeekFrame1Click();
    EXPECT_EQ(Seek.SpinEdit1->MaxValue(), ClipFrames);
    // Seeking from a stopped player pauses it on the frame; below, a playing one goes on playing.
    EXPECT_EQ(Fli().State(), FliPaused);
    EXPECT_EQ(TrackedFrame, 7);
    EXPECT_EQ(ShownColour(), FrameColour(7));
    EXPECT_EQ(Main.windowTitle(), "Tarvo Play - clip(Pause, Frm:7/40)");

    Main.Pause1Click();  // playing again
    Seek.SpinEdit1->SetValue(3);
    Main.SeekFrame1Click();
    EXPECT_EQ(Fli().State(), FliPlaying);
    EXPECT_EQ(TrackedFrame, 3);
    EXPECT_EQ(ShownColour(), FrameColour(3));

    SeekAnswer = mrCancel;
    // The field holds 30 when the dialog is cancelled, so staying on frame 3 shows that the value
    // is ignored.
    Seek.SpinEdit1->SetValue(30);
    Main.Pause1Click();
    Main.SeekFrame1Click();
    EXPECT_EQ(TrackedFrame, 3);
    EXPECT_EQ(ShownColour(), FrameColour(3));
    EXPECT_EQ(Main.windowTitle(), "Tarvo Play - clip(Pause, Frm:3/40)");
}

// The position bar ------------------------------------------------------------------

// Counts the paints of the widgets it watches.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(std::initializer_list<QWidget*> Widgets)
    {
        // The counter sees each event before the widget does. Qt takes the filter off again when
        // the counter is destroyed.
        for (QWidget* Widget : Widgets)
            Widget->installEventFilter(this);
    }
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        Paints += Event->type() == QEvent::Paint;
        // False passes the event on, so the widgets still paint as usual.
        return false;
    }
};

class PositionBar : public MainWindow {
protected:
    // The clip, in a window wide enough for a slider of a few pixels a frame.
    void OpenClip()
    {
        Open(Clip);
        // Done after the opening, which fits the window to the clip and would undo an earlier
        // width.
        Main.SetClientWidth(420);
    }
    QSlider& Slider() { return *Main.PositionBar->Slider(); }
    QString Counter() { return Main.PositionBar->Counter()->text(); }
    // Where on the slider frame FrameNo lies.
    QPoint SliderPoint(int FrameNo)
    {
        // The middle of the handle travels the slider's width less one handle length. With a
        // handle of 14 in a slider of 209 the span is 195, or 5 pixels a frame, and frame 10 lies
        // at 7 + 45 = 52. Whole pixels round, so callers allow for one frame either way.
        const int Handle = Slider().style()->pixelMetric(QStyle::PM_SliderLength, nullptr, &Slider());
        const int Span = Slider().width() - Handle;
        return {Handle / 2 + Span * (FrameNo - 1) / (ClipFrames - 1), Slider().height() / 2};
    }
};

TEST_F(PositionBar, FillsTheToolbarRightOfTheButtonsAndFollowsPlayback)
{
    const QRect Bar = Main.PositionBar->geometry();
    EXPECT_EQ(Main.PositionBar->parentWidget(), Main.ButtonPanel);
    // The last button ends at pixel 123, so the bar begins at 132 with 8 empty pixels between
    // them.
    EXPECT_EQ(Bar.left(), Main.SpeedButton2->geometry().right() + 9);
    // Leaves 4 empty pixels at the right end of the toolbar.
    EXPECT_EQ(Bar.right(), Main.ButtonPanel->width() - 5);
    EXPECT_EQ(Bar.height(), 20);
    EXPECT_FALSE(Slider().isEnabled()) << "no animation yet";
    EXPECT_EQ(Counter(), "");

    OpenClip();
    EXPECT_TRUE(Slider().isEnabled());
    EXPECT_EQ(Slider().minimum(), 1);
    EXPECT_EQ(Slider().maximum(), ClipFrames);
    EXPECT_EQ(Counter(), "1 / 40");

    // A frame every 50 ms; the bar follows playback every FollowInterval
    // ms, from the first frame playback shows.
    const auto Shown = [] { return QStringLiteral("%1 / 40").arg(TrackedFrame); };
    // The number of further 50 ms ticks that still fall inside the interval. With an interval of
    // 250 ms it would be 4, and the fifth tick would move the bar.
    constexpr int Within = int(TPositionBar::FollowInterval / 50) - 1;
    // Overrides the file's own speed, so that one tick of 50 ms is exactly one frame.
    Fli().SpeedOverride = 50;
    Main.Play1Click();
    Tick();
    const QString First = Counter();
    EXPECT_EQ(First, Shown());
    Tick(Within);
    EXPECT_EQ(Counter(), First);
    Tick();
    EXPECT_NE(Counter(), First);
    EXPECT_EQ(Counter(), Shown());
    EXPECT_EQ(Slider().value(), TrackedFrame);
    // Delivers the paints still waiting, so that the counter made next begins with a quiet bar.
    QCoreApplication::processEvents();

    // Ticks that show no frame, and frames within the interval from the last
    // one the bar showed, repaint nothing of the bar; the frame after them does.
    const TPaintCounter Paints{Main.PositionBar, &Slider(), Main.PositionBar->Counter()};
    const QString Followed = Counter();
    // Ten ticks of 1 ms add up to less than the 50 ms of a frame, so none of them shows a new one.
    for (int Idle = 0; Idle < 10; ++Idle) {
        Clock.Advance(1);
        Fli().Timer().Tick();
        QCoreApplication::processEvents();
    }
    // The idle 10 ms count towards the interval as well. With 250 ms this ends at 10 + 200 = 210,
    // still too early, and the next tick at 260 is due.
    Tick(Within);
    QCoreApplication::processEvents();
    EXPECT_EQ(Paints.Paints, 0);
    EXPECT_EQ(Counter(), Followed);
    Tick();
    QCoreApplication::processEvents();
    EXPECT_EQ(Counter(), Shown());
    EXPECT_GT(Paints.Paints, 0);

    // Paused or stopped, it shows the frame on the screen at once.
    Tick();
    // This frame falls inside the interval, so the bar lags behind by now. Otherwise the pause
    // below would have nothing to catch up with.
    ASSERT_NE(Counter(), Shown());
    Main.Pause1Click();
    EXPECT_EQ(Counter(), Shown());
    Main.Pause1Click();
    Tick();
    Main.Stop1Click();
    EXPECT_EQ(Counter(), Shown());
}

TEST_F(PositionBar, DraggingShowsEachFrameAndLeavesThePlayerPausedThere)
{
    OpenClip();
    Main.Play1Click();
    Tick(3);
    // Pressed where the handle is after three ticks, so this takes hold of the handle.
    QTest::mousePress(&Slider(), Qt::LeftButton, {}, SliderPoint(3));
    EXPECT_EQ(Fli().State(), FliPaused) << "the animation holds still under the mouse";
    // Goes forwards and backwards, so that a frame before the one on the screen has to be shown as
    // well.
    for (const int FrameNo : {10, 25, 18, 33}) {
        QTest::mouseMove(&Slider(), SliderPoint(FrameNo));
        SCOPED_TRACE(FrameNo);
        // The slider's own value is the measure from here on, since a pixel may stand for the
        // frame next to the one aimed at.
        const int Under = Slider().value();
        EXPECT_NEAR(Under, FrameNo, 1);
        EXPECT_EQ(ShownColour(), FrameColour(Under));
        EXPECT_EQ(TrackedFrame, Under);
        EXPECT_EQ(Counter(), QStringLiteral("%1 / 40").arg(Under));
    }
    QTest::mouseRelease(&Slider(), Qt::LeftButton, {}, SliderPoint(33));
    const int Left = Slider().value();
    EXPECT_EQ(Fli().State(), FliPaused);
    EXPECT_EQ(TrackedFrame, Left);
    EXPECT_EQ(ShownColour(), FrameColour(Left));
    EXPECT_EQ(Main.windowTitle(), QStringLiteral("Tarvo Play - clip(Pause, Frm:%1/40)").arg(Left));
    EXPECT_EQ(FramesShown, 3u) << "scrubbing shows no frames of playback";

    // Resumed, playback goes on from there.
    Main.Pause1Click();
    // The first tick after resuming plays the frame the drag ended on, and the second moves on.
    Tick();
    EXPECT_EQ(TrackedFrame, Left);
    Tick();
    EXPECT_EQ(TrackedFrame, Left + 1);
}

TEST_F(PositionBar, ClickingTheGrooveJumpsThereAsSeekFrameWould)
{
    OpenClip();
    ASSERT_EQ(Fli().State(), FliStopped);
    // A click beside the handle goes straight to that place, not by a page step towards it.
    QTest::mouseClick(&Slider(), Qt::LeftButton, {}, SliderPoint(30));
    const int Clicked = Slider().value();
    EXPECT_NEAR(Clicked, 30, 1);
    EXPECT_EQ(Fli().State(), FliPaused);
    EXPECT_EQ(TrackedFrame, Clicked);
    EXPECT_EQ(ShownColour(), FrameColour(Clicked));
    EXPECT_EQ(Main.windowTitle(), QStringLiteral("Tarvo Play - clip(Pause, Frm:%1/40)").arg(Clicked));

    // Back, then to the last frame without Loop: stopped there, as Seek Frame leaves it.
    QTest::mouseClick(&Slider(), Qt::LeftButton, {}, SliderPoint(4));
    EXPECT_EQ(ShownColour(), FrameColour(Slider().value()));
    // Loop is turned off so that reaching the last frame ends playback, as it does while playing.
    Main.Loop1Click();
    // The last pixel of the groove lies beyond the middle of the handle's last position and counts
    // as the last frame.
    QTest::mouseClick(&Slider(), Qt::LeftButton, {}, QPoint(Slider().width() - 1, Slider().height() / 2));
    EXPECT_EQ(Fli().State(), FliStopped);
    EXPECT_EQ(TrackedFrame, ClipFrames);
    EXPECT_EQ(ShownColour(), FrameColour(ClipFrames));
    EXPECT_EQ(Main.windowTitle(), "Tarvo Play - clip(Stop, Frm:40/40)");
}

// A position bar on a toolbar of its own, Width wide, showing frame 1 of
// Frames.
struct TBarAlone {
    // The bar gets its frame and count before the toolbar is shown.
    TBarAlone(int Width, int Frames)
    {
        Toolbar.resize(Width, 28);
        Bar.Show(1, Frames);
        Toolbar.show();
    }
    // Toolbar must stay declared before Bar. Bar is its child and is destroyed first, which takes
    // it off the toolbar's list; in the other order the toolbar would delete a member.
    QWidget Toolbar;
    TPositionBar Bar{&Toolbar, 100, 4, 20};
};

// The window is never narrower than its menu bar, which leaves the slider
// room; the bar's own rule is shown on a toolbar of any width.
TEST(PositionBarAlone, OnANarrowToolbarOnlyTheCounterShows)
{
    TBarAlone Alone(600, 40);
    QWidget& Toolbar = Alone.Toolbar;
    TPositionBar& Bar = Alone.Bar;
    QSlider& Slider = *Bar.Slider();
    TFrameCounter& Counter = *Bar.Counter();
    // As wide as the toolbar leaves the slider room for: from 80 pixels on.
    const auto ToolbarWidthFor = [&](int SliderWidth) { return 100 + SliderWidth + 4 + Counter.width() + 4; };
    Toolbar.resize(ToolbarWidthFor(80), 28);
    EXPECT_EQ(Slider.width(), 80);
    EXPECT_FALSE(Slider.isHidden());
    // One pixel less than 80 hides the slider altogether instead of squeezing it.
    Toolbar.resize(ToolbarWidthFor(79), 28);
    EXPECT_TRUE(Slider.isHidden());
    EXPECT_FALSE(Counter.isHidden());
    // Without the slider the counter still stands at the bar's right end.
    EXPECT_EQ(Counter.geometry().right(), Bar.width() - 1);
    EXPECT_EQ(Counter.text(), "1 / 40");
    // Hiding is not final: a wider toolbar brings the slider back.
    Toolbar.resize(600, 28);
    EXPECT_FALSE(Slider.isHidden());
}

// Over more frames than it has pixels, most new values leave the handle in place.
TEST(PositionBarAlone, TheSliderRepaintsOnlyWhenItsHandleMoves)
{
    // Less than 300 pixels remain for the slider, so more than six frames share a pixel and one
    // step does not move the handle.
    TBarAlone Alone(400, 2000);
    TPositionBar& Bar = Alone.Bar;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Alone.Toolbar));
    // The paints of first showing the window have to be over before counting starts.
    QCoreApplication::processEvents();
    const TPaintCounter Paints{Bar.Slider()};
    Bar.Show(2, 2000);
    QCoreApplication::processEvents();
    EXPECT_EQ(Paints.Paints, 0);
    // The value is up to date although nothing was painted.
    EXPECT_EQ(Bar.Slider()->value(), 2);
    Bar.Show(1000, 2000);
    QCoreApplication::processEvents();
    // Half the range away the handle has moved, which also proves that the counter does see
    // paints.
    EXPECT_GT(Paints.Paints, 0);
}

// The player's events ---------------------------------------------------------------

TEST_F(MainWindow, WithoutLoopThePlayerStopsWhenTheLastFrameIsReported)
{
    Open("/anims/small.fli");
    Main.Loop1->trigger();
    ASSERT_FALSE(Fli().Loop);
    Main.Play1Click();

    Tick(4);
    // After four of the five frames playback is still on; the last one ends it and stays on the
    // screen.
    EXPECT_EQ(Fli().State(), FliPlaying);
    Tick();
    EXPECT_EQ(Fli().State(), FliStopped);
    EXPECT_EQ(TrackedFrame, 5);
    EXPECT_EQ(ShownColour(), FrameColour(5));
    EXPECT_EQ(ShownCaption(), "Tarvo Play - small(Stop, Frm:5/5)");
}

TEST_F(MainWindow, TheFrameLimitCountsFramesShown)
{
    Open(Clip);
    Main.Play1Click();
    // The limit and the Test run are set after Play: opening a file clears both, and Play during a
    // Test run would reopen the settings at once.
    FrameLimit = 3;
    TestMode = true;

    Tick(2);
    EXPECT_EQ(FramesShown, 2u);  // paints do not count
    EXPECT_EQ(Fli().State(), FliPlaying);
    Tick();
    EXPECT_EQ(Fli().State(), FliStopped);
    EXPECT_EQ(TrackedFrame, 3);
    // Stopping at the limit during a Test run leads back to the settings dialog, once.
    EXPECT_EQ(SettingsShown, 1);
}

TEST_F(MainWindow, AReachedFrameLimitStopsPlaybackButNotSteppingOrSeeking)
{
    Open(Clip);
    FrameLimit = 3;
    Main.Play1Click();
    Tick(3);
    ASSERT_EQ(Fli().State(), FliStopped);

    // The count already stands at the limit, so a limit applied to steps too would stop the player
    // here at once.
    Main.NextFrame1Click();
    EXPECT_EQ(Fli().State(), FliPaused);
    EXPECT_EQ(TrackedFrame, 4);
    EXPECT_EQ(ShownColour(), FrameColour(4));

    Seek.SpinEdit1->SetMaxValue(ClipFrames);
    Seek.SpinEdit1->SetValue(9);
    Main.SeekFrame1Click();
    EXPECT_EQ(Fli().State(), FliPaused);
    EXPECT_EQ(ShownColour(), FrameColour(9));
    // The same seek once more from a stopped player, as the first one started from a paused one.
    Main.Stop1Click();
    Main.SeekFrame1Click();
    EXPECT_EQ(Fli().State(), FliPaused);
    EXPECT_EQ(ShownColour(), FrameColour(9));

    // Play counts afresh, and the limit stops it again.
    Main.Play1Click();
    // Play has set the count to 0 again, so it takes three new frames to reach the limit.
    Tick(3);
    EXPECT_EQ(Fli().State(), FliStopped);
}

TEST_F(MainWindow, ANegativeFrameLimitNeverStops)
{
    Open(Clip);
    FrameLimit = -1;
    Main.Play1Click();
    // 45 frames of a clip of 40: once through, then on to frame 5.
    Tick(ClipFrames + 5);  // loops
    EXPECT_EQ(Fli().State(), FliPlaying);
    EXPECT_EQ(TrackedFrame, 5);
}

// Damage in the file ----------------------------------------------------------------

const std::string Damaged = "/anims/damaged.flc";

TEST_F(MainWindow, DamageThatEndsPlaybackIsToldOnceAndTheWindowStaysUsable)
{
    flic::Animation File = AnimationOf(FlcMagic, 2, 16, 8);
    // The length of the file with its two good frames is the offset at which the third begins. It
    // has to be taken before the garbage is added.
    const size_t DamageStart = flic::Build(File).size();
    File.Frames.push_back(Garbage());
    // The header counts the garbage as a frame, so the player does try to read it.
    File.FrameCount = 3;
    Files.Add(Damaged, flic::Build(File));
    Open(Damaged);
    TReports Reports;
    Main.Play1Click();
    // One tick more than there are frames, to show that the player has stopped and does not report
    // the damage again.
    for (int I = 0; I < 4; ++I) {
        Clock.Advance(50);
        // The error would otherwise leave the tick as an exception and end the test.
        RunReportingErrors([this] { Fli().Timer().Tick(); });  // as the program's timer runs a tick
    }
    EXPECT_EQ(Reports.Messages, std::vector<std::string>(
                                       {"Frame 3 cannot be read: it should start at offset " + GroupedNumber(DamageStart) +
                                        ", but there is no frame header there (type 0x5A5A instead of 0xF1FA); no "
                                        "frame header follows in the rest of the file."}));
    EXPECT_EQ(Fli().State(), FliStopped);
    // The last good frame stays on the screen.
    EXPECT_EQ(ShownColour(), FrameColour(2));

    Open(Clip);
    Main.Play1Click();
    Tick(2);
    EXPECT_EQ(ShownColour(), FrameColour(2));
    EXPECT_EQ(Reports.Messages.size(), 1u);
}

TEST_F(MainWindow, AFileWhoseFirstFrameCannotBeShownIsToldAndStillOpened)
{
    // In the first case the header promises frames but the first is garbage; in the second it
    // promises none. Both leave nothing to show.
    struct TCase {
        const char* Name;
        std::vector<flic::Frame> Frames;
        uint16_t Promised;
        std::string Message;
    };
    const TCase Cases[] = {
        {"/anims/first-damaged.flc", {Garbage()}, 2,
         "Frame 1 cannot be read: it should start at offset 128, but there is no frame header there (type 0x5A5A "
         "instead of 0xF1FA); no frame header follows in the rest of the file."},
        {"/anims/no-frames.flc", {}, 0, "Frame 1 cannot be shown: the file's header says the animation has no frames."},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Only the size is wanted from this call; the frames and the count come from the case.
        flic::Animation File = AnimationOf(FlcMagic, 0, 16, 8);
        File.Frames = Case.Frames;
        File.FrameCount = Case.Promised;
        Files.Add(Case.Name, flic::Build(File));
        TReports Reports;
        Open(Case.Name);
        EXPECT_EQ(Reports.Messages, std::vector<std::string>({Case.Message}));
        EXPECT_EQ(Fli().State(), FliStopped);
        // The file counts as opened despite the message, unlike one whose picture is too large.
        EXPECT_TRUE(Main.AnimationOptions1->isEnabled());
    }
}

TEST_F(MainWindow, DamageThatCostsAFrameIsToldOnceWhilePlaybackGoesOn)
{
    flic::Animation File = AnimationOf(FlcMagic, 3, 16, 8);
    // A chunk's size includes its own 6-byte header, so 2 is impossible and the chunk cannot be
    // read. The frame around it is still whole, which is why playback can go on behind it.
    File.Frames[1].Chunks.front().Size = 2;  // frame 2's only chunk
    Files.Add(Damaged, flic::Build(File));
    TReports Reports;
    Open(Damaged);
    Main.Play1Click();
    Tick(2);
    EXPECT_EQ(TrackedFrame, 2);
    EXPECT_TRUE(Reports.Messages.empty()) << "told once the tick is over, so playback goes on meanwhile";
    // The message waits in the event loop until here.
    QCoreApplication::processEvents();
    ASSERT_EQ(Reports.Messages.size(), 1u);
    // Compares the beginning only, as the offset after it depends on how the file is laid out.
    EXPECT_EQ(Reports.Messages[0].rfind("Chunk 1 of frame 2 at offset ", 0), 0u) << Reports.Messages[0];

    // Four ticks in a loop of three frames pass the damaged frame once more, and starting Play
    // again leads over it a third time, without a new message.
    Tick(4);
    Main.Play1Click();
    Tick(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(Reports.Messages.size(), 1u) << "told once for the file";
    EXPECT_EQ(Fli().State(), FliPlaying);
    EXPECT_EQ(ShownColour(), FrameColour(3));
}

// Fitting the window -------------------------------------------------------------------

TEST_F(MainWindow, AnySizeChangeUnchecksResizeWindowWhichFitsAgain)
{
    Main.ResizeWindow1Click();  // no file yet: nothing changes
    EXPECT_TRUE(Main.ResizeWindow1->isChecked());
    EXPECT_EQ(Main.ClientWidth(), 325);

    Open(Clip);
    // A size given from outside takes the mark off; the command then fits the window and puts the
    // mark back.
    Main.resize(500, 400);
    EXPECT_FALSE(Main.ResizeWindow1->isChecked());
    Main.ResizeWindow1->trigger();
    EXPECT_TRUE(Main.ResizeWindow1->isChecked());
    EXPECT_EQ(Main.ClientWidth(), ClipWidth + 4);
    EXPECT_EQ(Main.ClientHeight(), ClipHeight + 28);

    Main.showMaximized();
    // The window system maximizes the window in its own time, so the new size has to be waited
    // for.
    QTest::qWait(20);
    EXPECT_FALSE(Main.ResizeWindow1->isChecked());
    Main.ResizeWindow1Click();
    // Fitting has to leave the maximized state first, or the window would keep the screen's size.
    EXPECT_FALSE(Main.isMaximized());
    EXPECT_TRUE(Main.ResizeWindow1->isChecked());
    EXPECT_EQ(Main.ClientWidth(), ClipWidth + 4);

    // After the refusal the header holds the 24 x 12 of a file that is not loaded, and the window
    // must not be fitted to it.
    Open("/anims/picture.bmp", mrCancel);
    Main.resize(500, 400);
    Main.ResizeWindow1Click();  // not a FLIC file: nothing changes
    EXPECT_FALSE(Main.ResizeWindow1->isChecked());
    EXPECT_EQ(Main.size(), QSize(500, 400));
}

// A picture larger than the screen: the fitted window, frame included, stays
// within the screen's free area, whichever command fits it.
TEST_F(MainWindow, AWindowFittedToALargeAnimationStaysOnTheScreen)
{
    const QRect Area = Main.screen()->availableGeometry();
    // Larger than the free area both ways, so that neither the width nor the height fits by
    // chance.
    Files.Add("/anims/large.flc", Animation(FlcMagic, 1, uint16_t(Area.width() + 500), uint16_t(Area.height() + 400)));
    Open("/anims/large.flc");
    EXPECT_TRUE(Area.contains(Main.frameGeometry())) << "the window was opened at " << Main.frameGeometry().width()
                                                     << " x " << Main.frameGeometry().height();
    // Made small first, so that the second fit really has to enlarge the window.
    Main.resize(200, 150);
    Main.ResizeWindow1Click();
    // frameGeometry includes the title bar and borders, which the client size leaves out.
    EXPECT_TRUE(Area.contains(Main.frameGeometry())) << "the window was fitted again at "
                                                     << Main.frameGeometry().width() << " x "
                                                     << Main.frameGeometry().height();
}

// Placement, stretching, looping, hiding --------------------------------------------

TEST_F(MainWindow, PositionItemsAreExclusiveAndPlaceThePicture)
{
    struct TCase {
        QAction* Item;
        TFliPos Pos;
    };
    // Left is checked at the start, so it comes last; as the first case it would change nothing.
    const TCase Cases[] = {{Main.Right1, FliRight}, {Main.Center1, FliCentre}, {Main.Left1, FliLeft}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Item->objectName().toStdString());
        Case.Item->trigger();
        EXPECT_EQ(Fli().FliPos(), Case.Pos);
        EXPECT_EQ(Main.Left1->isChecked(), Case.Pos == FliLeft);
        EXPECT_EQ(Main.Right1->isChecked(), Case.Pos == FliRight);
        EXPECT_EQ(Main.Center1->isChecked(), Case.Pos == FliCentre);
    }
    // An ordinary checkable item would lose its mark when chosen a second time.
    Main.Left1->trigger();  // choosing the checked item keeps it checked
    EXPECT_TRUE(Main.Left1->isChecked());
}

TEST_F(MainWindow, StretchAndLoopInvertTheirMarksAndThePlayer)
{
    Main.Stretch1->trigger();
    EXPECT_TRUE(Main.Stretch1->isChecked());
    EXPECT_TRUE(Fli().Stretch());
    // The handler is called directly here, without a QAction that has already flipped its own
    // mark. The result has to be one inversion either way, not two or none.
    Main.Stretch1Click();
    EXPECT_FALSE(Main.Stretch1->isChecked());
    EXPECT_FALSE(Fli().Stretch());

    Main.Loop1->trigger();
    EXPECT_FALSE(Main.Loop1->isChecked());
    EXPECT_FALSE(Fli().Loop);
    Main.Loop1Click();
    EXPECT_TRUE(Fli().Loop);
}

TEST_F(MainWindow, StretchRepaintsTheStoppedOrPausedPictureAtOnceEitherWay)
{
    for (const bool Paused : {false, true}) {
        SCOPED_TRACE(Paused ? "paused" : "stopped");
        Open(Clip);
        if (Paused) {
            Main.Play1Click();
            Tick(2);
            Main.Pause1Click();
        }
        // Larger than the fitted size, so that there is bare panel right of and below the picture.
        Main.resize(Main.width() + 30, Main.height() + 20);
        QTest::qWait(20);
        // The bottom right pixel is grey while the picture has its own size, and has the frame's
        // colour once the picture is stretched.
        const auto Corner = [this] { return GetPixelRgb(Fli().Screen(), Fli().Width() - 1, Fli().Height() - 1); };
        ASSERT_EQ(Corner(), 0x808080u) << "the panel beside the picture";

        Main.Stretch1->trigger();
        // Neither tick nor step follows the command, so the repaint must come from the command
        // itself.
        QTest::qWait(20);
        EXPECT_EQ(Corner(), FrameColour(Paused ? 2 : 1)) << "stretched over the whole area";
        Main.Stretch1->trigger();
        QTest::qWait(20);
        EXPECT_EQ(Corner(), 0x808080u) << "back to its own size";
    }
}

TEST_F(MainWindow, HideAnimationAgreesWithTheAreaAndHidingStopsThePlayer)
{
    // At start-up nothing is hidden and the item is not checked.
    Main.HideAnimation1Click();
    // The mark means hidden, the opposite of Visible().
    EXPECT_TRUE(Main.HideAnimation1->isChecked());
    EXPECT_FALSE(Fli().Visible());
    Main.HideAnimation1Click();
    EXPECT_FALSE(Main.HideAnimation1->isChecked());
    EXPECT_TRUE(Fli().Visible());

    Open(Clip);
    Main.Play1Click();
    Main.Pause1Click();
    Main.HideAnimation1Click();
    EXPECT_TRUE(Main.HideAnimation1->isChecked());
    EXPECT_FALSE(Fli().Visible());
    // Hiding stops a paused player as well, and showing it again leaves it stopped.
    EXPECT_EQ(Fli().State(), FliStopped);
    Main.HideAnimation1Click();
    EXPECT_TRUE(Fli().Visible());
    EXPECT_EQ(Fli().State(), FliStopped);
}

// Copy ---------------------------------------------------------------------------------

TEST_F(MainWindow, CopyPlacesExactlyWhatThePlayersAreaShows)
{
    Open(Clip);
    Main.resize(Main.width() + 30, Main.height() + 20);
    QTest::qWait(20);  // the area's repaint
    Main.Center1Click();
    QTest::qWait(20);

    Main.Copy1->trigger();

    const QImage Copied = QGuiApplication::clipboard()->image();
    // The area fitted the clip exactly before the window grew by 30 x 20, so it is now 330 x 50.
    ASSERT_EQ(Copied.size(), QSize(ClipWidth + 30, ClipHeight + 20));
    EXPECT_EQ(Copied.depth(), 24);
    // The comparison is gathered in one value, so a wrong copy fails once and not for thousands of
    // pixels.
    bool Same = true;
    for (int Y = 0; Y < Copied.height(); ++Y)
        for (int X = 0; X < Copied.width(); ++X)
            Same = Same && (Copied.pixel(X, Y) & 0xFFFFFFu) == GetPixelRgb(Fli().Screen(), X, Y);
    EXPECT_TRUE(Same);
    // The centred picture starts at (330 - 300) / 2 = 15 and (50 - 30) / 2 = 10; five pixels
    // further on is safely inside it.
    EXPECT_EQ(Copied.pixel(15 + 5, 10 + 5) & 0xFFFFFFu, FrameColour(1));  // the centred frame
    EXPECT_EQ(Copied.pixel(2, 2) & 0xFFFFFFu, 0x808080u);                 // the panel around it
}

TEST_F(MainWindow, CopyOfAPausedFrameHasThatFramesOwnColours)
{
    // Frame 3, read ahead onto the page while frame 2 is shown, brings a
    // new palette: neither the screen nor its copy may show it yet.
    const flic::Fade Fade = flic::PaletteFade(ClipWidth, ClipHeight, 4, 50);
    Files.Add("/anims/fade.flc", flic::Build(Fade.File));
    Open("/anims/fade.flc");
    Main.Play1Click();
    Tick(2);
    Main.Pause1Click();
    ASSERT_EQ(Fli().CurrentFrame(), 2);
    // Frames counts from 0, so element 2 is frame 3. Without a new palette there, the test would
    // prove nothing about reading ahead.
    ASSERT_TRUE(Fade.Frames[2].NewPalette);
    const flic::FadeFrame& Shown = Fade.Frames[1];

    // The picture has to be right both as the player left it and after the area has been painted
    // afresh, since that repaint must not pick up the coming palette either.
    for (const bool Exposed : {false, true}) {
        SCOPED_TRACE(Exposed ? "after a repaint" : "as played");
        if (Exposed) {
            Fli().Invalidate();
            QTest::qWait(20);
        }
        Main.Copy1->trigger();
        const QImage Copied = QGuiApplication::clipboard()->image();
        ASSERT_GE(Copied.width(), ClipWidth);
        ASSERT_GE(Copied.height(), ClipHeight);
        // Counts the wrong pixels against the page and colours frame 2 was made with, not against
        // the screen, which might be wrong in the same way.
        int Wrong = 0;
        for (int Y = 0; Y < ClipHeight; ++Y)
            for (int X = 0; X < ClipWidth; ++X)
                Wrong += (Copied.pixel(X, Y) & 0xFFFFFFu) != Shown.Colours[Shown.Page[size_t(Y) * ClipWidth + X]];
        EXPECT_EQ(Wrong, 0) << "pixels of frame 2 not in frame 2's colours";
    }
}

// An area too large for a picture to be made of it: Copy says so, and the
// clipboard keeps what it held.
TEST_F(MainWindow, CopyOfAnAreaTooLargeToHoldIsReportedAndChangesNothing)
{
    // Something recognisable on the clipboard, to show that a failed copy does not empty it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    auto* Host = Main.findChild<TControlHost*>(QStringLiteral("FliHost"));
    ASSERT_NE(Host, nullptr);
    Host->SetControl(nullptr);  // the window would fit the area to itself again
    Fli().SetAlign(TAlign::alNone);
    // One row of 300 million pixels, so that it is the width alone that asks for too much memory.
    Fli().SetBounds(300000000, 1);
    TReports Reports;

    Main.Copy1->trigger();

    EXPECT_EQ(Reports.Messages, std::vector<std::string>{"Not enough memory to copy a picture of 300000000 x 1 pixels"});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    // A normal size and the host are given back before the fixture takes the window down.
    Fli().SetBounds(20, 10);
    Host->SetControl(&Fli());
}

// Keys, clicks and drops during a Test run -------------------------------------------

TEST_F(MainWindow, DuringATestRunTypedCharactersReopenTheSettings)
{
    Main.activateWindow();
    // Key presses go to the active window, so the test waits until it is.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main));
    QTest::keyClick(&Main, Qt::Key_A);  // not in a Test run
    EXPECT_EQ(SettingsShown, 0);

    TestMode = true;
    QTest::keyClick(&Main, Qt::Key_A);
    EXPECT_EQ(SettingsShown, 1);
    // Set again, because the fixture's settings dialog ended the Test run when it was opened.
    TestMode = true;
    QTest::keyClick(&Main, Qt::Key_Return);
    EXPECT_EQ(SettingsShown, 2);
    TestMode = true;
    QTest::keyClick(&Main, Qt::Key_F5);  // no character
    QTest::keyClick(&Main, Qt::Key_Shift);
    // TestMode is still on here, so the count stayed at 2 because of the keys and not because the
    // run was over.
    EXPECT_EQ(SettingsShown, 2);
}

TEST_F(MainWindow, DuringATestRunOnlyClicksOnTheWindowsOwnSurfaceCount)
{
    TestMode = true;
    QWidget* Host = Main.findChild<TControlHost*>();
    ASSERT_NE(Host, nullptr);
    QTest::mouseClick(Host, Qt::LeftButton);
    // At (1, 1) the click falls on the panel's frame, which is 2 pixels wide, and so beside the
    // player's area.
    QTest::mouseClick(Main.AniPanel, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseClick(Main.ButtonPanel, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(SettingsShown, 0);
    // Called directly, as what the window does when its own surface is clicked.
    Main.FormClick();
    EXPECT_EQ(SettingsShown, 1);
}

TEST_F(MainWindow, AFileNamedFromOutsidePlaysUnlessPaused)
{
    // As from the command line: playing, or with --paused stopped on frame 1.
    Main.OpenAnimationLater(Clip);
    // The opening happens in the event loop after the call has returned, so the animation's name
    // is waited for.
    ASSERT_TRUE(QTest::qWaitFor([] { return AniName == "clip"; }, 1000));
    EXPECT_EQ(Fli().State(), FliPlaying);
    EXPECT_EQ(ShownCaption(), "Tarvo Play - clip(Play)");

    Main.Stop1Click();
    // The second argument asks for the file to be opened without playing.
    Main.OpenAnimationLater("/anims/small.fli", true);
    ASSERT_TRUE(QTest::qWaitFor([] { return AniName == "small"; }, 1000));
    EXPECT_EQ(Fli().State(), FliStopped);
    EXPECT_EQ(ShownCaption(), "Tarvo Play - small(Stop, Frm:1/5)");
}

TEST_F(MainWindow, ADroppedFileIsOpened)
{
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Clip))});
    QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Main, &Enter);
    // Qt delivers a drop only where the enter was accepted, so an enter refused here would mean no
    // drop in real use.
    EXPECT_TRUE(Enter.isAccepted());
    QDropEvent Drop(QPointF(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Main, &Drop);
    EXPECT_TRUE(Drop.isAccepted());
    // The drop, too, only asks for the opening, and the file is there a little later.
    EXPECT_TRUE(QTest::qWaitFor([] { return AniName == "clip"; }, 1000));
    EXPECT_EQ(Main.ClientWidth(), ClipWidth + 4);
    EXPECT_EQ(Fli().State(), FliPlaying) << "a dropped file plays, as one named on the command line";
}

}  // namespace
