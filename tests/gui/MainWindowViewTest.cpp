// The main window's View menu and keys: the items with their check marks
// and shortcuts, the zoom with the window fitted to it, the true aspect,
// full screen in and out (by F11, a double click, Escape and the settings
// dialog), the keys running the window's commands, also during a Test run,
// and Copy of a zoomed picture.

#include "AppGlobalsReset.h"
#include "ControlHost.h"
#include "HandDrivenTimers.h"
#include "ModalForm.h"
#include "PictureScroll.h"
#include "PlayerHarness.h"
#include "Timer.h"
#include "unAniSettings2.h"
#include "unTarvoPlayerMain.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace {

using playertest::IndexColor;
using playertest::SolidFrames;

constexpr int ClipFrames = 12, ClipWidth = 64, ClipHeight = 30;
const std::string Clip = "/anims/clip.flc";
const std::string Classic = "/anims/classic.fli";  // 320 x 200: the 4:3 pixel rule

// The main window on memory files, its player's timer driven by hand, and
// the settings dialog counted instead of shown.
class View : public testing::Test {
protected:
    View()
    {
        ResetWindowGlobals();
        Files.Add(Clip, flic::Build(SolidFrames(ClipFrames, 50, FlcMagic, ClipWidth, ClipHeight)));
        Files.Add(Classic, flic::Build(SolidFrames(3, 1, FliMagic, 320, 200)));
        foMain = &Main;
        Main.ShowAniSettings = [this] {
            ++SettingsShown;
            TestMode = false;
            return int(mrCancel);
        };
        Main.show();
        Main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main));
    }
    ~View() override { foMain = nullptr; }

    TFliPlayerTimer& Fli() { return *Main.Fli; }
    void Key(Qt::Key Pressed, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&Main, Pressed, Modifiers);
    }
    QAction* Item(const char* Name) { return Main.findChild<QAction*>(QLatin1String(Name)); }
    // The frames of a playing player, each due.
    void Tick(int Count = 1)
    {
        for (int I = 0; I < Count; ++I) {
            Clock.Advance(50);
            Fli().Timer().Tick();
        }
    }
    QSize Client() const { return {Main.ClientWidth(), Main.ClientHeight()}; }
    // The client area fitted to a picture Width pixels wide: the window is
    // never narrower than its toolbar and menu bar need.
    int FittedWidth(int Width) const { return std::max(Width + 4, Main.minimumWidth()); }

    THandDrivenTimers HandDriven;
    TManualClock Clock;
    TScopedMemoryFiles Files;
    TfoMain Main;
    int SettingsShown = 0;
};

// The menu ---------------------------------------------------------------------------

