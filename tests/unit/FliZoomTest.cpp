// The picture zoomed by whole pixels and scaled to its pixel aspect: the
// sizes, the row mapping, and what the screen under the control shows for
// every placement, after a delta frame (only the changed part drawn again)
// and after a palette change; the setters, the fit, Stretch over the zoom,
// the designer's outline and AutoSize.

#include "FliPictureScale.h"
#include "PlayerHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

using namespace playertest;

namespace {

constexpr uint32_t ParentColor = 0x808080;

// An odd-sized picture in which neighbouring pixels, rows and columns all
// differ, so a block one pixel off or a row repeated wrongly shows.
constexpr uint16_t OddWidth = 37, OddHeight = 23;
uint8_t Pattern(int X, int Y)
{
    return uint8_t(5 * X + 11 * Y + 1);
}

// The picture a page shows through a palette: Colour(x, y) of its own pixels.
using TPicture = std::function<uint32_t(int, int)>;

TPicture PatternPicture(const std::function<uint32_t(uint8_t)>& Palette = IndexColor)
{
    return [Palette](int X, int Y) { return Palette(Pattern(X, Y)); };
}

// Where and how large the picture stands on the screen.
struct TShown {
    int32_t X = 0, Y = 0;
    int32_t Zoom = 1;
    int32_t Width = 0, Height = 0;  // the picture's own
    int32_t Rows = 0;               // on the screen
};

// The screen's colour at (X, Y): the picture's pixel under it, each pixel a
// Zoom-wide block whose rows are those of the nearest line, or the
// background outside the picture.
uint32_t Expected(const TShown& Shown, const TPicture& Picture, int X, int Y)
{
    const int Column = X - Shown.X, Row = Y - Shown.Y;
    if (Column < 0 || Row < 0 || Column >= Shown.Width * Shown.Zoom || Row >= Shown.Rows)
        return ParentColor;
    return Picture(Column / Shown.Zoom, NearestSourceLine(Row, Shown.Height, Shown.Rows));
}

// The first place where the screen under the control is not as expected.
std::string ScreenMismatch(const THarness& H, const TShown& Shown, const TPicture& Picture)
{
    for (int Y = 0; Y < H.Fli.Height(); ++Y)
        for (int X = 0; X < H.Fli.Width(); ++X) {
            const uint32_t Want = Expected(Shown, Picture, X, Y), Seen = H.Screen(X, Y);
            if (Want != Seen) {
                char Text[96];
                std::snprintf(Text, sizeof Text, "(%d, %d) shows %06X instead of %06X", X, Y, Seen, Want);
                return Text;
            }
        }
    return "";
}

// An animation built with its header's aspect words set.
flic::Bytes WithAspect(const flic::Animation& Animation, uint16_t Dx, uint16_t Dy)
{
    flic::Bytes Bytes = flic::Build(Animation);
    flic::Bytes Words;
    flic::PutWord(Words, Dx);
    flic::PutWord(Words, Dy);
    std::copy(Words.begin(), Words.end(), Bytes.begin() + 38);
    return Bytes;
}

// Sizes ----------------------------------------------------------------------

TEST(PixelAspect, FollowsTheHeaderOrTheRuleFor320x200)
{
    TFliHeader Flc;
    Flc.Magic = FlcMagic;
    const auto Named = [&](uint16_t Dx, uint16_t Dy) {
        const flic::Bytes Bytes = WithAspect(flic::Animation{FlcMagic, 320, 200, 0, {}, {}}, Dx, Dy);
        uint8_t Raw[FliHeaderSize];
        std::copy(Bytes.begin(), Bytes.begin() + FliHeaderSize, Raw);
        TFliHeader Header;
        Header.Read(Raw);
        return Header;
    };
    struct TCase {
        const char* Name;
        int32_t Width, Height;
        TFliHeader Header;
        uint32_t Across, Down;
    };
    TFliHeader Fli = Named(3, 2);
    Fli.Magic = FliMagic;
    const TCase Cases[] = {
        {"320x200 without words", 320, 200, Flc, 6, 5},
        {"320x200 with 6:5", 320, 200, Named(6, 5), 6, 5},
        {"header's 3:2 over the rule", 320, 200, Named(3, 2), 3, 2},
        {"equal words name nothing", 320, 200, Named(1, 1), 6, 5},
        {"one word 0", 320, 200, Named(0, 5), 6, 5},
        {"beyond 4:1", 320, 200, Named(100, 1), 6, 5},
        {"FLI bytes are not words", 320, 200, Fli, 6, 5},
        {"other sizes are square", 640, 480, Flc, 1, 1},
        {"but take the header's", 640, 400, Named(5, 6), 5, 6},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TPixelAspect Aspect = PixelAspectOf(Case.Width, Case.Height, Case.Header);
        EXPECT_EQ(Aspect.Across, Case.Across);
        EXPECT_EQ(Aspect.Down, Case.Down);
    }
}

TEST(PictureScale, RowsFollowTheZoomAndTheAspect)
{
    EXPECT_EQ(ScalePicture(320, 200, 1, {}), (TPictureScale{1, 320, 200, true}));
    EXPECT_EQ(ScalePicture(320, 200, 4, {}), (TPictureScale{4, 1280, 800, false}));
    EXPECT_EQ(ScalePicture(320, 200, 1, {6, 5}), (TPictureScale{1, 320, 240, false}));
    EXPECT_EQ(ScalePicture(320, 200, 2, {6, 5}), (TPictureScale{2, 640, 480, false}));
    EXPECT_EQ(ScalePicture(640, 400, 1, {5, 6}).Height, 333);  // 333.3 rounded
    EXPECT_EQ(ScalePicture(1, 1, 1, {1, 4}).Height, 1);        // never no rows
    EXPECT_EQ(ScalePicture(0, 0, 3, {}), (TPictureScale{3, 0, 0, false}));
}

TEST(PictureScale, TheFitIsTheLargestWholeZoomThatFits)
{
    EXPECT_EQ(FitZoom(2560, 1440, 320, 200, {}), 7);
    EXPECT_EQ(FitZoom(2560, 1440, 320, 200, {6, 5}), 6);  // 1440 rows exactly
    EXPECT_EQ(FitZoom(1279, 800, 320, 200, {}), 3);
    EXPECT_EQ(FitZoom(3840, 2160, 320, 200, {}), 10);
    EXPECT_EQ(FitZoom(100, 100, 320, 200, {}), 1);  // not even 1 fits: 1
    EXPECT_EQ(FitZoom(100, 100, 0, 0, {}), 1);
}

// 200 rows over 240: of every 6 rows on the screen, the third and fourth
// show the same line; the picture's first and last lines are both shown.
TEST(RowMapping, SpreadsTwoHundredLinesOverTwoHundredAndFortyRows)
{
    std::vector<int32_t> Lines;
    for (int Row = 0; Row < 240; ++Row)
        Lines.push_back(NearestSourceLine(Row, 200, 240));
    EXPECT_EQ(std::vector<int32_t>(Lines.begin(), Lines.begin() + 12),
              (std::vector<int32_t>{0, 1, 2, 2, 3, 4, 5, 6, 7, 7, 8, 9}));
    EXPECT_EQ(Lines.back(), 199);
    for (int Row = 1; Row < 240; ++Row)
        ASSERT_LE(Lines[Row] - Lines[Row - 1], 1) << "a line left out at row " << Row;
}

TEST(RowMapping, FollowsAHeadersAspect)
{
    // 3:2 spreads 100 lines over 150 rows: every other line twice.
    std::vector<int32_t> Lines;
    for (int Row = 0; Row < 9; ++Row)
        Lines.push_back(NearestSourceLine(Row, 100, 150));
    EXPECT_EQ(Lines, (std::vector<int32_t>{0, 1, 1, 2, 3, 3, 4, 5, 5}));
}

// The screen -------------------------------------------------------------------

struct TZoomCase {
    const char* Name;
    int32_t Width, Height;  // of the control
    TFliPos Pos;
    int32_t Zoom;
    int32_t X, Y;  // where the zoomed picture's top-left corner lands
};
void PrintTo(const TZoomCase& Case, std::ostream* Out) { *Out << Case.Name; }

class FliZoomedPaint : public ::testing::TestWithParam<TZoomCase> {};

TEST_P(FliZoomedPaint, RepeatsEachPixelAsAZoomByZoomBlock)
{
    const TZoomCase& Case = GetParam();
    THarness H;
    H.Load(Picture(OddWidth, OddHeight, Pattern));
    H.Fli.SetBounds(Case.Width, Case.Height);
    H.Fli.SetFliPos(Case.Pos);
    H.Fli.SetZoom(Case.Zoom);
    ASSERT_TRUE(H.Fli.ShowFrame(1));
    H.Fli.Repaint();
    const TShown Shown{Case.X, Case.Y, Case.Zoom, OddWidth, OddHeight, OddHeight * Case.Zoom};
    EXPECT_EQ(ScreenMismatch(H, Shown, PatternPicture()), "");
}

// 37 x 23 zoomed: 74 x 46 at 2, 111 x 69 at 3, 296 x 184 at 8.
const TZoomCase ZoomCases[] = {
    {"LeftAt2", 120, 80, FliLeft, 2, 0, 0},
    {"CentreAt3", 200, 100, FliCentre, 3, 44, 15},
    {"RightAt3", 200, 100, FliRight, 3, 89, 0},
    {"CentreAt8", 301, 199, FliCentre, 8, 2, 7},
    // Larger than the control: cut on both sides, in the middle of blocks.
    {"CentreCutAt3", 101, 50, FliCentre, 3, -5, -9},
    {"RightCutAt3", 100, 40, FliRight, 3, -11, 0},
    {"LeftCutAt5", 93, 61, FliLeft, 5, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, FliZoomedPaint, ::testing::ValuesIn(ZoomCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FliZoomedPaint, TrueAspectRepeatsRowsAndLeavesColumnsAlone)
{
    const auto Wide = [](int X, int Y) { return uint8_t(X * 7 + Y * 3); };
    const TPicture Colours = [&](int X, int Y) { return IndexColor(Wide(X, Y)); };
    struct TCase {
        int32_t Zoom;
        int32_t Rows;
    };
    for (const TCase Case : {TCase{1, 240}, TCase{2, 480}, TCase{3, 720}}) {
        SCOPED_TRACE(Case.Zoom);
        THarness H;
        H.Load(Picture(320, 200, Wide));
        H.Fli.SetBounds(1000, 760);
        H.Fli.SetCorrectAspect(true);
        H.Fli.SetZoom(Case.Zoom);
        ASSERT_TRUE(H.Fli.ShowFrame(1));
        H.Fli.Repaint();
        EXPECT_EQ(H.Fli.DisplayScale().Height, Case.Rows);
        EXPECT_EQ(ScreenMismatch(H, {0, 0, Case.Zoom, 320, 200, Case.Rows}, Colours), "");
    }
}

TEST(FliZoomedPaint, AHeadersAspectScalesTheRows)
{
    THarness H;
    H.Files.Add("aspect.flc", WithAspect(Picture(OddWidth, OddHeight, Pattern), 3, 2));
    H.Fli.SetFileName("aspect.flc");
    H.Fli.SetBounds(100, 80);
    H.Fli.SetFliPos(FliCentre);
    H.Fli.SetCorrectAspect(true);
    H.Fli.SetZoom(2);
    ASSERT_TRUE(H.Fli.ShowFrame(1));
    H.Fli.Repaint();
    // 23 lines at 2 x 3/2: 69 rows; the picture at ((100 - 74) / 2, (80 - 69) / 2).
    EXPECT_EQ(ScreenMismatch(H, {13, 5, 2, OddWidth, OddHeight, 69}, PatternPicture()), "");
}

flic::Frame FrameOf(std::vector<flic::Chunk> Chunks)
{
    flic::Frame Result;
    Result.Chunks = std::move(Chunks);
    return Result;
}

uint8_t WithBox(int X, int Y)
{
    return X >= 6 && X < 10 && Y >= 4 && Y < 8 ? uint8_t(200 + X - Y) : Pattern(X, Y);
}

// Frame 2 changes a box of frame 1 (columns 6 to 9 of lines 4 to 7), frame
// 4 brings a new palette; frames 3 and 5 change nothing. (The page runs a
// frame ahead of the screen: a frame read before the one shown must not
// bring a palette, or the whole picture is drawn again.)
flic::Animation ChangingAnimation(const std::function<uint32_t(uint8_t)>& Second)
{
    flic::Animation Result = Picture(OddWidth, OddHeight, Pattern);
    Result.Frames.push_back(FrameOf({flic::DeltaFlc(Page(OddWidth, OddHeight, Pattern),
                                                    Page(OddWidth, OddHeight, WithBox), OddWidth, OddHeight)}));
    Result.Frames.push_back(FrameOf({}));
    Result.Frames.push_back(FrameOf({PaletteChunk(Second)}));
    Result.Frames.push_back(FrameOf({}));
    return Result;
}

TEST(FliZoomedPaint, ADeltaFrameDrawsOnlyItsChangedBoxZoomed)
{
    const auto Second = [](uint8_t Index) { return uint32_t(Index) << 8 | 0x200000u; };
    THarness H;
    H.Load(ChangingAnimation(Second));
    H.Fli.SetBounds(150, 90);
    H.Fli.SetFliPos(FliCentre);
    H.Fli.SetZoom(3);
    std::vector<TArea> Drawn;
    H.Fli.OnScreenChanged = [&](const TArea& Area) { Drawn.push_back(Area); };
    H.Fli.Play();
    H.Tick();
    const TShown Shown{19, 10, 3, OddWidth, OddHeight, 69};
    EXPECT_EQ(ScreenMismatch(H, Shown, PatternPicture()), "");

    Drawn.clear();
    H.Clock.Advance(50);
    H.Tick();
    ASSERT_EQ(H.Fli.CurrentFrame(), 2);
    ASSERT_EQ(Drawn.size(), 1u);
    EXPECT_EQ(Drawn[0].Left, 19 + 6 * 3);
    EXPECT_EQ(Drawn[0].Right, 19 + 10 * 3);
    EXPECT_EQ(Drawn[0].Top, 10 + 4 * 3);
    EXPECT_EQ(Drawn[0].Bottom, 10 + 8 * 3);
    const TPicture Boxed = [](int X, int Y) { return IndexColor(WithBox(X, Y)); };
    EXPECT_EQ(ScreenMismatch(H, Shown, Boxed), "");

    // After the new palette every pixel shows its new colour.
    for (int Frame = 3; Frame <= 4; ++Frame) {
        H.Clock.Advance(50);
        H.Tick();
    }
    ASSERT_EQ(H.Fli.CurrentFrame(), 4);
    EXPECT_EQ(ScreenMismatch(H, Shown, [&](int X, int Y) { return Second(WithBox(X, Y)); }), "");
}

// Two boxes changed far apart: the rows between them are not drawn again
// (the box around both would be eight times the pixels at 3x).
TEST(FliZoomedPaint, ADeltaFrameDrawsOnlyTheChangedSpanOfEachRow)
{
    const auto TwoBoxes = [](int X, int Y) {
        const bool Changed = (X >= 2 && X < 4 && Y >= 1 && Y < 3) || (X >= 30 && X < 34 && Y >= 18 && Y < 21);
        return Changed ? uint8_t(250) : Pattern(X, Y);
    };
    flic::Animation Animation = Picture(OddWidth, OddHeight, Pattern);
    Animation.Frames.push_back(FrameOf({flic::DeltaFlc(Page(OddWidth, OddHeight, Pattern),
                                                       Page(OddWidth, OddHeight, TwoBoxes), OddWidth, OddHeight)}));
    Animation.Frames.push_back(FrameOf({}));
    THarness H;
    H.Load(Animation);
    H.Fli.SetBounds(111, 69);
    H.Fli.SetZoom(3);
    H.Fli.Play();
    H.Tick();
    // A mark where nothing changes: drawing it over would wipe it out.
    constexpr uint32_t Mark = 0x123456;
    H.Fli.Canvas().FillRect(45, 30, 48, 33, Mark);
    H.Clock.Advance(50);
    H.Tick();
    ASSERT_EQ(H.Fli.CurrentFrame(), 2);
    EXPECT_EQ(H.Screen(45, 30), Mark);
    EXPECT_EQ(H.Screen(2 * 3, 1 * 3), IndexColor(250));
    EXPECT_EQ(H.Screen(33 * 3 + 2, 20 * 3 + 2), IndexColor(250));
    EXPECT_EQ(H.Screen(29 * 3, 19 * 3), IndexColor(Pattern(29, 19)));
}

TEST(FliZoomedPaint, ADeltaFrameWithTrueAspectKeepsTheScreenExact)
{
    THarness H;
    const auto Wide = [](int X, int Y) { return uint8_t(X * 7 + Y * 3); };
    flic::Animation Animation = Picture(320, 200, Wide);
    const flic::Bytes First = Page(320, 200, Wide);
    const auto Later = [&](int X, int Y) { return X >= 100 && X < 140 && Y >= 33 && Y < 71 ? uint8_t(9) : Wide(X, Y); };
    Animation.Frames.push_back(FrameOf({flic::DeltaFlc(First, Page(320, 200, Later), 320, 200)}));
    Animation.Frames.push_back(FrameOf({}));
    H.Load(Animation);
    H.Fli.SetBounds(700, 500);
    H.Fli.SetCorrectAspect(true);
    H.Fli.SetZoom(2);
    std::vector<TArea> Drawn;
    H.Fli.OnScreenChanged = [&](const TArea& Area) { Drawn.push_back(Area); };
    H.Fli.Play();
    H.Tick();
    Drawn.clear();
    H.Clock.Advance(50);
    H.Tick();
    ASSERT_EQ(Drawn.size(), 1u);
    EXPECT_LT(Drawn[0].Bottom - Drawn[0].Top, 100);
    EXPECT_EQ(ScreenMismatch(H, {0, 0, 2, 320, 200, 480}, [&](int X, int Y) { return IndexColor(Later(X, Y)); }),
              "");
}

// The properties -----------------------------------------------------------------

TEST(FliZoomProperties, SettersCompareFirstKeepTheRangeAndRepaintAtOnce)
{
    THarness H;
    EXPECT_EQ(H.Fli.Zoom(), 1);
    EXPECT_FALSE(H.Fli.CorrectAspect());
    EXPECT_FALSE(H.Fli.ZoomToFit());
    const int Invalidated = H.Fli.InvalidateCount();
    H.Fli.SetZoom(1);
    H.Fli.SetCorrectAspect(false);
    H.Fli.SetZoomToFit(false);
    EXPECT_EQ(H.Fli.InvalidateCount(), Invalidated);

    H.Fli.SetZoom(4);
    EXPECT_EQ(H.Fli.InvalidateCount(), Invalidated + 1);
    H.Fli.SetZoom(40);
    EXPECT_EQ(H.Fli.Zoom(), TFliPlayerTimer::MaxZoom);
    H.Fli.SetZoom(0);
    EXPECT_EQ(H.Fli.Zoom(), 1);
    H.Fli.SetCorrectAspect(true);
    H.Fli.SetZoomToFit(true);
    EXPECT_EQ(H.Fli.InvalidateCount(), Invalidated + 5);
    EXPECT_EQ(H.Fli.Canvas().Brush.Style, TBrushStyle::bsSolid) << "the brush is the placement's business";
}

TEST(FliZoomProperties, AZoomChangedWhilePausedIsOnTheScreenAtTheNextRepaint)
{
    THarness H;
    H.Load(ChangingAnimation(IndexColor));
    H.Fli.SetBounds(120, 80);
    H.Fli.Play();
    H.Tick();
    H.Fli.Pause();
    H.Fli.SetZoom(2);
    H.Fli.Repaint();
    EXPECT_EQ(ScreenMismatch(H, {0, 0, 2, OddWidth, OddHeight, 46}, PatternPicture()), "");
    // A tick after the change draws the whole picture, not only what changed.
    H.Fli.SetZoom(3);
    H.Fli.Resume();
    H.Tick();
    ASSERT_EQ(H.Fli.CurrentFrame(), 2);
    const TPicture Frame2 = [](int X, int Y) { return IndexColor(WithBox(X, Y)); };
    const TShown Zoomed{0, 0, 3, OddWidth, OddHeight, 69};
    for (int Y = 0; Y < 69; ++Y)
        for (int X = 0; X < 111; ++X)
            ASSERT_EQ(H.Screen(X, Y), Expected(Zoomed, Frame2, X, Y)) << "at (" << X << ", " << Y << ")";
}

TEST(FliZoomProperties, ZoomToFitTakesTheLargestWholeZoomAndFollowsTheControl)
{
    THarness H;
    H.Load(Picture(OddWidth, OddHeight, Pattern));
    H.Fli.SetBounds(400, 300);
    H.Fli.SetFliPos(FliCentre);
    H.Fli.SetZoom(2);
    H.Fli.SetZoomToFit(true);
    ASSERT_TRUE(H.Fli.ShowFrame(1));
    H.Fli.Repaint();
    // 400 / 37 = 10 across, 300 / 23 = 13 down: 10, a 370 x 230 picture.
    EXPECT_EQ(ScreenMismatch(H, {15, 35, 10, OddWidth, OddHeight, 230}, PatternPicture()), "");
    H.Fli.SetBounds(100, 300);
    H.Fli.Repaint();
    EXPECT_EQ(H.Fli.DisplayScale().Zoom, 2);
    EXPECT_EQ(ScreenMismatch(H, {13, 127, 2, OddWidth, OddHeight, 46}, PatternPicture()), "");
}

TEST(FliZoomProperties, StretchOverridesTheZoomAndTheAspect)
{
    THarness H;
    H.Load(Picture(320, 200, Pattern));
    H.Fli.SetBounds(640, 100);
    H.Fli.SetZoom(3);
    H.Fli.SetCorrectAspect(true);
    H.Fli.SetStretch(true);
    ASSERT_TRUE(H.Fli.ShowFrame(1));
    H.Fli.Repaint();
    for (int Y = 0; Y < 100; ++Y)
        for (int X = 0; X < 640; ++X)
            ASSERT_EQ(H.Screen(X, Y), IndexColor(Pattern(X / 2, Y * 2))) << "at (" << X << ", " << Y << ")";
}

TEST(FliZoomProperties, TheDesignerOutlinesTheZoomedPictureToo)
{
    THarness H;
    H.Fli.SetBounds(800, 500);
    H.Fli.SetFliPos(FliCentre);
    H.Fli.SetDesigning(true);
    H.Fli.Repaint();
    EXPECT_EQ(H.Screen(80, 50), ParentColor) << "at its own size: only the control's outline";

    H.Fli.SetZoom(2);  // the surface of a new control is 320 x 200: 640 x 400
    H.Fli.Repaint();
    EXPECT_EQ(H.Screen(80, 50), 0x000000u) << "the outline's first dash";
    EXPECT_EQ(H.Screen(80 + 639, 50 + 10), 0x000000u);
    EXPECT_EQ(H.Screen(81, 51), ParentColor);
    EXPECT_EQ(H.Screen(0, 0), 0x000000u) << "the control's own outline";
}

TEST(FliZoomProperties, AutoSizeSizesTheControlToTheZoomedPicture)
{
    THarness H;
    H.Load(Picture(320, 200, Pattern));
    H.Fli.AutoSize = true;
    H.Fli.SetZoom(2);
    H.Fli.SetCorrectAspect(true);
    H.Fli.Play();
    EXPECT_EQ(H.Fli.Width(), 640);
    EXPECT_EQ(H.Fli.Height(), 480);
}

}  // namespace
