// What changed between two frames, by colour: the rectangle, the indices
// it needs, its runs, and its pixels with the unchanged ones transparent --
// which, painted over the frame before, must give the frame after exactly.

#include "ExportFrameColours.h"
#include "FrameChange.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include <random>
#include <string>

namespace {

// A frame from rows of characters; each character is its own index.
TExportFrame FrameOf(const std::vector<std::string>& Rows, const TExportPalette& Palette)
{
    TExportFrame Frame;
    Frame.Width = int32_t(Rows.front().size());
    Frame.Height = int32_t(Rows.size());
    for (const std::string& Row : Rows)
        Frame.Pixels.insert(Frame.Pixels.end(), Row.begin(), Row.end());
    Frame.Palette = Palette;
    return Frame;
}

TExportPalette Distinct()
{
    TExportPalette Palette;
    for (uint32_t I = 0; I < 256; ++I)
        Palette[I] = I * 0x010203u;
    return Palette;
}

// Before's colours with the rectangle's pixels painted over them in After's
// palette, skipping Transparent.
std::vector<uint32_t> PaintOver(const TExportFrame& Before, const TExportFrame& After, const TPixelRect& Rect,
                                const std::vector<uint8_t>& Pixels, std::optional<uint8_t> Transparent)
{
    std::vector<uint32_t> Screen = Colours(Before);
    size_t Next = 0;
    for (int32_t Y = Rect.Top; Y < Rect.Bottom; ++Y)
        for (int32_t X = Rect.Left; X < Rect.Right; ++X, ++Next)
            if (!Transparent || Pixels[Next] != *Transparent)
                Screen[size_t(Y) * size_t(Before.Width) + size_t(X)] = After.Palette[Pixels[Next]];
    return Screen;
}

struct TRectCase {
    const char* Name;
    std::vector<std::string> Before;
    std::vector<std::string> After;
    TPixelRect Rect;
    uint64_t Unchanged;
    uint64_t OpaqueRuns;       // runs along the rectangle's rows, as they are
    uint64_t TransparentRuns;  // and with the unchanged pixels transparent
};

TEST(FrameChange, FindsTheSmallestRectangleOfChangedColours)
{
    const TRectCase Cases[] = {
        {"nothing: one pixel at the top left", {"AAAAA", "AAAAA"}, {"AAAAA", "AAAAA"}, {0, 0, 1, 1}, 1, 1, 1},
        {"one pixel", {"AAAAA", "AAAAA", "AAAAA"}, {"AAAAA", "AAABA", "AAAAA"}, {3, 1, 4, 2}, 0, 1, 1},
        {"two corners", {"AAAAA", "AAAAA", "AAAAA"}, {"BAAAA", "AAAAA", "AAAAC"}, {0, 0, 5, 3}, 13, 5, 5},
        {"rows apart", {"ABCDEFG", "ABCDEFG", "ABCDEFG"}, {"ABXDEFG", "ABCDEFG", "ABCDEYG"}, {2, 0, 6, 3}, 10, 12, 5},
        {"a stayed pixel amid changed ones of its index", {"ABA", "BBB"}, {"BBB", "BBB"}, {0, 0, 3, 1}, 1, 1, 3},
        {"last column", {"AAAA", "AAAA"}, {"AAAA", "AAAZ"}, {3, 1, 4, 2}, 0, 1, 1},
    };
    for (const TRectCase& Case : Cases) {
        const TFrameChange Change = FindChange(FrameOf(Case.Before, Distinct()), FrameOf(Case.After, Distinct()));
        EXPECT_EQ(Change.Rect.Left, Case.Rect.Left) << Case.Name;
        EXPECT_EQ(Change.Rect.Top, Case.Rect.Top) << Case.Name;
        EXPECT_EQ(Change.Rect.Right, Case.Rect.Right) << Case.Name;
        EXPECT_EQ(Change.Rect.Bottom, Case.Rect.Bottom) << Case.Name;
        EXPECT_EQ(Change.Unchanged, Case.Unchanged) << Case.Name;
        EXPECT_EQ(Change.OpaqueRuns, Case.OpaqueRuns) << Case.Name;
        EXPECT_EQ(Change.TransparentRuns, Case.TransparentRuns) << Case.Name;
    }
}

TEST(FrameChange, ColoursDecideNotIndices)
{
    TExportPalette Twins = Distinct();
    Twins['B'] = Twins['A'];  // two indices of one colour
    const TExportFrame Before = FrameOf({"AAAA", "AAAA", "ACAA"}, Twins);
    // Another index of the same colour changes nothing.
    EXPECT_EQ(FindChange(Before, FrameOf({"AAAA", "ABBA", "ACAA"}, Twins)).Unchanged, 1u);
    // A new colour for C changes its pixel, with no index changed.
    TExportPalette Faded = Twins;
    Faded['C'] = 0x123456;
    const TFrameChange Change = FindChange(Before, FrameOf({"AAAA", "AAAA", "ACAA"}, Faded));
    EXPECT_EQ(Change.Rect.Left, 1);
    EXPECT_EQ(Change.Rect.Top, 2);
    EXPECT_EQ(Change.Rect.Width(), 1);
    EXPECT_EQ(Change.Rect.Height(), 1);
    EXPECT_TRUE(Change.UsedChanged['C']);
}

TEST(FrameChange, TheFreeIndexIsTheLowestNoChangedPixelUses)
{
    TExportFrame Before;
    Before.Width = 256;
    Before.Height = 1;
    Before.Pixels.assign(256, 0);
    Before.Palette = Distinct();
    TExportFrame After = Before;
    for (int I = 0; I < 256; ++I)
        After.Pixels[size_t(I)] = uint8_t(I);
    // Pixel 0 keeps index 0; every other index is a changed pixel's.
    EXPECT_EQ(FindChange(Before, After).FreeIndex(), std::optional<uint8_t>(0));
    After.Pixels[0] = 1;
    EXPECT_EQ(FindChange(Before, After).FreeIndex(), std::optional<uint8_t>(0));
    // Pixel 0 changes to index 0: every index is a changed pixel's.
    After.Pixels[0] = 0;
    Before.Pixels[0] = 5;
    EXPECT_EQ(FindChange(Before, After).FreeIndex(), std::nullopt);
}

// Random frames of odd sizes, with palette changes, scattered changes and
// changes to indices of the same colour: the rectangle painted over the
// frame before gives the frame after, opaque or with the free index
// transparent, and no changed pixel lies outside the rectangle.
TEST(FrameChange, PaintedOverTheFrameBeforeItGivesTheFrameAfter)
{
    std::mt19937 Random(17);
    for (int Round = 0; Round < 300; ++Round) {
        TExportFrame Before;
        Before.Width = 1 + int32_t(Random() % 37);
        Before.Height = 1 + int32_t(Random() % 23);
        const unsigned Indices = 1 + Random() % 256;
        for (auto& Colour : Before.Palette)
            Colour = Random() % 6 * 0x330000u;  // few distinct colours: many twins
        Before.Pixels.resize(size_t(Before.Width) * size_t(Before.Height));
        for (auto& Pixel : Before.Pixels)
            Pixel = uint8_t(Random() % Indices);
        TExportFrame After = Before;
        if (Random() % 3 == 0)
            After.Palette[Random() % 256] ^= 0x000F00;
        const unsigned Changes = Random() % 6;
        for (unsigned I = 0; I < Changes; ++I)
            After.Pixels[Random() % After.Pixels.size()] = uint8_t(Random() % 256);

        const TFrameChange Change = FindChange(Before, After);
        std::array<uint8_t, 256> Same;
        std::iota(Same.begin(), Same.end(), 0);
        std::vector<uint8_t> Pixels;
        RectPixels(Before, After, Change.Rect, Same, std::nullopt, Pixels);
        ASSERT_EQ(PaintOver(Before, After, Change.Rect, Pixels, std::nullopt), Colours(After)) << Round;
        if (const std::optional<uint8_t> Free = Change.FreeIndex()) {
            RectPixels(Before, After, Change.Rect, Same, Free, Pixels);
            ASSERT_EQ(PaintOver(Before, After, Change.Rect, Pixels, Free), Colours(After)) << Round;
            // Unchanged pixels whose index has an entry may be written
            // either way: any mix of the two gives the frame.
            const TIndexSet Writable = Change.UsedChanged;
            std::vector<uint8_t> Either;
            RectPixels(Before, After, Change.Rect, Same, Free, Pixels, &Writable, &Either);
            for (size_t I = 0; I < Pixels.size(); ++I)
                if (Either[I] && Random() % 2 == 0)
                    Pixels[I] = *Free;
            ASSERT_EQ(PaintOver(Before, After, Change.Rect, Pixels, Free), Colours(After)) << Round;
        }
        // Nothing outside the rectangle changed colour.
        const std::vector<uint32_t> Old = Colours(Before), New = Colours(After);
        for (int32_t Y = 0; Y < Before.Height; ++Y)
            for (int32_t X = 0; X < Before.Width; ++X) {
                const bool Inside = X >= Change.Rect.Left && X < Change.Rect.Right && Y >= Change.Rect.Top &&
                                    Y < Change.Rect.Bottom;
                const size_t At = size_t(Y) * size_t(Before.Width) + size_t(X);
                ASSERT_TRUE(Inside || Old[At] == New[At]) << Round << " at " << X << "," << Y;
            }
    }
}

}  // namespace