TEST_F(View, TheViewMenuStandsBetweenOptionsAndCommandsWithItsMarksAndShortcuts)
{
    struct TItem {
        const char* Name;
        const char* Text;
        QList<QKeySequence> Shortcuts;
        bool Checkable, Checked, Enabled;
    };
    const TItem Items[] = {
        {"ActualSize1", "&Actual Size", {QKeySequence("Ctrl+0")}, false, false, true},
        {"ZoomIn1", "Zoom &In", {QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")}, false, false, true},
        {"ZoomOut1", "Zoom &Out", {QKeySequence("Ctrl+-")}, false, false, false},
        {"ZoomToFit1", "Zoom to Fi&t", {}, false, false, true},
        {"Zoom1x", "&1×", {}, true, true, true},
        {"Zoom5x", "&5×", {}, true, false, true},
        {"Zoom8x", "&8×", {}, true, false, true},
        {"CorrectAspectRatio1", "&Correct Aspect Ratio", {}, true, false, true},
        {"FullScreen1", "&Full Screen", {QKeySequence("F11")}, true, false, true},
        // Keys of the window without a menu item; Escape only in full screen.
        {"PlayPauseKey", "", {QKeySequence(Qt::Key_Space)}, false, false, true},
        {"NextFrameKey", "", {QKeySequence(Qt::Key_Right)}, false, false, true},
        {"PrevFrameKey", "", {QKeySequence(Qt::Key_Left)}, false, false, true},
        {"FirstFrameKey", "Fi&rst Frame", {QKeySequence(Qt::Key_Home)}, false, false, true},
        {"LastFrameKey", "&Last Frame", {QKeySequence(Qt::Key_End)}, false, false, true},
        {"LeaveFullScreenKey", "", {QKeySequence(Qt::Key_Escape)}, false, false, false},
    };
    for (const TItem& Expected : Items) {
        SCOPED_TRACE(Expected.Name);
        const QAction* Action = Item(Expected.Name);
        ASSERT_NE(Action, nullptr);
        EXPECT_EQ(Action->text(), QString::fromUtf8(Expected.Text));
        EXPECT_EQ(Action->shortcuts(), Expected.Shortcuts);
        EXPECT_EQ(Action->isCheckable(), Expected.Checkable);
        EXPECT_EQ(Action->isChecked(), Expected.Checked);
        EXPECT_EQ(Action->isEnabled(), Expected.Enabled);
    }
    QStringList Names;
    for (const QAction* Action : Main.View1->actions())
        Names << (Action->isSeparator() ? QStringLiteral("-") : Action->text());
    EXPECT_EQ(Names, QStringList({"&Actual Size", "Zoom &In", "Zoom &Out", "Zoom to Fi&t", "-", "&1×", "&2×", "&3×",
                                  "&4×", "&5×", "&6×", "&7×", "&8×", "-", "&Correct Aspect Ratio", "-", "&Full Screen",
                                  "-", "&Next File", "&Previous File"}));
    EXPECT_EQ(Main.MMenu->actions().at(3), Main.View1->menuAction());
    EXPECT_EQ(Fli().Zoom(), 1);
    EXPECT_FALSE(Fli().CorrectAspect());
}

TEST_F(View, ZoomItemsAndKeysSetTheZoomWithOneCheckMark)
{
    const auto Checked = [this] {
        QString Marks;
        for (int Zoom = 1; Zoom <= 8; ++Zoom)
            Marks += Item(("Zoom" + std::to_string(Zoom) + "x").c_str())->isChecked() ? '1' : '0';
        return Marks;
    };
    Main.Zoom3x->trigger();
    EXPECT_EQ(Fli().Zoom(), 3);
    EXPECT_EQ(Checked(), "00100000");
    Main.Zoom3x->trigger();  // the checked item stays checked
    EXPECT_EQ(Checked(), "00100000");

    Key(Qt::Key_Equal, Qt::ControlModifier);
    Key(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Fli().Zoom(), 5);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Fli().Zoom(), 4);
    EXPECT_EQ(Checked(), "00010000");

    Main.Zoom8x->trigger();
    EXPECT_FALSE(Main.ZoomIn1->isEnabled());
    EXPECT_TRUE(Main.ZoomOut1->isEnabled());
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(Fli().Zoom(), 1);
    EXPECT_EQ(Checked(), "10000000");
    EXPECT_FALSE(Main.ZoomOut1->isEnabled());
}

// Fitting the window -----------------------------------------------------------------

TEST_F(View, WithResizeWindowCheckedAZoomFitsTheWindowToTheZoomedPicture)
{
    Main.OpenAnimation(Clip);
    Main.Zoom3x->trigger();
    EXPECT_EQ(Client(), QSize(FittedWidth(3 * ClipWidth), 3 * ClipHeight + 28));
    EXPECT_TRUE(Main.ResizeWindow1->isChecked());
    EXPECT_EQ(Fli().Width(), FittedWidth(3 * ClipWidth) - 4);
    EXPECT_EQ(Fli().Height(), 3 * ClipHeight);
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return GetPixelRgb(Fli().Screen(), 3 * ClipWidth - 1, 3 * ClipHeight - 1) == IndexColor(1); }, 1000))
        << "the zoomed picture is painted";

    // Resize Window itself fits to the zoomed picture.
    Main.resize(500, 400);
    Main.ResizeWindow1->trigger();
    EXPECT_EQ(Client(), QSize(FittedWidth(3 * ClipWidth), 3 * ClipHeight + 28));

    // A window the user has sized keeps its size.
    Main.resize(500, 400);
    ASSERT_FALSE(Main.ResizeWindow1->isChecked());
    Main.ZoomOut1->trigger();
    EXPECT_EQ(Main.size(), QSize(500, 400));
}

