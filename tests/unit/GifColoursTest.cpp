// The colour tables of the GIF writer: a global table of the first frame's
// colours, the most used first, found again by colour when a palette moves
// them; a table of its own for an image whose colours it lacks; code sizes
// from the highest index an image uses.

#include "GifColours.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF, Grey = 0x808080;

TIndexSet Indices(std::initializer_list<int> List)
{
    TIndexSet Set;
    for (const int Index : List)
        Set[size_t(Index)] = true;
    return Set;
}

// A frame of 8 pixels: index 5 (green) five times, 9 (red) twice, 20 (also
// green) once; the palette has blue and white besides, black elsewhere.
TExportFrame First()
{
    TExportFrame Frame;
    Frame.Width = 8;
    Frame.Height = 1;
    Frame.Pixels = {5, 5, 9, 5, 20, 5, 9, 5};
    Frame.Palette[5] = Green;
    Frame.Palette[9] = Red;
    Frame.Palette[20] = Green;
    Frame.Palette[30] = Blue;
    Frame.Palette[31] = White;
    return Frame;
}

TEST(GifColours, TheGlobalTableHoldsThePicturesColoursMostUsedFirstAndFillsUpWithThePalettes)
{
    TGifColours Colours;
    Colours.Start(First());
    EXPECT_EQ(Colours.GlobalSize(), 4);
    EXPECT_EQ(Colours.Global()[0], Green);
    EXPECT_EQ(Colours.Global()[1], Red);
    // The entries left: colours of the palette the picture does not show.
    EXPECT_NE(Colours.Global()[2], Green);
    EXPECT_NE(Colours.Global()[3], Red);
    EXPECT_NE(Colours.Global()[2], Colours.Global()[3]);
}

TEST(GifColours, AColourMovedToAnotherIndexIsFoundInTheGlobalTable)
{
    TGifColours Colours;
    Colours.Start(First());
    TExportPalette Cycled{};
    Cycled[100] = Red;
    Cycled[101] = Green;
    TImageColours Image;
    ASSERT_TRUE(Colours.InGlobal(Cycled, Indices({100, 101}), false, Image));
    EXPECT_FALSE(Image.Own);
    EXPECT_EQ(Image.Map[100], 1);
    EXPECT_EQ(Image.Map[101], 0);
    EXPECT_EQ(Image.CodeBits, 2);
    // Transparent: the lowest entry the image leaves free.
    ASSERT_TRUE(Colours.InGlobal(Cycled, Indices({100}), true, Image));
    EXPECT_EQ(Image.Transparent, std::optional<uint8_t>(0));
}

TEST(GifColours, AnImageWithAColourTheGlobalTableLacksHasATableOfJustItsColours)
{
    TGifColours Colours;
    Colours.Start(First());
    TExportPalette Palette{};
    Palette[3] = Grey;
    Palette[4] = Red;
    Palette[7] = Grey;  // the same colour: one entry
    TImageColours Image;
    EXPECT_FALSE(Colours.InGlobal(Palette, Indices({3, 4, 7}), false, Image));
    ASSERT_TRUE(TGifColours::InOwn(Palette, Indices({3, 4, 7}), true, Image));
    EXPECT_TRUE(Image.Own);
    EXPECT_EQ(Image.CodeBits, 2);
    EXPECT_EQ(Image.Table[Image.Map[3]], Grey);
    EXPECT_EQ(Image.Table[Image.Map[4]], Red);
    EXPECT_EQ(Image.Map[7], Image.Map[3]);
    EXPECT_EQ(Image.Transparent, std::optional<uint8_t>(2));
}

TEST(GifColours, NoTransparentIndexWhenTheChangedPixelsTakeEveryEntry)
{
    TExportFrame Full;
    Full.Width = 256;
    Full.Height = 1;
    TIndexSet All;
    for (int Index = 0; Index < 256; ++Index) {
        Full.Pixels.push_back(uint8_t(Index));
        Full.Palette[size_t(Index)] = uint32_t(Index) * 0x010101;
        All[size_t(Index)] = true;
    }
    TGifColours Colours;
    Colours.Start(Full);
    TImageColours Image;
    EXPECT_TRUE(Colours.InGlobal(Full.Palette, All, false, Image));
    EXPECT_EQ(Image.CodeBits, 8);
    EXPECT_FALSE(Colours.InGlobal(Full.Palette, All, true, Image));
    EXPECT_FALSE(TGifColours::InOwn(Full.Palette, All, true, Image));
}

}  // namespace
