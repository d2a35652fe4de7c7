#pragma once
// The delay of each frame of a GIF, in hundredths of a second, from the
// speed of an FLI (1/70 s) or FLC (ms) header. Each delay is what keeps the
// running total at the animation's true time rounded to the nearest
// hundredth, so the GIF never drifts more than 5 ms from the original at
// any frame: a speed of 5 jiffies (71.43 ms) gives 7, 7, 7, 8, 7, 7, 8, ...
// A speed of 0 or less (as fast as possible) gives 2 hundredths at every
// frame, the shortest delay that browsers honour.

#include <cstdint>

class TGifDelays {
public:
    TGifDelays(uint16_t Magic, int16_t Speed);

    // The delay of the next frame, starting with the first.
    uint16_t Next();

private:
    // The true time of frame n's end is n x FNumerator / FDenominator hundredths.
    uint64_t FNumerator;
    uint64_t FDenominator;
    uint64_t FFrames = 0;
    uint64_t FWritten = 0;  // hundredths handed out so far
};
