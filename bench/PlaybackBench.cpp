// What playback costs on the user-interface thread: a timer tick with no
// frame due (the common case at a 1 ms interval), and a frame shown, which
// moves the page into the surface and paints the surface onto the screen
// under the control.

#include "FliPlayerTimer.h"
#include "FlicWriter.h"
#include "TestDoubles.h"

#include <benchmark/benchmark.h>

namespace {

// Frame 1 sets the palette; every frame replaces the whole page with one of
// two pictures in turn (FLI_COPY), so that a shown frame changes every pixel
// and costs a copy into the page, its transfer and a paint of the whole
// surface: the most a frame can cost on this thread.
flic::Bytes Animation(uint16_t Width, uint16_t Height)
{
    flic::Bytes Rgb(768), Even(size_t(Width) * Height), Odd(Even.size());
    for (size_t I = 0; I < Rgb.size(); ++I)
        Rgb[I] = uint8_t(I * 7);
    for (size_t I = 0; I < Even.size(); ++I) {
        Even[I] = uint8_t(I % 251);
        Odd[I] = uint8_t(I % 239 + 1);
    }
    flic::Animation Result{0xAF12, Width, Height, 40, {}, {}};
    Result.Frames.resize(1000);
    for (size_t FrameNo = 0; FrameNo < Result.Frames.size(); ++FrameNo)
        Result.Frames[FrameNo].Chunks = {flic::Copy(FrameNo % 2 ? Odd : Even)};
    Result.Frames[0].Chunks.insert(Result.Frames[0].Chunks.begin(), flic::FullPalette256(Rgb));
    return flic::Build(Result);
}

// A player on a hand-moved clock that has shown frame 1, in a control of
// the given size.
struct TPlaying {
    TPlaying(uint16_t Width, uint16_t Height, int32_t ControlWidth, int32_t ControlHeight, bool Stretch,
             int32_t Zoom = 1)
    {
        Files.Add("bench.flc", Animation(Width, Height));
        Fli.SetBounds(ControlWidth, ControlHeight);
        Fli.SetStretch(Stretch);
        Fli.SetZoom(Zoom);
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

// Arguments: picture width and height, control width and height, stretched,
// zoom.
void BM_FrameShown(benchmark::State& State)
{
    TPlaying Player(uint16_t(State.range(0)), uint16_t(State.range(1)), int32_t(State.range(2)),
                    int32_t(State.range(3)), State.range(4) != 0, int32_t(State.range(5)));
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
    ->ArgNames({"w", "h", "cw", "ch", "stretch", "zoom"})
    ->Args({320, 200, 320, 200, 0, 1})
    ->Args({640, 480, 640, 480, 0, 1})
    ->Args({320, 200, 640, 400, 1, 1})
    ->Args({320, 200, 1280, 800, 0, 4});

}  // namespace

BENCHMARK_MAIN();