TEST_F(View, TrueAspectMakesTheClassicPictureFourByThree)
{
    Main.OpenAnimation(Classic);
    Main.CorrectAspectRatio1->trigger();
    EXPECT_TRUE(Main.CorrectAspectRatio1->isChecked());
    EXPECT_TRUE(Fli().CorrectAspect());
    EXPECT_EQ(Client(), QSize(320 + 4, 240 + 28));
    Main.CorrectAspectRatio1->trigger();
    EXPECT_FALSE(Fli().CorrectAspect());
    EXPECT_EQ(Client(), QSize(320 + 4, 200 + 28));
}

TEST_F(View, AFittedWindowNeverLeavesTheScreensAvailableArea)
{
    Main.OpenAnimation(Classic);
    Main.Zoom8x->trigger();  // 2560 x 1600
    const QRect Available = Main.screen()->availableGeometry();
    ASSERT_LT(Available.width(), 2560 + 4);
    const QRect Window = Main.frameGeometry();
    EXPECT_TRUE(Available.contains(Window)) << "window " << Window.x() << ", " << Window.y() << ", " << Window.width()
                                            << " x " << Window.height() << " on " << Available.width() << " x "
                                            << Available.height();
    EXPECT_EQ(Fli().Zoom(), 8);
}

// A picture larger than the window -------------------------------------------------

// Zoomed 1x to 8x, with and without the true aspect, the 320 x 200 picture
// on the 800 x 600 offscreen screen: where it is larger than the window,
// scroll bars reach all of it, a drag of the picture pans it, and the
// pixel readout and a double click still work where it is scrolled to.
struct TScrollCase {
    int Zoom;
    bool Aspect;
};

class ViewScroll : public View, public testing::WithParamInterface<TScrollCase> {};

TEST_P(ViewScroll, APictureLargerThanTheWindowScrollsAndPans)
{
    const TScrollCase& Case = GetParam();
    Main.OpenAnimation(Classic);
    if (Case.Aspect)
        Main.CorrectAspectRatio1->trigger();
    Main.ZoomTo(Case.Zoom);
    QCoreApplication::processEvents();
    const QSize Picture(320 * Case.Zoom, (Case.Aspect ? 240 : 200) * Case.Zoom);
    TPictureScroll& Scroll = *Main.PictureScroll();
    QScrollBar& Across = *Scroll.horizontalScrollBar();
    QScrollBar& Down = *Scroll.verticalScrollBar();
    const QSize Shown = Scroll.viewport()->size();
    EXPECT_TRUE(Main.screen()->availableGeometry().contains(Main.frameGeometry()));
    // Fitted: every bit of the picture the screen has room for is in the window.
    EXPECT_EQ(Shown.width() < Picture.width(), Picture.width() + 4 > Main.screen()->availableGeometry().width());
    EXPECT_EQ(Fli().Width(), std::max(Picture.width(), Shown.width()));
    EXPECT_EQ(Fli().Height(), std::max(Picture.height(), Shown.height()));
    EXPECT_EQ(Across.maximum(), std::max(0, Picture.width() - Shown.width()));
    EXPECT_EQ(Down.maximum(), std::max(0, Picture.height() - Shown.height()));
    EXPECT_EQ(Scroll.CanPan(), Across.maximum() > 0 || Down.maximum() > 0);

    // A drag of 100 x 50 pixels up and left shows what lay right and below.
    QWidget* Host = Scroll.widget();
    const QPoint From = Host->mapFrom(Scroll.viewport(), QPoint(Shown.width() / 2, Shown.height() / 2));
    const auto Mouse = [Host](QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons) {
        QMouseEvent Event(Type, QPointF(At), QPointF(Host->mapToGlobal(At)), Qt::LeftButton, Buttons, Qt::NoModifier);
        QApplication::sendEvent(Host, &Event);
    };
    Mouse(QEvent::MouseButtonPress, From, Qt::LeftButton);
    Mouse(QEvent::MouseMove, From - QPoint(100, 50), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, From - QPoint(100, 50), Qt::NoButton);
    EXPECT_EQ(Across.value(), std::min(100, Across.maximum()));
    EXPECT_EQ(Down.value(), std::min(50, Down.maximum()));

    // The window's top-left corner shows the picture's pixel there.
    const QPoint Corner = Host->mapFrom(Scroll.viewport(), QPoint(0, 0));
    EXPECT_EQ(Corner, QPoint(Across.value(), Down.value()));
    const std::optional<TShownPixel> Pixel = Fli().PixelAt(Corner.x(), Corner.y());
    ASSERT_TRUE(Pixel);
    EXPECT_EQ(Pixel->X, Corner.x() / Case.Zoom);

    QTest::mouseDClick(Host, Qt::LeftButton, {}, Corner + QPoint(5, 5));
    EXPECT_TRUE(Main.IsFullScreen());
    QCoreApplication::processEvents();
    EXPECT_FALSE(Scroll.CanPan()) << "full screen fits the picture to the screen";
    QTest::mouseDClick(Host, Qt::LeftButton);
    EXPECT_FALSE(Main.IsFullScreen());
}

