// The player on files of 16-bit pixels: each frame's page is FFmpeg's, the
// surface and the zoomed screen show its colours (each component widened
// to 8 bits by repeating its top bits), the pixel readout names them with
// no index, and a seek from the index's snapshot gives the page that
// reading in order gives.

#include "HiColourSamples.h"
#include "PlayerHarness.h"

#include <gtest/gtest.h>

using namespace playertest;

namespace {

uint32_t WordAt(const uint8_t* Page, uint16_t Width, int X, int Y)
{
    const uint8_t* Pixel = Page + 2 * (size_t(Y) * Width + size_t(X));
    return Pixel[0] | uint32_t(Pixel[1]) << 8;
}

// 0xRRGGBB of a 5-5-5 or 5-6-5 word.
uint32_t ColourOf(uint32_t Word, bool Green6)
{
    const uint32_t Red = Green6 ? Word >> 11 & 31 : Word >> 10 & 31;
    const uint32_t Green = Green6 ? (Word >> 5 & 63) << 2 | (Word >> 9 & 3) : (Word >> 5 & 31) << 3 | (Word >> 7 & 7);
    const uint32_t Blue = Word & 31;
    return ((Red << 3 | Red >> 2) << 16) | (Green << 8) | (Blue << 3 | Blue >> 2);
}

// The first pixel whose surface, screen (at zoom 2) or readout colour is
// not the page's.
std::string Disagreement(const THarness& H, bool Green6)
{
    const uint16_t Width = uint16_t(H.Fli.Dib().PictureWidth());
    for (int Y = 0; Y < H.Fli.Dib().PictureHeight(); ++Y)
        for (int X = 0; X < Width; ++X) {
            const uint32_t Expected = ColourOf(WordAt(H.Fli.Page(), Width, X, Y), Green6);
            const std::optional<TShownPixel> Pixel = H.Fli.PixelAt(2 * X + 1, 2 * Y + 1);
            const TShownPixel Named{X, Y, 0, Expected, false};
            if (GetPixelRgb(*H.Fli.Dib().Bitmap, X, Y) != Expected || H.Screen(2 * X, 2 * Y) != Expected ||
                !Pixel || *Pixel != Named)
                return "pixel " + std::to_string(X) + ", " + std::to_string(Y);
        }
    return "";
}

class FliHiColourPlayer : public ::testing::TestWithParam<HiColourSample> {};

TEST_P(FliHiColourPlayer, ShowsFfmpegsFramesInTheirColours)
{
    const HiColourSample& Sample = GetParam();
    THarness H;
    H.Load(Sample.Animation());
    H.Fli.SetBounds(2 * Sample.Width, 2 * Sample.Height);
    H.Fli.SetZoom(2);
    H.Fli.Play();
    H.Fli.Pause();
    for (uint16_t FrameNo = 1; FrameNo <= Sample.Frames.size(); ++FrameNo) {
        ASSERT_TRUE(H.Fli.GotoFrame(FrameNo));
        ASSERT_EQ(H.Fli.PixelBytes(), 2u);
        ASSERT_EQ(H.Fli.Dib().Bitmap->BitCount, 16);
        H.Fli.Repaint();
        EXPECT_EQ(FrameHash(H.Fli.Page(), 2 * size_t(Sample.Width) * Sample.Height), Sample.Frames[FrameNo - 1])
            << "frame " << FrameNo;
        EXPECT_EQ(Disagreement(H, Sample.Green6()), "") << "frame " << FrameNo;
        EXPECT_TRUE(H.Fli.FrameFindings().empty()) << "frame " << FrameNo;
    }
}

TEST_P(FliHiColourPlayer, SeeksFromSnapshotsToTheFramesReadInOrder)
{
    const HiColourSample& Sample = GetParam();
    const int Frames = 80;
    THarness H;
    H.Load(Sample.Animation(Frames));
    const size_t PageBytes = 2 * size_t(Sample.Width) * Sample.Height;
    std::vector<std::string> InOrder;
    H.Fli.Play();
    H.Fli.Pause();
    for (uint16_t FrameNo = 1; FrameNo <= Frames; ++FrameNo) {
        ASSERT_TRUE(H.Fli.GotoFrame(FrameNo));
        InOrder.push_back(FrameHash(H.Fli.Page(), PageBytes));
    }
    // No palette to wait for: the whole page set makes the pass usable.
    EXPECT_GT(H.Fli.SeekIndex().Count(), 0u);
    for (const uint16_t FrameNo : {uint16_t(70), uint16_t(40), uint16_t(75)}) {
        ASSERT_TRUE(H.Fli.GotoFrame(FrameNo));
        EXPECT_EQ(FrameHash(H.Fli.Page(), PageBytes), InOrder[FrameNo - 1]) << "frame " << FrameNo;
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, FliHiColourPlayer, ::testing::ValuesIn(HiColourSamples),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
