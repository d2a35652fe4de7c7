// The Qt half of the platform, offscreen: the host widget shows the
// control's picture and repaints it exactly when the platform asks, the
// precise timer drives a TTimer and reports what a tick lets through, and
// text reaches the canvas's picture.

#include "ControlHost.h"
#include "ErrorReport.h"
#include "PlayerHarness.h"

#include "Exceptions.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace playertest;
using Events = std::vector<std::string>;

namespace {

// Lets every pending update, paint and timer event run.
void Settle()
{
    // Waiting runs the event loop for 30 ms, long enough for short timers to fire; the second call
    // then takes up events that were posted late in that time.
    QTest::qWait(30);
    QCoreApplication::processEvents();
}

// Drops the alpha byte, so that the result compares directly with plain 0xRRGGBB values such as
// Background.
uint32_t Rgb(const QImage& Image, int X, int Y)
{
    return Image.pixel(X, Y) & 0xFFFFFFu;
}

// A parent of a known colour with a host filling it; the player shows
// frames of SolidFrames (a frame at (0, 0), 8 x 4 pixels).
class ControlHostTest : public ::testing::Test {
protected:
    static constexpr uint32_t Background = 0x336699;

    // The control is aligned, loaded and attached before the window is shown, so its first paint
    // already has the final size. The closing Settle puts that paint into the event log, where the
    // first test expects it and other tests discard it.
    void SetUp() override
    {
        QPalette Palette = Parent.palette();
        Palette.setColor(QPalette::Window, QColor::fromRgb(0xFF000000u | Background));
        Parent.setPalette(Palette);
        Parent.resize(100, 60);
        Host = new TControlHost(&Parent);
        Host->setGeometry(0, 0, 100, 60);
        H.Fli.SetAlign(TAlign::alClient);
        H.Fli.SetFliPos(FliCentre);
        H.Load(SolidFrames(3));
        Host->SetControl(&H.Fli);
        Parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Parent));
        Settle();
    }

    // What the widget puts on the screen.
    QImage Shown() { return Host->grab().toImage(); }

    // Declared before Parent and so destroyed after it: the control outlives the host that shows
    // it.
    THarness H;
    QWidget Parent;
    // Owned by Parent as its Qt child, so the fixture must not delete it.
    TControlHost* Host = nullptr;
};

TEST_F(ControlHostTest, ControlFillsTheHostOnTheParentsBackground)
{
    EXPECT_EQ(H.TakeEvents(), Events{"paint 0"}) << "one paint when shown";
    EXPECT_EQ(H.Fli.Width(), 100);
    EXPECT_EQ(H.Fli.Height(), 60);
    EXPECT_EQ(H.Fli.ParentColor, Background);
    // The point lies where a centred frame would be, so finding the background there shows that
    // loading alone draws no frame.
    EXPECT_EQ(Rgb(Shown(), 50, 30), Background);

    Host->resize(120, 80);
    Settle();
    EXPECT_EQ(H.Fli.Width(), 120);
    EXPECT_EQ(H.Fli.Height(), 80);
    EXPECT_EQ(H.TakeEvents(), Events{"paint 0"}) << "one repaint after a resize";
}

TEST_F(ControlHostTest, DirectPaintIsShownWithoutASecondPaint)
{
    // Discards the paint left over from SetUp.
    H.TakeEvents();
    ASSERT_TRUE(H.Fli.ShowFrame(2));
    // Read before Settle, so both events must have happened within ShowFrame itself. The second
    // check, after Settle, would catch a repaint that was merely queued.
    EXPECT_EQ(H.TakeEvents(), (Events{"paint 2", "next 2"}));
    Settle();
    EXPECT_EQ(H.TakeEvents(), Events{});
    const QImage Image = Shown();
    EXPECT_EQ(Rgb(Image, 46, 28), IndexColor(2)) << "centred: (100 - 8) / 2, (60 - 4) / 2";
    // One pixel left of the frame, which starts at x = 46.
    EXPECT_EQ(Rgb(Image, 45, 28), Background);
}

TEST_F(ControlHostTest, InvalidateRepaintsOnceOverTheBackground)
{
    ASSERT_TRUE(H.Fli.ShowFrame(2));
    H.Fli.Canvas().FillRect(0, 0, 100, 60, 0xFFFFFF);  // to be covered by the repaint
    Settle();
    H.TakeEvents();

    // Two requests before the event loop runs must merge into a single paint.
    H.Fli.Invalidate();
    H.Fli.Invalidate();
    Settle();
    EXPECT_EQ(H.TakeEvents(), Events{"paint 0"});
    const QImage Image = Shown();
    EXPECT_EQ(Rgb(Image, 0, 0), Background);
    EXPECT_EQ(Rgb(Image, 46, 28), IndexColor(2)) << "the last frame stays on the surface";
}

