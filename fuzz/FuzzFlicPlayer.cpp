// libFuzzer target: arbitrary bytes as an animation file, through the whole
// player component. It opens the file, reads every frame with GotoFrame,
// wraps back to frame 1, jumps around, and plays on through timer ticks to
// the end of the animation. Errors are expected; crashes, hangs, leaks and
// undefined behaviour are what the sanitizers look for.

#include "Exceptions.h"
#include "FileSystem.h"
#include "FliPlayerTimer.h"
#include "TickCount.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Large pictures make iterations slow without finding more: their pages
// are only larger, not decoded differently. For the same reason the control
// is small, so painting a frame costs little.
constexpr uint32_t MaxPixels = 1u << 16;
constexpr int32_t ControlSize = 16;
// Bounds the work per input: a header may promise 65535 frames.
constexpr uint32_t MaxFramesWalked = 300;
constexpr int Ticks = 64;

const char* const FileName = "fuzz.flc";

uint32_t FakeNow = 0;

void Exercise(TFliPlayerTimer& Player)
{
    Player.SetFileName(FileName);
    Player.Play();
    Player.Pause();
    const uint32_t Frames = std::min<uint32_t>(Player.Header().Frames, MaxFramesWalked);
    for (uint32_t FrameNo = 1; FrameNo <= Frames && Player.State() != FliStopped; ++FrameNo)
        Player.GotoFrame(static_cast<uint16_t>(FrameNo));
    // Back to the start, past the end, and a jump backwards.
    for (uint16_t FrameNo : {uint16_t(1), uint16_t(0), uint16_t(Frames), uint16_t(Frames / 2 + 1)})
        if (Player.State() != FliStopped)
            Player.GotoFrame(FrameNo);
    // Playback through the timer, on a clock that moves a frame per tick,
    // once with Loop and then without it until the end.
    Player.Resume();
    for (int Tick = 0; Tick < Ticks && Player.State() != FliStopped; ++Tick) {
        if (Tick == Ticks / 2)
            Player.Loop = false;
        FakeNow += 1000;
        Player.Timer().Tick();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static TMemoryFileSystem Files;
    static const bool Installed = [] {
        SetFileSystem(&Files);
        SetTickSource([] { return FakeNow; });
        return true;
    }();
    (void)Installed;

    if (Size >= 12) {
        const uint32_t Width = Data[8] | Data[9] << 8;
        const uint32_t Height = Data[10] | Data[11] << 8;
        if (Width * Height > MaxPixels)
            return -1;  // not worth adding to the corpus
    }
    Files.Add(FileName, std::vector<uint8_t>(Data, Data + Size));
    TFliPlayerTimer Player;
    Player.SetBounds(ControlSize, ControlSize);
    try {
        Exercise(Player);
    } catch (const Exception&) {
        // Bad data ends in the platform's errors; the player must be stopped
        // and hold nothing then.
        if (Player.State() != FliStopped || Player.HasStream())
            __builtin_trap();
    }
    return 0;
}
