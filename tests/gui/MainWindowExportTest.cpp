// The main window's Save Frame As and Export Animation: the frame on the
// screen as an indexed PNG with its own colours and the name it suggests;
// the export behind its progress dialog with the frame count and Cancel,
// its range and loop taken from the export dialog, the GIF it writes, what
// was there left by Cancel and by a full disk, the message of a damaged
// file -- and the player itself left alone throughout. The save dialogs are
// answered by the test; the export dialog and the progress dialog are the
// real ones, driven by the test.

#include "AppGlobalsReset.h"
#include "ErrorReports.h"
#include "ExportRun.h"
#include "FindingText.h"
#include "FliPlayerTimer.h"
#include "FlicWriter.h"
#include "FrameSequence.h"
#include "HandDrivenTimers.h"
#include "GifReader.h"
#include "SaveDialog.h"
#include "TestDoubles.h"
#include "Timer.h"
#include "unExportAnimation.h"
#include "unTarvoPlayerMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QProgressDialog>
#include <QSpinBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Clip tells its two patterns apart by this width: pages 7 wide are filled by ClipPixel, pages of
// another width by a busier formula.
constexpr uint16_t ClipWidth = 7;  // odd
constexpr uint16_t ClipHeight = 5;

// Colour of index I in the clip's palette; frame k fills its page with a
// pattern of indices k .. k + 3.
uint32_t Colour(int I)
{
    // Index 4 gives red 12, green 251 and blue 44, so 0x0CFB2C. Green alone differs for each of
    // the 256 indices, so no two palette entries look alike and a mixed-up index shows as a wrong
    // colour.
    return uint32_t(I * 3 % 256) << 16 | uint32_t(255 - I) << 8 | uint32_t(I * 11 % 256);
}

// Frame numbers count from 1. Frame 3 at (1, 1) has index 3 + 2 = 5; the nine frames of the clip
// reach index 12 at most.
uint8_t ClipPixel(int FrameNo, int X, int Y)
{
    return uint8_t(FrameNo + (X + Y) % 4);
}

// Frames is the count written into the header, Held the number of frames really put into the file.
// Clip(6, 4) therefore promises two frames that are not there.
flic::Bytes Clip(int Frames, int Held, uint16_t Width = ClipWidth, uint16_t Height = ClipHeight)
{
    flic::Bytes Rgb;
    // The palette goes in as 768 bytes, three to a colour with red first.
    for (int I = 0; I < 256; ++I)
        Rgb.insert(Rgb.end(), {uint8_t(Colour(I) >> 16), uint8_t(Colour(I) >> 8), uint8_t(Colour(I))});
    // The fifth value is the header's frame count. It is given here outright, so it need not agree
    // with the frames pushed below.
    flic::Animation A{FlcMagic, Width, Height, 40, uint16_t(Frames), {}};
    for (int FrameNo = 1; FrameNo <= Held; ++FrameNo) {
        flic::Bytes Page(size_t(Width) * Height);
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X)
                Page[size_t(Y * Width + X)] = Width == ClipWidth ? ClipPixel(FrameNo, X, Y)
                                                                 : uint8_t((X * 31 + Y * 17 + FrameNo * 7) % 251);
        flic::Frame Frame;
        // The palette comes with frame 1 alone; the later frames go on using it.
        if (FrameNo == 1)
            Frame.Chunks.push_back(flic::FullPalette256(Rgb));
        // A copy chunk holds the whole page, so a frame's pixels do not depend on the frame before
        // it.
        Frame.Chunks.push_back(flic::Copy(Page));
        A.Frames.push_back(Frame);
    }
    return flic::Build(A);
}

// Does Act to the modal dialog that the code under test is about to open.
void WhenADialogOpens(std::function<void(QWidget&)> Act)
{
    // The dialog blocks its caller in an event loop of its own, and the zero timer fires inside
    // that loop. So this must be called before the command that opens the dialog, and again for
    // each further dialog.
    QTimer::singleShot(0, [Act = std::move(Act)] {
        QWidget* Dialog = QApplication::activeModalWidget();
        // A failed ASSERT leaves the lambda only; the test that armed it goes on.
        ASSERT_NE(Dialog, nullptr);
        Act(*Dialog);
    });
}