INSTANTIATE_TEST_SUITE_P(Zooms, ViewScroll,
                         testing::Values(TScrollCase{1, false}, TScrollCase{2, false}, TScrollCase{3, false},
                                         TScrollCase{4, false}, TScrollCase{5, false}, TScrollCase{6, false},
                                         TScrollCase{7, false}, TScrollCase{8, false}, TScrollCase{2, true},
                                         TScrollCase{3, true}, TScrollCase{8, true}),
                         [](const testing::TestParamInfo<TScrollCase>& Info) {
                             return std::to_string(Info.param.Zoom) + (Info.param.Aspect ? "xAspect" : "x");
                         });

TEST_F(View, AWindowCutOneWayByTheScreenMakesRoomForThatWaysScrollBar)
{
    // 1000 x 100 on the 800-pixel-wide screen: a bar across, and no bar down
    // for the rows the bar across would hide.
    const std::string Wide = "/anims/wide.flc";
    Files.Add(Wide, flic::Build(SolidFrames(2, 50, FlcMagic, 1000, 100)));
    Main.OpenAnimation(Wide);
    QCoreApplication::processEvents();
    TPictureScroll& Scroll = *Main.PictureScroll();
    EXPECT_GT(Scroll.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(Scroll.verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(Main.screen()->availableGeometry().contains(Main.frameGeometry()));
}

TEST_F(View, AStretchedPictureNeverScrolls)
{
    Main.OpenAnimation(Classic);
    Main.Zoom8x->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Main.PictureScroll()->CanPan());
    Main.Stretch1->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Main.PictureScroll()->CanPan());
    EXPECT_EQ(QSize(Fli().Width(), Fli().Height()), Main.PictureScroll()->viewport()->size());
    Main.Stretch1->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Main.PictureScroll()->CanPan());
}

TEST_F(View, ZoomToFitTakesTheLargestWholeZoomThatFitsTheWindow)
{
    Main.OpenAnimation(Classic);
    const struct {
        QSize Client;
        bool Aspect;
        int Zoom;
    } Cases[] = {
        {{700, 500}, false, 2},  // 640 x 400 in 696 x 468
        {{700, 500}, true, 1},   // 640 x 480 would not fit
        {{200, 150}, false, 1},  // not even 1x fits: 1x all the same
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Zoom);
        Main.ZoomTo(5);
        if (Fli().CorrectAspect() != Case.Aspect)
            Main.CorrectAspectRatio1->trigger();
        Main.SetClientWidth(Case.Client.width());
        Main.SetClientHeight(Case.Client.height());
        QCoreApplication::processEvents();
        Main.ZoomToFit1->trigger();
        EXPECT_EQ(Fli().Zoom(), Case.Zoom);
        EXPECT_TRUE(Item(("Zoom" + std::to_string(Case.Zoom) + "x").c_str())->isChecked());
    }
    // A small picture in a large window: at most the largest zoom there is.
    Main.OpenAnimation(Clip);
    Main.SetClientWidth(700);
    Main.SetClientHeight(500);
    Main.ZoomToFit1->trigger();
    EXPECT_EQ(Fli().Zoom(), TFliPlayerTimer::MaxZoom);
}

// Full screen --------------------------------------------------------------------------

