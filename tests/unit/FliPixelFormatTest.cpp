// Which files the player shows, and in which pixels: the magic and depth
// decide, the header check and the player refuse the same ones, and what
// they refuse they refuse before anything is decoded.

#include "FliDamage.h"
#include "FliFrameCursor.h"
#include "PlayerHarness.h"
#include "Stream.h"

#include <gtest/gtest.h>

using namespace playertest;

namespace {

// Each row pairs a magic and a depth with the format expected of them, and one test puts that row
// to three places in turn: the lookup function, the header check on the built file's bytes, and
// the player loading the same animation. A refused row ends at the exception, and an accepted one
// goes on to the surface the player made.
struct PixelFormatCase {
    uint16_t Magic;
    uint16_t Depth;
    TFliPixelFormat Format;
};

std::ostream& operator<<(std::ostream& Out, const PixelFormatCase& Case)
{
    // std::hex stays set on the stream, so std::dec must come before the depth, or 16 would print
    // as 10.
    return Out << std::hex << "magic " << Case.Magic << std::dec << ", depth " << Case.Depth;
}

class FliPixelFormat : public ::testing::TestWithParam<PixelFormatCase> {};

TEST_P(FliPixelFormat, HeaderCheckAndPlayerAgree)
{
    const PixelFormatCase& Case = GetParam();
    EXPECT_EQ(PixelFormatFor(Case.Magic, Case.Depth), Case.Format);

    flic::Animation Animation = SolidFrames(1, 50, Case.Magic);
    Animation.Depth = Case.Depth;
    const flic::Bytes File = flic::Build(Animation);
    TMemoryStream Stream(File);
    uint8_t Bytes[FliHeaderSize];
    EXPECT_EQ(ReadFileHeader(Stream, Bytes),
              Case.Format == TFliPixelFormat::Unknown ? TFliFileCheck::UnknownPixels : TFliFileCheck::Flic);

    THarness H;
    H.Load(Animation);
    // A refused file has no shown frame, so the return keeps the surface checks below to accepted
    // formats.
    if (Case.Format == TFliPixelFormat::Unknown) {
        EXPECT_THROW(H.Fli.ShowFrame(1), EFliPixelFormat);
        EXPECT_FALSE(H.Fli.HaveFrame());
        return;
    }
    EXPECT_TRUE(H.Fli.ShowFrame(1));
    EXPECT_EQ(H.Fli.Dib().Bitmap->BitCount, Case.Format == TFliPixelFormat::Indexed ? 8 : 16);
    // BitCount is 16 for both hi-colour formats, so only Green6 tells them apart: FlcMagic at
    // depth 16 expects false, FlcHiColourMagic at 16 expects true.
    EXPECT_EQ(H.Fli.Dib().Bitmap->Green6, Case.Format == TFliPixelFormat::Rgb565);
}

const PixelFormatCase PixelFormatCases[] = {
    {FliMagic, 8, TFliPixelFormat::Indexed},
    {FliMagic, 255, TFliPixelFormat::Indexed},  // old writers
    {FlcMagic, 0, TFliPixelFormat::Indexed},
    {FlcMagic, 8, TFliPixelFormat::Indexed},
    {FlcMagic, 15, TFliPixelFormat::Rgb555},
    {FlcMagic, 16, TFliPixelFormat::Rgb555},
    {FlcMagic, 24, TFliPixelFormat::Unknown},
    {FlcMagic, 1, TFliPixelFormat::Unknown},
    {FlcHiColourMagic, 15, TFliPixelFormat::Rgb555},
    {FlcHiColourMagic, 16, TFliPixelFormat::Rgb565},
    {FlcHiColourMagic, 24, TFliPixelFormat::Unknown},
    {FlcHiColourMagic, 8, TFliPixelFormat::Unknown},
};

INSTANTIATE_TEST_SUITE_P(Table, FliPixelFormat, ::testing::ValuesIn(PixelFormatCases));

}  // namespace