// Types Text over the whole content of Field, as the user does.
void TypeInto(QAbstractSpinBox* Field, const char* Text)
{
    Field->setFocus(Qt::TabFocusReason);
    // With the old number selected, the first digit typed replaces it. Without this, typing 8 into
    // a field holding 1 would add to that number.
    QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Field, Text);
}

// A shown main window whose file dialogs are replaced by lambdas that answer from Chosen, Answer
// and AnswerFormat. A test sets these first and then gives the command. The export options dialog
// stays real, so an export also needs WhenADialogOpens beforehand.
class MainWindowExport : public testing::Test {
protected:
    MainWindowExport()
    {
        // TrackedFrame and the other window globals outlive a test, so what an earlier one left in
        // them is cleared before a file is opened.
        ResetWindowGlobals();
        Files.Add("/anims/clip.flc", Clip(9, 9));
        Files.Add("/anims/short.flc", Clip(6, 4));  // promises 6, holds 4
        // 1500 frames of 96 x 64 keep an export busy long enough for a test to look at it, or
        // cancel it, halfway.
        Files.Add("/anims/long.flc", Clip(1500, 1500, 96, 64));
        foMain = &Main;
        // The window's own dialog must be kept before the lambda below takes its place; one test
        // calls it to drive the real save dialog.
        RealExecuteExportSD = Main.ExecuteExportSD;
        Main.ExecuteOD = [this](std::string& FileName) {
            FileName = Chosen;
            return true;
        };
        // FileName arrives holding the name the window suggests and leaves holding the answer. The
        // suggestion is recorded even when the dialog is cancelled.
        Main.ExecuteSaveFrameSD = [this](std::string& FileName) {
            Suggested = FileName;
            FileName = Answer;
            // An empty Answer stands for Cancel, here and in the export's save dialog.
            return !Answer.empty();
        };
        Main.ExecuteExportSD = [this](TExportRequest& Request) {
            Request.Out = Answer;
            Request.Format = AnswerFormat;
            return !Answer.empty();
        };
        // Collecting the text instead of showing it keeps a message box from blocking the test.
        Main.ExportStoppedDlg = [this](const QString& Text) { Stopped.push_back(Text); };
        Main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Main));
    }
    // foMain points at the member Main. The destructor's body runs before the members are
    // destroyed, so the pointer is cleared while it is still valid.
    ~MainWindowExport() override { foMain = nullptr; }

    TFliPlayerTimer& Fli() { return *Main.Fli; }

    void Open(const std::string& FileName)
    {
        // ExecuteOD reads Chosen while the click is being handled, so the name has to be set
        // first.
        Chosen = FileName;
        Main.OpenAnimation1Click();
    }

    // Lets the export run until it ends.
    void RunExportToTheEnd()
    {
        // qWait runs the event loop, in which the export moves on. The bound of 2000 turns of 5
        // ms, some ten seconds, turns an export that hangs into a failure instead of an endless
        // test.
        for (int Turn = 0; Turn < 2000 && Main.ExportRun(); ++Turn)
            QTest::qWait(5);
        ASSERT_EQ(Main.ExportRun(), nullptr) << "the export did not end";
    }

    // Exports the open animation as the GIF Answer with the export
    // dialog's defaults.
    void ExportWithDefaults(const std::string& Out)
    {
        Answer = Out;
        AnswerFormat = TExportFormat::Gif;
        // Armed before the trigger below, which does not return until the options dialog has
        // closed. The export itself is then still running, and callers look at Main.ExportRun() or
        // wait for its end.
        WhenADialogOpens([](QWidget& Dialog) {
            QTest::mouseClick(Dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        Main.ExportAnimation1->trigger();
    }

    // Members are built in this order and destroyed in reverse, so the clock, the files and the
    // timers are in place before Main exists and until after it is gone.
    TManualClock Clock;
    TScopedMemoryFiles Files;
    THandDrivenTimers HandDriven;
    TScratchFolder Scratch;
    TfoMain Main;

    std::string Chosen;
    std::string Suggested;
    std::string Answer;
    TExportFormat AnswerFormat = TExportFormat::Gif;
    std::vector<QString> Stopped;
    std::function<bool(TExportRequest&)> RealExecuteExportSD;
};

// Save Frame As -----------------------------------------------------------------

TEST_F(MainWindowExport, BothItemsWaitForAnAnimation)
{
    EXPECT_FALSE(Main.SaveFrameAs1->isEnabled());
    EXPECT_FALSE(Main.ExportAnimation1->isEnabled());
    Open("/anims/clip.flc");
    EXPECT_TRUE(Main.SaveFrameAs1->isEnabled());
    EXPECT_TRUE(Main.ExportAnimation1->isEnabled());
}

TEST_F(MainWindowExport, SaveFrameAsWritesTheFrameOnTheScreenWithItsOwnColours)
{
    Open("/anims/clip.flc");
    Main.NextFrame1Click();
    Main.NextFrame1Click();
    // A file opens on frame 1, so two steps lead to frame 3.
    ASSERT_EQ(TrackedFrame, 3);
    Main.Right1Click();  // placed or not, the picture is the frame as decoded
    Answer = Scratch.File("third.png");

    // Sent as a key press, so the shortcut is tested along with the command.
    QTest::keyClick(&Main, Qt::Key_S, Qt::ControlModifier);

    // The suggestion is the animation's own path without its extension, then the frame number in
    // five digits.
    EXPECT_EQ(Suggested, "/anims/clip-00003.png");
    const QImage Saved(QString::fromStdString(Answer));
    ASSERT_FALSE(Saved.isNull());
    EXPECT_EQ(Saved.format(), QImage::Format_Indexed8);
    ASSERT_EQ(Saved.size(), QSize(ClipWidth, ClipHeight));
    for (int Y = 0; Y < ClipHeight; ++Y)
        for (int X = 0; X < ClipWidth; ++X) {
            // The index is checked apart from the colour, since a picture with a reordered palette
            // would look right and still have lost the animation's indices. The mask in the next
            // check drops the alpha byte that QImage::pixel adds.
            ASSERT_EQ(Saved.pixelIndex(X, Y), ClipPixel(3, X, Y)) << X << "," << Y;
            ASSERT_EQ(Saved.pixel(X, Y) & 0xFFFFFFu, Colour(ClipPixel(3, X, Y))) << X << "," << Y;
        }
}

TEST_F(MainWindowExport, SaveFrameAsCancelledWritesNothing)
{
    Open("/anims/clip.flc");
    // Answer is still empty, so the dialog lambda reports Cancel after noting the suggestion.
    Main.SaveFrameAs1->trigger();
    EXPECT_EQ(Suggested, "/anims/clip-00001.png");
    EXPECT_TRUE(std::filesystem::is_empty(Scratch.Path()));
}

TEST_F(MainWindowExport, SaveFrameAsOntoAFullDiskLeavesWhatWasThereAndSaysWhy)
{
    Open("/anims/clip.flc");
    Answer = Scratch.File("kept.png");
    // Three bytes, so that a size of 3 afterwards means the file was not touched.
    std::ofstream(Answer) << "old";
    TReports Reports;
    {
        // Files may grow to 100 bytes while this object lives. The inner block lifts the limit
        // before the results are looked at.
        const TFileSizeLimit Disk(100);
        Main.SaveFrameAs1->trigger();
    }
    EXPECT_EQ(Reports.Messages, std::vector<std::string>{"Cannot write " + Answer + ": File too large"});
    // The folder is listed as well as the file measured, so a temporary file left behind would
    // show.
    EXPECT_EQ(FolderEntries(Scratch.Path()), std::vector<std::string>{"kept.png"});
    EXPECT_EQ(std::filesystem::file_size(Answer), 3u);
}

// Export Animation ---------------------------------------------------------------

TEST_F(MainWindowExport, TheExportDialogOffersTheRangeAndTheLoopOfThePlayer)
{
    Open("/anims/clip.flc");
    Main.Loop1Click();  // the player's Loop off: the GIF's loop defaults to it
    Answer = Scratch.File("part.gif");
    WhenADialogOpens([](QWidget& Dialog) {
        // A cast to a reference throws if another dialog has opened, so the checks below cannot
        // run against the wrong one.
        auto& Form = dynamic_cast<TfoExportAnimation&>(Dialog);
        EXPECT_TRUE(Form.rbAll->isChecked());
        EXPECT_EQ(Form.rbAll->text(), "&All frames (1 to 9)");
        EXPECT_FALSE(Form.seFrom->isEnabled());
        EXPECT_FALSE(Form.cLoop->isChecked());
        EXPECT_TRUE(Form.cLoop->isEnabled());
        EXPECT_EQ(Form.lRange->text(), "(frames 1 to 9)");
        QTest::mouseClick(Form.rbRange, Qt::LeftButton);
        EXPECT_TRUE(Form.seFrom->isEnabled());
        EXPECT_EQ(Form.seTo->maximum(), 9);
        // Typed as a user types them: a From past To is refused in the
        // command line's words, and the dialog stays open to mend it.
        TypeInto(Form.seFrom, "8");
        TypeInto(Form.seTo, "6");
        QPushButton* Ok = Form.bbButtons->button(QDialogButtonBox::Ok);
        TReports Reports;
        QTest::mouseClick(Ok, Qt::LeftButton);
        EXPECT_EQ(Reports.Messages, std::vector<std::string>({"No frames from 8 to 6"}));
        EXPECT_TRUE(Form.isVisible());
        // The focus is back in From, where the mistake can be mended.
        EXPECT_EQ(Form.focusWidget(), Form.seFrom);
        // From 4 to 6 is a valid range, so the second OK closes the dialog.
        TypeInto(Form.seFrom, "4");
        QTest::mouseClick(Ok, Qt::LeftButton);
    });
    Main.ExportAnimation1Click();
    RunExportToTheEnd();

    const TGifPicture Gif = ReadGif(Answer);
    ASSERT_EQ(Gif.Images.size(), 3u);  // frames 4, 5 and 6
    // Pixel 1 of the first row tells the frames apart: it has index 5 in frame 4, 6 in frame 5 and
    // 7 in frame 6.
    for (size_t I = 0; I < 3; ++I)
        EXPECT_EQ(Gif.Screens[I][1], Colour(ClipPixel(int(I) + 4, 1, 0))) << I;
    EXPECT_FALSE(Gif.LoopsForever);
    EXPECT_TRUE(Stopped.empty());
}

TEST_F(MainWindowExport, RunsBehindAProgressDialogAndLeavesThePlayerAlone)
{
    Open("/anims/long.flc");
    Fli().Play();
    // The animation's speed is 40 ms a frame, so each turn makes one frame due and three turns end
    // on frame 3.
    for (int I = 0; I < 3; ++I) {
        Clock.Advance(40);
        Fli().Timer().Tick();
    }
    const uint16_t Shown = Fli().CurrentFrame();
    ASSERT_EQ(Shown, 3);
    // A copy of the 6144 page bytes, not the pointer: the player's page itself is compared with it
    // after the export.
    const std::vector<uint8_t> Page(Fli().Page(), Fli().Page() + 96 * 64);

    ExportWithDefaults(Scratch.File("long.gif"));

    ASSERT_NE(Main.ExportRun(), nullptr);
    QProgressDialog& Progress = Main.ExportRun()->Dialog();
    EXPECT_TRUE(Progress.isVisible());
    EXPECT_EQ(Progress.windowModality(), Qt::WindowModal);
    EXPECT_EQ(Progress.maximum(), 1500);
    EXPECT_EQ(Progress.labelText(), "Looking through frame 1 of 1500") << "a GIF looks through the frames first";
    ASSERT_NE(Progress.findChild<QPushButton*>(), nullptr);
    // The test does not tick the player's timer meanwhile, so a changed frame or page could come
    // only from the export.
    RunExportToTheEnd();

    EXPECT_EQ(ReadGif(Scratch.File("long.gif")).Images.size(), 1500u);
    EXPECT_EQ(Fli().State(), FliPlaying);
    EXPECT_EQ(Fli().CurrentFrame(), Shown);
    EXPECT_EQ(std::vector<uint8_t>(Fli().Page(), Fli().Page() + 96 * 64), Page);
    EXPECT_TRUE(Stopped.empty());
}

TEST_F(MainWindowExport, CancelLeavesWhatWasThere)
{
    Open("/anims/long.flc");
    const std::string Out = Scratch.File("kept.gif");
    std::ofstream(Out) << "old";
    ExportWithDefaults(Out);
    ASSERT_NE(Main.ExportRun(), nullptr);
    QProgressDialog& Progress = Main.ExportRun()->Dialog();
    // Waits for the first progress, so that Cancel meets an export under way and not one that has
    // yet to begin.
    for (int Turn = 0; Turn < 200 && Progress.value() == 0; ++Turn)
        QTest::qWait(5);
    ASSERT_GT(Progress.value(), 0);
    ASSERT_LT(Progress.value(), 1500) << "the export ended before it could be cancelled";
    // The old file still has its three bytes while the export runs: the new one takes its place
    // only when complete.
    EXPECT_EQ(std::filesystem::file_size(Out), 3u) << "replaced before it was complete";

    QTest::mouseClick(Progress.findChild<QPushButton*>(), Qt::LeftButton);
    RunExportToTheEnd();

    EXPECT_EQ(FolderEntries(Scratch.Path()), std::vector<std::string>{"kept.gif"});
    EXPECT_EQ(std::filesystem::file_size(Out), 3u);
    // Cancel is the user's own doing and brings no message, unlike a failed write.
    EXPECT_TRUE(Stopped.empty());
}

// A full disk: the export is dropped, what was there stays, and the window
// says why.
TEST_F(MainWindowExport, AnOutputThatCannotBeWrittenIsDroppedAndTold)
{
    struct TCase {
        TExportFormat Format;
        const char* Out;
        std::string Error;
    };
    const TCase Cases[] = {
        {TExportFormat::Gif, "kept.gif", "Cannot write " + Scratch.File("kept.gif") + ": File too large"},
        {TExportFormat::PngFrames, "frames",
         "Frame 1 cannot be written to " + Scratch.File("frames") + "/frame-00001.png: File too large"},
    };
    Open("/anims/long.flc");
    std::filesystem::create_directory(Scratch.File("frames"));
    // An older frame lies where the first exported one would go, so the PNG case also shows that a
    // failed write leaves its target alone.
    std::ofstream(Scratch.File("frames/frame-00001.png")) << "old";
    std::ofstream(Scratch.File("kept.gif")) << "old";
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Out);
        Stopped.clear();
        {
            // 300 bytes are too few for the first picture in either format. The limit has to cover
            // the whole run, because writing goes on after the trigger has returned.
            const TFileSizeLimit Disk(300);
            Answer = Scratch.File(Case.Out);
            AnswerFormat = Case.Format;
            WhenADialogOpens([](QWidget& Dialog) {
                QTest::mouseClick(Dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                                  Qt::LeftButton);
            });
            Main.ExportAnimation1->trigger();
            RunExportToTheEnd();
        }
        ASSERT_EQ(Stopped.size(), 1u);
        EXPECT_EQ(Stopped[0].toStdString(), "Nothing was exported.\n" + Case.Error);
        EXPECT_EQ(FolderEntries(Scratch.Path()), (std::vector<std::string>{"frames", "kept.gif"}));
        EXPECT_EQ(FolderEntries(Scratch.File("frames")), std::vector<std::string>{"frame-00001.png"});
        EXPECT_EQ(std::filesystem::file_size(Scratch.File("kept.gif")), 3u);
        EXPECT_EQ(std::filesystem::file_size(Scratch.File("frames/frame-00001.png")), 3u);
    }
}

