#pragma once
// The delay of each frame of a GIF, in hundredths of a second, from the
// speed of an FLI (1/70 s) or FLC (ms) header. Each delay is what keeps the
// running total at the animation's true time rounded to the nearest
// hundredth, so the GIF never drifts more than 5 ms from the original at
// any frame: a speed of 5 jiffies (71.43 ms) gives 7, 7, 7, 8, 7, 7, 8, ...
// Browsers play a delay below 2 hundredths as a much longer one (a tenth),
// so a frame time shorter than 2 hundredths is written as 2 at every frame
// and the GIF plays slower than the animation, by Slowdown(); Exact keeps
// such frame times to the running total (1, 2, 1, 2, ... for 1/70 s) for
// viewers that honour them. A speed of 0 or less (as fast as possible)
// gives 2 hundredths at every frame.

#include <cstdint>

class TGifDelays {
public:
    enum class TRule { Honoured, Exact };

    TGifDelays(uint16_t Magic, int16_t Speed, TRule Rule = TRule::Honoured);

    // The delay of the next frame, starting with the first.
    uint16_t Next();
    // How many times as long as the animation the GIF plays: 1 when it
    // keeps the animation's time.
    double Slowdown() const;
    // The animation's own frame time in milliseconds; 0 for as fast as possible.
    double FrameMilliseconds() const;

private:
    bool Floored() const;

    // The true time of frame n's end is n x FNumerator / FDenominator hundredths.
    uint64_t FNumerator;
    uint64_t FDenominator;
    TRule FRule;
    uint64_t FFrames = 0;
    uint64_t FWritten = 0;  // hundredths handed out so far
};
