// How the player puts its surface on the screen under the control: the
// placements, stretching, the designer's outline, the setters' repaint
// rules and the palette messages. Checked by the pixels of that screen.

#include "FliPlayerProbe.h"
#include "PlayerHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

using namespace playertest;
using Events = std::vector<std::string>;

namespace {

constexpr uint32_t ParentColor = 0x808080;  // the control's default
constexpr uint32_t PenColor = 0x000000;

// A 320 x 200 picture in which no two neighbouring pixels, rows or columns
// look alike, so a picture one pixel off shows.
uint8_t Pattern(int X, int Y)
{
    // One pixel to the right raises the index by 1 and one row down raises it by 3. The cast wraps
    // the sum at 256, so pixel (319, 199) has 916, stored as 148.
    return uint8_t(X + 3 * Y);
}

flic::Animation PatternAnimation()
{
    return Picture(320, 200, Pattern);
}

uint32_t PictureAt(int X, int Y)
{
    // Uses the formula the picture itself is built from, so the expected screen cannot drift from
    // the loaded frames.
    return IndexColor(Pattern(X, Y));
}

// The first pixel of the control's area that differs from Expected, or "".
std::string FirstDifference(const THarness& H, const std::function<uint32_t(int, int)>& Expected)
{
    // Goes row by row and stops at the first mismatch, so a misplaced picture gives one line of
    // text instead of a failure for every pixel.
    for (int Y = 0; Y < H.Fli.Height(); ++Y)
        for (int X = 0; X < H.Fli.Width(); ++X)
            if (H.Screen(X, Y) != Expected(X, Y)) {
                char Text[80];
                std::snprintf(Text, sizeof Text, "at (%d, %d): expected %06X, seen %06X", X, Y, Expected(X, Y),
                              H.Screen(X, Y));
                return Text;
            }
    return "";
}

// X and Y are negative when the picture is larger than the control and its left or top part is cut
// off.
struct TPlacementCase {
    const char* Name;
    int32_t Width, Height;  // of the control
    TFliPos Pos;
    int32_t X, Y;           // where the picture's top-left corner lands
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TPlacementCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const TPlacementCase& Case, std::ostream* Out) { *Out << Case.Name; }

class FliPaintPlacement : public ::testing::TestWithParam<TPlacementCase> {};

TEST_P(FliPaintPlacement, DrawsThePictureAtItsPlaceOverTheBackground)
{
    const TPlacementCase& Case = GetParam();
    THarness H;
    H.Load(PatternAnimation());
    H.Fli.SetBounds(Case.Width, Case.Height);
    H.Fli.SetFliPos(Case.Pos);
    ASSERT_TRUE(H.Fli.ShowFrame(1));
    H.Fli.Repaint();
    EXPECT_EQ(FirstDifference(H,
                              [&](int X, int Y) {
                                  // Turns a control position into a picture position. With the
                                  // corner at (40, 50), control pixel (40, 50) is picture pixel
                                  // (0, 0), while (39, 50) gives PX = -1 and must show the
                                  // background.
                                  const int PX = X - Case.X, PY = Y - Case.Y;
                                  const bool Inside = PX >= 0 && PX < 320 && PY >= 0 && PY < 200;
                                  return Inside ? PictureAt(PX, PY) : ParentColor;
                              }),
              "");
}

// Centring halves the spare room on both axes: (400 - 320) / 2 = 40 and (300 - 200) / 2 = 50.
// Negative room is rounded toward zero: (301 - 320) / 2 is -9, not -10, and (99 - 200) / 2 is -50,
// not -51. Right placement takes the whole spare width, 400 - 320 = 80, and leaves Y at 0.
const TPlacementCase PlacementCases[] = {
    {"LeftIn400x300", 400, 300, FliLeft, 0, 0},
    {"CentreIn400x300", 400, 300, FliCentre, 40, 50},
    {"RightStaysAtTheTop", 400, 300, FliRight, 80, 0},
    {"CentreIn301x200CutsBothSides", 301, 200, FliCentre, -9, 0},
    {"CentreTruncatesTowardZero", 300, 99, FliCentre, -10, -50},
    {"RightInANarrowControl", 300, 100, FliRight, -20, 0},
    {"UnknownPlacementIsTopLeft", 400, 300, TFliPos(7), 0, 0},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FliPaintPlacement, ::testing::ValuesIn(PlacementCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FliPaint, StretchFillsTheControlWhateverItsProportions)
{
    THarness H;
    H.Load(PatternAnimation());
    // Twice the picture's width and half its height, so the axes scale by different factors. Plain
    // centring would put the corner at (160, -50), so a placement that still took effect would
    // show.
    H.Fli.SetBounds(640, 100);
    H.Fli.SetFliPos(FliCentre);  // no effect when stretched
    H.Fli.SetStretch(true);
    ASSERT_TRUE(H.Fli.ShowFrame(1));
    H.Fli.Repaint();
    // Nearest pixel: columns doubled, every other row dropped.
    EXPECT_EQ(FirstDifference(H, [](int X, int Y) { return PictureAt(X / 2, Y * 2); }), "");
}

TEST(FliPaint, DrawsNothingBeforeTheFirstFrame)
{
    THarness H;
    H.Fli.Repaint();
    // The paint is still reported, with number 0, although no frame has been shown and the area
    // keeps the parent's colour.
    EXPECT_EQ(H.TakeEvents(), Events{"paint 0"});
    EXPECT_EQ(FirstDifference(H, [](int, int) { return ParentColor; }), "");
}

TEST(FliPaint, InTheDesignerDrawsOnlyADashDotDotOutline)
{
    THarness H;
    H.Load(PatternAnimation());
    ASSERT_TRUE(H.Fli.ShowFrame(1));
    // Empties the event list, so that the check below sees only what the designer's repaint
    // reports.
    H.TakeEvents();
    H.Fli.SetDesigning(true);
    H.Fli.Repaint();
    EXPECT_EQ(H.TakeEvents(), Events{});
    // The current frame counts as painted even though this repaint drew only the outline.
    EXPECT_EQ(TFliPlayerProbe::PaintedFrame(H.Fli), H.Fli.CurrentFrame());

    // Along the top: a dash of 9, then two dots of 3, 3 apart.
    for (int X = 0; X < 24; ++X) {
        // The loop covers one round of the pen: 9 on, 3 off, 3 on, 3 off, 3 on, 3 off, 24 pixels
        // in all.
        const bool Pen = X < 9 || (X >= 12 && X < 15) || (X >= 18 && X < 21);
        EXPECT_EQ(H.Screen(X, 0), Pen ? PenColor : ParentColor) << "at x " << X;
    }
    const int W = H.Fli.Width(), Ht = H.Fli.Height();
    // Walks Count pixels from (X0, Y0) in steps of (DX, DY) and is content with one pen pixel,
    // which leaves open where the dashes fall on these edges.
    const auto EdgeHasPen = [&](int X0, int Y0, int DX, int DY, int Count) {
        for (int I = 0; I < Count; ++I)
            if (H.Screen(X0 + I * DX, Y0 + I * DY) == PenColor)
                return true;
        return false;
    };
    EXPECT_TRUE(EdgeHasPen(W - 1, 0, 0, 1, Ht)) << "right edge";
    EXPECT_TRUE(EdgeHasPen(0, Ht - 1, 1, 0, W)) << "bottom edge";
    EXPECT_TRUE(EdgeHasPen(0, 0, 0, 1, Ht)) << "left edge";
    // Leaves out the one-pixel border, where the outline lies. ASSERT ends the test at the first
    // wrong pixel.
    for (int Y = 1; Y < Ht - 1; ++Y)
        for (int X = 1; X < W - 1; ++X)
            ASSERT_EQ(H.Screen(X, Y), ParentColor) << "inside, at (" << X << ", " << Y << ")";
}

TEST(FliPaint, NewPlacementRepaintsAtTheNewPlaceAndTheSameOneDoesNothing)
{
    THarness H;
    H.Load(PatternAnimation());
    H.Fli.SetBounds(400, 300);
    ASSERT_TRUE(H.Fli.ShowFrame(1));
    // Counted after loading and showing the frame, so the differences below come from the setter
    // alone.
    const int Invalidated = H.Fli.InvalidateCount();

    // The control starts with this placement, so setting it is no change and must not invalidate.
    H.Fli.SetFliPos(FliLeft);
    EXPECT_EQ(H.Fli.InvalidateCount(), Invalidated);

    H.Fli.SetFliPos(FliRight);
    EXPECT_EQ(H.Fli.InvalidateCount(), Invalidated + 1);
    EXPECT_EQ(H.Fli.Canvas().Brush.Style, TBrushStyle::bsClear) << "later text has no box";
    H.Fli.Repaint();
    // The old place held the picture's corner here. At the right it starts at 400 - 320 = 80, so
    // this pixel must be background again.
    EXPECT_EQ(H.Screen(0, 0), ParentColor);
    EXPECT_EQ(H.Screen(80, 0), PictureAt(0, 0));
}

TEST(FliPaint, StretchSwitchedEitherWayRepaintsAtOnce)
{
    THarness H;
    H.Load(PatternAnimation());
    // Exactly twice the picture's size. The last control pixel (639, 399) then shows picture pixel
    // (319, 199) when stretched and background when not, so one pixel tells the two modes apart.
    H.Fli.SetBounds(640, 400);
    ASSERT_TRUE(H.Fli.ShowFrame(1));
    const int Invalidated = H.Fli.InvalidateCount();

    H.Fli.SetStretch(true);
    EXPECT_EQ(H.Fli.InvalidateCount(), Invalidated + 1);
    H.Fli.Repaint();
    EXPECT_EQ(H.Screen(639, 399), PictureAt(319, 199));

    H.Fli.SetStretch(false);
    EXPECT_EQ(H.Fli.InvalidateCount(), Invalidated + 2);
    EXPECT_EQ(H.Fli.Canvas().Brush.Style, TBrushStyle::bsClear);
    H.Fli.Repaint();
    EXPECT_EQ(H.Screen(639, 399), ParentColor);
    EXPECT_EQ(H.Screen(319, 199), PictureAt(319, 199));

    H.Fli.SetStretch(false);
    EXPECT_EQ(H.Fli.InvalidateCount(), Invalidated + 2) << "no change, no repaint";
}

TEST(FliPaletteMessages, OnATrueColourDisplayChangeNothingAndLeaveNoPaletteSelected)
{
    THarness H;
    H.Load(SolidFrames(2));
    H.Fli.Play();
    H.Tick();
    // Taken once playing has begun, so the count already includes what the first surface uses.
    const int Palettes = GdiObjectCount(TGdiKind::Palette);
    const int Invalidated = H.Fli.InvalidateCount();
    const int OtherWindow = 0;

    EXPECT_EQ(H.Fli.WMQueryNewPalette(), 0u);
    // The address of a local variable serves as some other window. The message is then sent again
    // for the control's ParentWindow, and neither may cause a repaint.
    H.Fli.WMPaletteChanged(&OtherWindow);
    H.Fli.WMPaletteChanged(H.Fli.ParentWindow);
    EXPECT_EQ(H.Fli.InvalidateCount(), Invalidated);
    // The canvas must be back on the stock palette, so neither handler may leave another one
    // selected.
    EXPECT_EQ(H.Fli.Canvas().Handle()->Palette, GetDefaultPalette());

    // A new surface with a palette of its own: the old one's must have gone.
    H.Fli.Play();
    H.Tick();
    EXPECT_EQ(GdiObjectCount(TGdiKind::Palette), Palettes);
}

}  // namespace