TEST_F(View, FullScreenShowsTheLargestWholeZoomOnBlackAndLeavingRestoresTheWindow)
{
    Main.OpenAnimation(Clip);
    Main.Zoom2x->trigger();
    const QRect Geometry = Main.geometry();
    const QSize ClientBefore = Client();
    const QPalette PanelPalette = Main.AniPanel->palette();

    Key(Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Main.isFullScreen(); }, 2000));
    QTest::qWait(20);
    EXPECT_TRUE(Main.IsFullScreen());
    EXPECT_TRUE(Main.FullScreen1->isChecked());
    EXPECT_FALSE(Main.MMenu->isVisible());
    EXPECT_FALSE(Main.ButtonPanel->isVisible());
    const QSize Screen = Main.screen()->geometry().size();
    EXPECT_EQ(QSize(Fli().Width(), Fli().Height()), Screen);
    // The largest whole zoom of 64 x 30 that fits, centred on black.
    const int Zoom = std::min(Screen.width() / ClipWidth, Screen.height() / ClipHeight);
    EXPECT_EQ(Fli().DisplayScale().Zoom, Zoom);
    const int Left = (Screen.width() - Zoom * ClipWidth) / 2, Top = (Screen.height() - Zoom * ClipHeight) / 2;
    EXPECT_EQ(GetPixelRgb(Fli().Screen(), 0, 0), 0x000000u);
    EXPECT_EQ(GetPixelRgb(Fli().Screen(), Left - 1, Top), 0x000000u);
    EXPECT_EQ(GetPixelRgb(Fli().Screen(), Left, Top), IndexColor(1));
    EXPECT_EQ(GetPixelRgb(Fli().Screen(), Left + Zoom * ClipWidth - 1, Top + Zoom * ClipHeight - 1), IndexColor(1));
    EXPECT_EQ(GetPixelRgb(Fli().Screen(), Left + Zoom * ClipWidth, Top), 0x000000u);

    Key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Main.isFullScreen(); }, 2000));
    QTest::qWait(20);
    EXPECT_FALSE(Main.IsFullScreen());
    EXPECT_FALSE(Main.FullScreen1->isChecked());
    EXPECT_EQ(Main.geometry(), Geometry);
    EXPECT_EQ(Client(), ClientBefore);
    EXPECT_TRUE(Main.MMenu->isVisible());
    EXPECT_TRUE(Main.ButtonPanel->isVisible());
    EXPECT_EQ(Main.AniPanel->frameWidth(), 2);
    EXPECT_EQ(Main.AniPanel->palette().color(QPalette::Window), PanelPalette.color(QPalette::Window));
    EXPECT_TRUE(Main.ResizeWindow1->isChecked());
    EXPECT_TRUE(Main.Left1->isChecked());
    EXPECT_EQ(Fli().FliPos(), FliLeft);
    EXPECT_FALSE(Fli().ZoomToFit());
    EXPECT_EQ(Fli().Zoom(), 2);
    EXPECT_FALSE(Item("LeaveFullScreenKey")->isEnabled());
}

TEST_F(View, ADoubleClickOnThePictureTogglesFullScreen)
{
    Main.OpenAnimation(Clip);
    QWidget* Host = Main.findChild<TControlHost*>();
    ASSERT_NE(Host, nullptr);
    QTest::mouseDClick(Host, Qt::LeftButton);
    EXPECT_TRUE(Main.IsFullScreen());
    QTest::mouseDClick(Host, Qt::LeftButton);
    EXPECT_FALSE(Main.IsFullScreen());
    EXPECT_EQ(SettingsShown, 0);
}

TEST_F(View, OutsideFullScreenEscapeIsAnOrdinaryKey)
{
    TestMode = true;
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Main.IsFullScreen());
    EXPECT_EQ(SettingsShown, 1) << "a character during a Test run";
}

