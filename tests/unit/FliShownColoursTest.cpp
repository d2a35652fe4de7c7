// A shown frame is on the surface and on the screen in its own colours: the
// palette its chunks build goes to the surface with its pixels, when it is
// shown, however far ahead the page has been read -- in playback, while
// paused, after GotoFrame forwards, back and onto the frame read ahead, and
// after ShowFrame. A frame that brings no palette still paints only what
// changed. (The real files of the shared corpus: CorpusTest.)

#include "PaletteFade.h"
#include "PlayerHarness.h"

#include <gtest/gtest.h>

#include <string>

using namespace playertest;

namespace {

constexpr uint16_t Width = 24, Height = 12;
constexpr int Frames = 8;
constexpr uint32_t Interval = 50;

uint32_t Rgb(const RGBQUAD& Entry)
{
    return uint32_t(Entry.rgbRed) << 16 | uint32_t(Entry.rgbGreen) << 8 | Entry.rgbBlue;
}

// Whether the surface's colour table and pixels and the picture on the
// screen (at the control's top-left corner) are those of Frame.
testing::AssertionResult Shows(const TFliPlayerTimer& Fli, const flic::FadeFrame& Frame)
{
    const TDibSection& Surface = *Fli.Dib().Bitmap;
    for (int Index = 0; Index < 256; ++Index)
        if (Rgb(Surface.ColorTable[size_t(Index)]) != Frame.Colours[size_t(Index)])
            return testing::AssertionFailure() << "colour table entry " << Index;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            const uint8_t Index = Frame.Page[size_t(Y) * Width + X];
            if (Surface.PictureRow(Y)[X] != Index)
                return testing::AssertionFailure() << "surface pixel (" << X << ", " << Y << ")";
            if (GetPixelRgb(Fli.Screen(), X, Y) != Frame.Colours[Index])
                return testing::AssertionFailure() << "screen pixel (" << X << ", " << Y << ")";
        }
    return testing::AssertionSuccess();
}

class FliShownColours : public testing::Test {
protected:
    FliShownColours() { H.Load(Fade.File); }

    void ExpectShown(uint16_t FrameNo, const std::string& When)
    {
        ASSERT_GE(FrameNo, 1);
        ASSERT_LE(FrameNo, Frames);
        EXPECT_TRUE(Shows(H.Fli, Fade.Frames[FrameNo - 1u])) << When << ", frame " << FrameNo;
    }
    // Ticks, each showing the next frame.
    void Ticks(int Count)
    {
        for (int Tick = 0; Tick < Count; ++Tick) {
            H.Clock.Advance(Interval);
            H.Tick();
            ExpectShown(H.Fli.CurrentFrame(), "after a tick");
        }
    }

    const flic::Fade Fade = flic::PaletteFade(Width, Height, Frames, Interval);
    THarness H;
};

TEST_F(FliShownColours, EveryShownFrameHasItsOwnPaletteWhileItsSuccessorWaitsOnThePage)
{
    H.Fli.Play();
    Ticks(2 * Frames + 2);  // over the wrap to frame 1, twice

    H.Fli.Pause();
    const uint16_t Paused = H.Fli.CurrentFrame();
    ASSERT_TRUE(Fade.Frames[Paused].NewPalette) << "the next frame, read ahead, brings a palette";
    H.Tick();
    H.Fli.Repaint();  // an exposure, or a copy of the paused frame
    ExpectShown(Paused, "paused and repainted");

    // Onto the frame read ahead, forwards, back, to the first and the last.
    for (const uint16_t FrameNo : {uint16_t(Paused + 1), uint16_t(Paused + 3), uint16_t(2), uint16_t(1),
                                   uint16_t(Frames), uint16_t(4)}) {
        ASSERT_TRUE(H.Fli.GotoFrame(FrameNo));
        ExpectShown(FrameNo, "after GotoFrame");
    }
    H.Fli.Resume();
    Ticks(3);

    H.Fli.Stop();
    for (const uint16_t FrameNo : {uint16_t(6), uint16_t(3), uint16_t(1)}) {
        ASSERT_TRUE(H.Fli.ShowFrame(FrameNo));
        ExpectShown(FrameNo, "after ShowFrame");
    }
}

TEST_F(FliShownColours, OnlyAFrameThatBringsAPaletteRepaintsTheWholePicture)
{
    TArea Drawn;
    H.Fli.OnScreenChanged = [&Drawn](const TArea& Area) { Drawn.Include(Area); };
    H.Fli.Play();
    H.Tick();  // frame 1: the first paint draws all of it
    for (int FrameNo = 2; FrameNo <= Frames; ++FrameNo) {
        Drawn = {};
        H.Clock.Advance(Interval);
        H.Tick();
        ASSERT_EQ(H.Fli.CurrentFrame(), FrameNo);
        const bool All = Drawn.Left == 0 && Drawn.Top == 0 && Drawn.Right == Width && Drawn.Bottom == Height;
        EXPECT_EQ(All, Fade.Frames[size_t(FrameNo - 1)].NewPalette) << "frame " << FrameNo;
        EXPECT_FALSE(Drawn.Empty()) << "frame " << FrameNo;
    }
}

}  // namespace
