// What playback costs on the user-interface thread: a timer tick with no
// frame due (the common case at a 1 ms interval), and a frame shown, which
// moves the page into the surface and paints the surface onto the screen
// under the control.

#include "FliPlayerTimer.h"
#include "FlicWriter.h"
#include "TestDoubles.h"

#include <benchmark/benchmark.h>

namespace {

// Frame 1 fills the page and sets the palette; the frames after it carry no
// chunks, so that reading them costs a 16-byte header and a shown frame
// costs its transfer and paint.
flic::Bytes Animation(uint16_t Width, uint16_t Height)
{
    flic::Bytes Rgb(768), Page(size_t(Width) * Height);
    for (size_t I = 0; I < Rgb.size(); ++I)
        Rgb[I] = uint8_t(I * 7);
    for (size_t I = 0; I < Page.size(); ++I)
        Page[I] = uint8_t(I % 251);
    flic::Animation Result{0xAF12, Width, Height, 40, {}, {}};
    Result.Frames.resize(1000);
    Result.Frames[0].Chunks = {flic::FullPalette256(Rgb), flic::Copy(Page)};
    return flic::Build(Result);
}

// A player on a hand-moved clock that has shown frame 1, in a control of
// the given size.
struct TPlaying {
    TPlaying(uint16_t Width, uint16_t Height, int32_t ControlWidth, int32_t ControlHeight, bool Stretch)
    {
        Files.Add("bench.flc", Animation(Width, Height));
        Fli.SetBounds(ControlWidth, ControlHeight);
        Fli.SetStretch(Stretch);
        Fli.SetFileName("bench.flc");
        Fli.Play();
        Fli.Timer().Tick();
    }
    TManualClock Clock;
    TScopedMemoryFiles Files;
    TFliPlayerTimer Fli;
};

void BM_TickNoFrameDue(benchmark::State& State)
{
    TPlaying Player(320, 200, 320, 200, false);
    for (auto _ : State)
        Player.Fli.Timer().Tick();
    if (Player.Fli.CurrentFrame() != 1)
        State.SkipWithError("a frame was shown");
}
BENCHMARK(BM_TickNoFrameDue);

// Arguments: picture width and height, control width and height, stretched.
void BM_FrameShown(benchmark::State& State)
{
    TPlaying Player(uint16_t(State.range(0)), uint16_t(State.range(1)), int32_t(State.range(2)),
                    int32_t(State.range(3)), State.range(4) != 0);
    int64_t Shown = 0;
    Player.Fli.OnFliNextFrame = [&Shown](TFliPlayerTimer&, uint16_t) { ++Shown; };
    for (auto _ : State) {
        Player.Clock.Advance(40);
        Player.Fli.Timer().Tick();
    }
    if (Shown != int64_t(State.iterations()))
        State.SkipWithError("not every tick showed a frame");
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FrameShown)
    ->ArgNames({"w", "h", "cw", "ch", "stretch"})
    ->Args({320, 200, 320, 200, 0})
    ->Args({640, 480, 640, 480, 0})
    ->Args({320, 200, 640, 400, 1});

}  // namespace

BENCHMARK_MAIN();