TEST_F(ControlHostTest, ParentsNewBackgroundReachesTheControl)
{
    QPalette Palette = Parent.palette();
    Palette.setColor(QPalette::Window, QColor(0x11, 0x22, 0x33));
    Parent.setPalette(Palette);
    Settle();
    EXPECT_EQ(H.Fli.ParentColor, 0x112233u);
    EXPECT_EQ(Rgb(Shown(), 0, 0), 0x112233u);
}

TEST_F(ControlHostTest, LeftClicksReachTheClickHandler)
{
    int Clicks = 0;
    Host->OnClick = [&Clicks] { ++Clicks; };
    // The click is delivered before the call returns, so no Settle is needed. The point is outside
    // the centred frame, which shows that the whole host takes clicks.
    QTest::mouseClick(Host, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(Host, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(Clicks, 1);
}

TEST(ControlHost, EitherTheControlOrTheHostMayGoFirst)
{
    auto Control = std::make_unique<TGraphicControl>();
    auto Host = std::make_unique<TControlHost>();
    Host->SetControl(Control.get());
    Host->show();
    Control.reset();
    // The host must have dropped its pointer by now, or the paint in Settle would use a destroyed
    // control.
    EXPECT_EQ(Host->Control(), nullptr);
    Settle();  // paints without a control

    Control = std::make_unique<TGraphicControl>();
    Host->SetControl(Control.get());
    Host.reset();
    Control->Invalidate();  // no host left to tell
    Control->Canvas().FillRect(0, 0, 1, 1, 0);
    // Getting here without a crash is the result being tested.
    SUCCEED();
}

TEST(QtTimerEngine, TicksUntilDisabled)
{
    TTimer Timer;
    int Ticks = 0;
    Timer.OnTimer = [&Ticks] { ++Ticks; };
    // Nothing enables the timer explicitly; setting the interval is enough to get ticks.
    Timer.SetInterval(1);
    EXPECT_TRUE(QTest::qWaitFor([&Ticks] { return Ticks >= 3; }, 2000));
    Timer.SetEnabled(false);
    // Lets a tick that is already due finish before the count is taken. The next Settle lasts
    // about 30 intervals, so a timer still running would show.
    Settle();
    const int Stopped = Ticks;
    Settle();
    EXPECT_EQ(Ticks, Stopped);
}

TEST(QtTimerEngine, ErrorOfATickIsReportedAndTheTimerGoesOn)
{
    std::vector<std::string> Reports;
    // The reporter is shared by the program and this one refers to a local variable, so the
    // previous one has to be put back before the test ends. That is why the wait below uses
    // EXPECT, which does not leave the function early.
    const TErrorReporter Previous = SetErrorReporter([&Reports](const std::string& Message) { Reports.push_back(Message); });
    TTimer Timer;
    int Ticks = 0;
    Timer.OnTimer = [&Ticks] {
        // Only the first tick throws, so reaching three ticks proves that the timer survived the
        // error.
        if (++Ticks == 1)
            throw EReadError();
    };
    Timer.SetInterval(1);
    EXPECT_TRUE(QTest::qWaitFor([&Ticks] { return Ticks >= 3; }, 2000));
    Timer.SetEnabled(false);
    SetErrorReporter(Previous);
    EXPECT_EQ(Reports, std::vector<std::string>{"Stream read error"});
}

TEST(QtTextRenderer, DrawsTheMissingFileTextIntoTheControlsPicture)
{
    THarness H;
    H.Fli.SetFileName("missing.flc");
    H.Fli.Play();
    const TDibSection& Screen = H.Fli.Screen();
    int Ink = 0, Box = 0;
    for (int Y = 5; Y < 25; ++Y)
        for (int X = 5; X < 200; ++X) {
            const uint32_t Pixel = GetPixelRgb(Screen, X, Y);
            // The mask picks the top bit of each colour channel, so a pixel counts when all three
            // are below 128: 0x404040 does, 0x901010 does not. This admits the grey edges of
            // smoothed glyphs.
            Ink += (Pixel & 0x808080) == 0;  // dark: the black font, smoothed
            Box += Pixel == H.Fli.Canvas().Brush.Color;
        }
    EXPECT_GT(Ink, 20) << "glyphs in the font's black";
    EXPECT_GT(Box, 20) << "on the solid brush's box";
    // The text's box starts at (5, 5), so x = 4 is the last column that must keep the parent's
    // colour.
    EXPECT_EQ(GetPixelRgb(Screen, 4, 4), H.Fli.ParentColor) << "nothing above or left of (5, 5)";
    EXPECT_EQ(GetPixelRgb(Screen, 4, 10), H.Fli.ParentColor);
}

}  // namespace