TEST_F(MainWindowExport, PngFramesGoIntoTheFolderChosen)
{
    Open("/anims/clip.flc");
    Answer = Scratch.File("frames");
    AnswerFormat = TExportFormat::PngFrames;
    WhenADialogOpens([](QWidget& Dialog) {
        auto& Form = dynamic_cast<TfoExportAnimation&>(Dialog);
        EXPECT_FALSE(Form.cLoop->isEnabled());  // a GIF's matter
        QTest::mouseClick(Form.bbButtons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    Main.ExportAnimation1Click();
    RunExportToTheEnd();
    for (int FrameNo = 1; FrameNo <= 9; ++FrameNo) {
        char Name[32];
        std::snprintf(Name, sizeof Name, "/frame-%05d.png", FrameNo);
        // At (0, 0) the index equals the frame number, so a file holding the wrong frame is found
        // out by one pixel.
        EXPECT_EQ(QImage(QString::fromStdString(Answer + Name)).pixelIndex(0, 0), ClipPixel(FrameNo, 0, 0)) << Name;
    }
}

TEST_F(MainWindowExport, ADamagedFileSaysWhereTheExportStopped)
{
    Open("/anims/short.flc");
    ExportWithDefaults(Scratch.File("short.gif"));
    RunExportToTheEnd();
    ASSERT_EQ(Stopped.size(), 1u);
    // Only four frames were written, so frame 5 would start exactly where the file ends: its size
    // is the offset in the message, with the digits grouped as the message groups them.
    const QString End = QString::fromStdString(GroupedNumber(int64_t(Clip(6, 4).size())));
    EXPECT_EQ(Stopped[0], "The export stopped after 4 of 6 frames.\nFrame 5 cannot be read: the file ends at offset " +
                              End + ", where the frame should start.");
    // Unlike a failed write, damage in the source keeps what was read: the four good frames make a
    // finished GIF.
    EXPECT_EQ(ReadGif(Scratch.File("short.gif")).Images.size(), 4u);
}

// The save dialog of the export: its type decides the format.
TEST_F(MainWindowExport, TheSaveDialogsTypeDecidesTheFormat)
{
    Open("/anims/clip.flc");
    TExportRequest Request;
    const QString Folder = QString::fromStdString(Scratch.File("pictures"));
    // Capturing by reference is fine here, since the lambda runs while the call below is waiting
    // for the dialog.
    WhenADialogOpens([&](QWidget& Dialog) {
        auto& Files = dynamic_cast<QFileDialog&>(Dialog);
        EXPECT_EQ(Files.windowTitle(), "Export Animation");
        EXPECT_EQ(Files.selectedNameFilter(), "Animated GIF (*.gif)");
        EXPECT_EQ(Files.defaultSuffix(), "gif");
        // These object names belong to Qt's own file dialog, not to this program; a native dialog
        // would have no such children.
        auto* Types = Files.findChild<QComboBox*>("fileTypeCombo");
        auto* Name = Files.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(Types, nullptr);
        ASSERT_NE(Name, nullptr);
        EXPECT_EQ(Name->text(), "clip.gif");
        // Setting the index in code does not emit the activated signals that a user's choice does,
        // so the test emits them itself.
        Types->setCurrentIndex(1);
        emit Types->activated(1);
        emit Types->textActivated(Types->currentText());
        EXPECT_EQ(Name->text(), "clip-frames");
        // With no default suffix the folder name stays as typed instead of gaining an extension.
        EXPECT_EQ(Files.defaultSuffix(), "");
        Name->setText(Folder);
        QTest::keyClick(Name, Qt::Key_Return);
    });
    ASSERT_TRUE(RealExecuteExportSD(Request));
    EXPECT_EQ(Request.Format, TExportFormat::PngFrames);
    EXPECT_EQ(QString::fromStdString(Request.Out), Folder);

    // The next export suggests the folder this one wrote into.
    WhenADialogOpens([&](QWidget& Dialog) {
        auto& Files = dynamic_cast<QFileDialog&>(Dialog);
        EXPECT_EQ(Files.directory().absolutePath(), QString::fromStdString(Scratch.Path()));
        EXPECT_EQ(Files.findChild<QLineEdit*>("fileNameEdit")->text(), "clip.gif");
        Files.reject();
    });
    EXPECT_FALSE(RealExecuteExportSD(Request));

    // The third type writes an FLC, or an FLI where the name asks for one.
    WhenADialogOpens([&](QWidget& Dialog) {
        auto& Files = dynamic_cast<QFileDialog&>(Dialog);
        auto* Types = Files.findChild<QComboBox*>("fileTypeCombo");
        auto* Name = Files.findChild<QLineEdit*>("fileNameEdit");
        Types->setCurrentIndex(2);
        emit Types->activated(2);
        emit Types->textActivated(Types->currentText());
        EXPECT_EQ(Types->currentText(), "FLIC animation (*.flc *.fli)");
        EXPECT_EQ(Files.defaultSuffix(), "flc");
        EXPECT_EQ(Name->text(), "clip.flc");
        // The type's suffix is flc, but a name that already ends in .fli is kept.
        Name->setText(QString::fromStdString(Scratch.File("clip.fli")));
        QTest::keyClick(Name, Qt::Key_Return);
    });
    ASSERT_TRUE(RealExecuteExportSD(Request));
    EXPECT_EQ(Request.Format, TExportFormat::Flic);
    EXPECT_EQ(Request.Out, Scratch.File("clip.fli"));
}

// The export of the open animation as an FLC or FLI file, with its range;
// the file is checked on the disk once the export has opened the animation
// from memory.
TEST_F(MainWindowExport, FlicAnimationsAreWrittenWithTheRangeAndCheckedColours)
{
    Open("/anims/clip.flc");
    Answer = Scratch.File("part.flc");
    AnswerFormat = TExportFormat::Flic;
    WhenADialogOpens([](QWidget& Dialog) {
        auto& Form = dynamic_cast<TfoExportAnimation&>(Dialog);
        EXPECT_EQ(Form.lTarget->text().toStdString().rfind("To the FLIC animation ", 0), 0u);
        EXPECT_FALSE(Form.cLoop->isEnabled());  // a GIF's matter
        QTest::mouseClick(Form.rbRange, Qt::LeftButton);
        TypeInto(Form.seFrom, "2");
        TypeInto(Form.seTo, "5");
        QTest::mouseClick(Form.bbButtons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    Main.ExportAnimation1Click();
    // The animation was opened from memory during the click. From here on the disk must be in
    // force, since the export checks its finished file there; the previous file system is kept to
    // be put back.
    const TFileSystem* Memory = SetFileSystem(nullptr);
    RunExportToTheEnd();
    EXPECT_TRUE(Stopped.empty());
    {
        TFrameSequence Written(Answer);
        EXPECT_EQ(Written.Header().Magic, FlcMagic);
        EXPECT_EQ(Written.Header().Speed, 40);
        ASSERT_EQ(Written.Header().Frames, 4);
        TExportFrame Frame;
        for (uint16_t FrameNo = 1; FrameNo <= 4; ++FrameNo) {
            Written.Show(FrameNo, Frame);
            // With rows 7 wide, pixel 8 is column 1 of row 1. The range began at frame 2, so
            // written frame 1 holds the clip's frame 2, with index 2 + 2 = 4 at that place.
            EXPECT_EQ(Frame.Pixels[8], ClipPixel(FrameNo + 1, 1, 1)) << FrameNo;
            // Index 200 occurs in no page of the clip, so this shows that unused palette entries
            // are carried over too. Colour(200) is 0x583798.
            EXPECT_EQ(Frame.Palette[200], Colour(200));
        }
    }

    // An FLI cannot hold these colours: nothing is written, and the window
    // says why.
    SetFileSystem(Memory);
    Answer = Scratch.File("all.fli");
    WhenADialogOpens([](QWidget& Dialog) {
        QTest::mouseClick(dynamic_cast<TfoExportAnimation&>(Dialog).bbButtons->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    Main.ExportAnimation1Click();
    SetFileSystem(nullptr);
    RunExportToTheEnd();
    SetFileSystem(Memory);
    ASSERT_EQ(Stopped.size(), 1u);
    // Colour(0) is 0x00FF00, so the very first palette entry is already refused.
    EXPECT_TRUE(Stopped[0].startsWith("Nothing was exported.\nFrame 1: colour 0 (#00ff00) is not one an FLI holds"))
        << Stopped[0].toStdString();
    EXPECT_FALSE(std::filesystem::exists(Answer));
    // Only the file of the first export is there; the refused one left neither a target nor a
    // temporary file.
    EXPECT_EQ(FolderEntries(Scratch.Path()), std::vector<std::string>{"part.flc"});
}

}  // namespace