// The settings dialog's "Use full screen": shown, applied by OK and by Test,
// left alone by Cancel, and given back when the trial ends.
TEST_F(View, UseFullScreenFollowsOkTestAndCancel)
{
    TfoAniSettings2 Dialog;
    foAniSettings2 = &Dialog;
    Main.OpenAnimation(Clip);
    EXPECT_TRUE(Dialog.cFull->isEnabled());
    EXPECT_EQ(Dialog.cFull->text(), "Use full screen");

    Dialog.FormShow();
    EXPECT_FALSE(Dialog.cFull->isChecked());
    Dialog.cFull->setChecked(true);
    Dialog.BitBtn2Click();
    EXPECT_FALSE(Main.IsFullScreen()) << "Cancel";

    Dialog.FormShow();
    Dialog.cFull->setChecked(true);
    Dialog.BitBtn1Click();
    EXPECT_TRUE(Main.IsFullScreen()) << "OK";
    Dialog.FormShow();
    EXPECT_TRUE(Dialog.cFull->isChecked());

    Dialog.cFull->setChecked(false);
    Dialog.BitBtn3Click();  // Test
    EXPECT_FALSE(Main.IsFullScreen());
    EXPECT_TRUE(TestMode);
    EXPECT_TRUE(SavedFullScreen);
    Dialog.FormShow();  // the trial ends: the dialog shows the tried value, the window gets its own back
    EXPECT_FALSE(Dialog.cFull->isChecked());
    EXPECT_TRUE(Main.IsFullScreen());
    foAniSettings2 = nullptr;
    Main.SetFullScreen(false);
}

// Keys -----------------------------------------------------------------------------------

TEST_F(View, KeysRunTheWindowsCommands)
{
    Main.OpenAnimation(Clip);
    Key(Qt::Key_Space);  // stopped: plays
    EXPECT_EQ(Fli().State(), FliPlaying);
    EXPECT_EQ(Main.windowTitle(), "Tarvo Play - clip(Play)");
    Tick(3);
    Key(Qt::Key_Space);
    EXPECT_EQ(Fli().State(), FliPaused);
    EXPECT_EQ(Main.windowTitle(), "Tarvo Play - clip(Pause, Frm:3/12)");

    Key(Qt::Key_Right);
    EXPECT_EQ(TrackedFrame, 4);
    EXPECT_EQ(GetPixelRgb(Fli().Screen(), 0, 0), IndexColor(4));
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_EQ(TrackedFrame, 2);
    Key(Qt::Key_End);
    EXPECT_EQ(TrackedFrame, ClipFrames);
    EXPECT_EQ(GetPixelRgb(Fli().Screen(), 0, 0), IndexColor(ClipFrames));
    EXPECT_EQ(Main.windowTitle(), "Tarvo Play - clip(Pause, Frm:12/12)");
    Key(Qt::Key_Home);
    EXPECT_EQ(TrackedFrame, 1);
    EXPECT_EQ(GetPixelRgb(Fli().Screen(), 0, 0), IndexColor(1));

    Key(Qt::Key_Space);
    EXPECT_EQ(Fli().State(), FliPlaying);
    Main.Stop1Click();
    Key(Qt::Key_End);  // stopped: as Seek Frame, it ends paused there
    EXPECT_EQ(Fli().State(), FliPaused);
    EXPECT_EQ(TrackedFrame, ClipFrames);
    EXPECT_EQ(SettingsShown, 0);
}

// During a Test run the keys are the commands: Play (Space while stopped)
// reopens the dialog as Play does, pausing and stepping do not.
TEST_F(View, DuringATestRunTheKeysKeepTheCommandsRules)
{
    Main.OpenAnimation(Clip);
    Main.Play1Click();
    TestMode = true;
    Key(Qt::Key_Space);
    EXPECT_EQ(Fli().State(), FliPaused);
    Key(Qt::Key_Right);
    Key(Qt::Key_Home);
    EXPECT_EQ(SettingsShown, 0);
    EXPECT_TRUE(TestMode);

    Main.Stop1Click();
    EXPECT_EQ(SettingsShown, 1);
    TestMode = true;
    Key(Qt::Key_Space);
    EXPECT_EQ(SettingsShown, 2);
}

// Copy -------------------------------------------------------------------------------------

TEST_F(View, CopyHoldsTheZoomedPicture)
{
    Main.OpenAnimation(Clip);
    Main.Zoom4x->trigger();
    QTest::qWait(20);
    Main.Copy1->trigger();
    const QImage Copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(Copied.size(), QSize(FittedWidth(4 * ClipWidth) - 4, 4 * ClipHeight));
    EXPECT_EQ(Copied.pixel(4 * ClipWidth - 1, 4 * ClipHeight - 1) & 0xFFFFFFu, IndexColor(1));
}

}  // namespace
