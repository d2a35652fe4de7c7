// Which pixel of the picture a point of the control shows: for every point
// of the control, under each placement, zoom, true aspect, the fit and
// stretch, the pixel named is the one the screen shows there, and outside
// the picture none is named.

#include "PlayerHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

using namespace playertest;

namespace {

// Neighbouring pixels, rows and columns all differ: a mapping one pixel off
// names a pixel of another colour than the screen shows.
uint8_t Pattern(int X, int Y)
{
    return uint8_t(5 * X + 11 * Y + 1);
}

struct TPixelAtCase {
    const char* Name;
    uint16_t PictureWidth, PictureHeight;
    int32_t Width, Height;  // of the control
    TFliPos Pos;
    int32_t Zoom;
    bool CorrectAspect, ZoomToFit, Stretch;
};
void PrintTo(const TPixelAtCase& Case, std::ostream* Out) { *Out << Case.Name; }

class FliPixelAt : public ::testing::TestWithParam<TPixelAtCase> {};

// The first point where the pixel named and the screen disagree.
std::string Disagreement(const THarness& H)
{
    char Text[128] = "";
    for (int Y = 0; Y < H.Fli.Height(); ++Y)
        for (int X = 0; X < H.Fli.Width(); ++X) {
            const std::optional<TShownPixel> Pixel = H.Fli.PixelAt(X, Y);
            const uint32_t Seen = H.Screen(X, Y);
            if (!Pixel && Seen == H.Fli.ParentColor)
                continue;
            if (Pixel && Pixel->Index == Pattern(Pixel->X, Pixel->Y) && Pixel->Rgb == IndexColor(Pixel->Index) &&
                Seen == Pixel->Rgb)
                continue;
            std::snprintf(Text, sizeof Text, "(%d, %d) shows %06X but names %s pixel (%d, %d) of index %d", X, Y, Seen,
                          Pixel ? "the" : "no", Pixel ? Pixel->X : -1, Pixel ? Pixel->Y : -1,
                          Pixel ? Pixel->Index : -1);
            return Text;
        }
    return "";
}

TEST_P(FliPixelAt, NamesThePixelTheScreenShows)
{
    const TPixelAtCase& Case = GetParam();
    THarness H;
    H.Load(Picture(Case.PictureWidth, Case.PictureHeight, Pattern));
    H.Fli.SetBounds(Case.Width, Case.Height);
    H.Fli.SetFliPos(Case.Pos);
    H.Fli.SetZoom(Case.Zoom);
    H.Fli.SetCorrectAspect(Case.CorrectAspect);
    H.Fli.SetZoomToFit(Case.ZoomToFit);
    H.Fli.SetStretch(Case.Stretch);
    EXPECT_FALSE(H.Fli.PixelAt(0, 0)) << "no frame shown yet";
    ASSERT_TRUE(H.Fli.ShowFrame(1));
    H.Fli.Repaint();
    EXPECT_EQ(Disagreement(H), "");
    for (const auto& [X, Y] : {std::pair{-1, 0}, {0, -1}, {Case.Width, 0}, {0, Case.Height}})
        EXPECT_FALSE(H.Fli.PixelAt(X, Y)) << "outside the control: " << X << ", " << Y;
}

const TPixelAtCase PixelAtCases[] = {
    {"OwnSizeLeft", 37, 23, 60, 40, FliLeft, 1, false, false, false},
    {"CentreAt3", 37, 23, 200, 100, FliCentre, 3, false, false, false},
    {"RightAt2", 37, 23, 120, 60, FliRight, 2, false, false, false},
    {"CentreCutAt3", 37, 23, 101, 50, FliCentre, 3, false, false, false},
    {"TrueAspectAt2", 320, 200, 700, 500, FliCentre, 2, true, false, false},
    {"TrueAspectOwnZoom", 320, 200, 330, 250, FliRight, 1, true, false, false},
    {"FitCentre", 37, 23, 400, 300, FliCentre, 2, false, true, false},
    {"StretchedWide", 320, 200, 640, 100, FliLeft, 3, true, false, true},
    {"StretchedOddly", 37, 23, 101, 61, FliCentre, 1, false, false, true},
    {"StretchedSmaller", 37, 23, 20, 15, FliLeft, 1, false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, FliPixelAt, ::testing::ValuesIn(PixelAtCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FliPixelAtHidden, AHiddenPictureNamesNoPixel)
{
    THarness H;
    H.Load(Picture(37, 23, Pattern));
    H.Fli.SetBounds(60, 40);
    ASSERT_TRUE(H.Fli.ShowFrame(1));
    ASSERT_TRUE(H.Fli.PixelAt(3, 2));
    H.Fli.SetVisible(false);
    EXPECT_FALSE(H.Fli.PixelAt(3, 2));
}

}  // namespace
