// The LZW data of an image whose unchanged pixels may be written either in
// their colour or as transparent: read back by giflib, each pixel shows its
// colour or, where it may, is transparent; and the data is never longer
// than the form that writes each run of such pixels whole, coded as it is.

#include "GifEncoder.h"
#include "GifReader.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

constexpr uint8_t Transparent = 255;

struct TEitherImage {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Pixels;
    std::vector<uint8_t> Either;  // 1: may be written as Transparent
};

TExportPalette Colours()
{
    TExportPalette Palette;
    for (uint32_t I = 0; I < 256; ++I)
        Palette[I] = (I * 0x9E3779u) & 0xFFFFFF;
    return Palette;
}

// The GIF of one image; its size, and its screen as giflib reads it.
size_t WriteAndRead(const std::string& FileName, const TEitherImage& Image, bool WithEither,
                    std::vector<uint32_t>& Screen)
{
    const TExportPalette Palette = Colours();
    TGifEncoder Encoder;
    Encoder.PutScreen(Image.Width, Image.Height, Palette, 256);
    TGifImage Coded;
    Coded.Rect = {0, 0, Image.Width, Image.Height};
    Coded.Pixels = &Image.Pixels;
    Coded.Either = WithEither ? &Image.Either : nullptr;
    Coded.Transparent = Transparent;
    Encoder.PutImage(Coded);
    Encoder.Close();
    {
        std::FILE* File = std::fopen(FileName.c_str(), "wb");
        EXPECT_NE(File, nullptr);
        std::fwrite(Encoder.Bytes().data(), 1, Encoder.Bytes().size(), File);
        std::fclose(File);
    }
    const TGifPicture Gif = ReadGif(FileName);
    EXPECT_EQ(Gif.Screens.size(), 1u);
    Screen = Gif.Screens.empty() ? std::vector<uint32_t>{} : Gif.Screens[0];
    return Encoder.Bytes().size();
}

// Each run of pixels that may go either way, whole: in its colour where it
// has one and is shorter than 8 pixels, transparent otherwise.
TEitherImage RunsWhole(const TEitherImage& Image)
{
    TEitherImage Whole = Image;
    Whole.Either.assign(Image.Either.size(), 0);
    for (size_t At = 0; At < Image.Pixels.size();) {
        size_t End = At;
        while (End < Image.Pixels.size() && Image.Either[End])
            ++End;
        if (End == At) {
            ++At;
            continue;
        }
        if (End - At >= 8 ||
            !std::all_of(Image.Pixels.begin() + std::ptrdiff_t(At), Image.Pixels.begin() + std::ptrdiff_t(End),
                         [&](uint8_t Pixel) { return Pixel == Image.Pixels[At]; }))
            std::fill(Whole.Pixels.begin() + std::ptrdiff_t(At), Whole.Pixels.begin() + std::ptrdiff_t(End),
                      Transparent);
        At = End;
    }
    return Whole;
}

// Bands of 3 to 7 pixels of one colour that moved on by a pixel: each
// band's first pixel changed, the rest of it did not (a palette cycle).
TEitherImage MovedBands()
{
    TEitherImage Image{320, 60, {}, {}};
    std::mt19937 Random(5);
    for (int32_t Y = 0; Y < Image.Height; ++Y)
        for (int32_t X = 0; X < Image.Width;) {
            const int32_t Band = 3 + int32_t(Random() % 5);
            const auto Colour = uint8_t(Random() % 64);
            for (int32_t I = 0; I < Band && X < Image.Width; ++I, ++X) {
                Image.Pixels.push_back(Colour);
                Image.Either.push_back(I > 0 ? 1 : 0);
            }
        }
    return Image;
}

// Large unchanged stretches of noise and of one colour, a few changed
// pixels among them.
TEitherImage StillMostly()
{
    TEitherImage Image{300, 70, {}, {}};
    std::mt19937 Random(9);
    for (int32_t I = 0; I < Image.Width * Image.Height; ++I) {
        const bool Plain = (I / Image.Width) % 3 == 0;
        Image.Pixels.push_back(Plain ? uint8_t(7) : uint8_t(Random() % 40));
        Image.Either.push_back(Random() % 50 != 0 ? 1 : 0);
    }
    return Image;
}

TEitherImage Noise()
{
    TEitherImage Image{97, 13, {}, {}};
    std::mt19937 Random(3);
    for (int32_t I = 0; I < Image.Width * Image.Height; ++I) {
        Image.Pixels.push_back(uint8_t(Random() % 200));
        Image.Either.push_back(uint8_t(Random() % 2));
    }
    return Image;
}

}  // namespace

TEST(GifLzw, EveryPixelReadsBackAndTheDataIsNoLongerThanRunsWrittenWhole)
{
    TScratchFolder Scratch;
    const TExportPalette Palette = Colours();
    const struct {
        const char* Name;
        TEitherImage Image;
    } Cases[] = {{"moved bands", MovedBands()}, {"still mostly", StillMostly()}, {"noise", Noise()}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TEitherImage& Image = Case.Image;
        std::vector<uint32_t> Screen;
        const size_t Size = WriteAndRead(Scratch.File("either.gif"), Image, true, Screen);
        ASSERT_EQ(Screen.size(), Image.Pixels.size());
        for (size_t I = 0; I < Screen.size(); ++I) {
            const bool Shown = Screen[I] == Palette[Image.Pixels[I]];
            const bool Left = Image.Either[I] && Screen[I] == TGifPicture::NotCovered;
            ASSERT_TRUE(Shown || Left) << "pixel " << I;
        }
        std::vector<uint32_t> WholeScreen;
        const size_t WholeSize = WriteAndRead(Scratch.File("whole.gif"), RunsWhole(Image), false, WholeScreen);
        EXPECT_LE(Size, WholeSize);
    }
}
