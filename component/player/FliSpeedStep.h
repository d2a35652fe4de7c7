#pragma once
// A factor on top of the speed an animation plays at: 2 to the power of a
// step, from x1/8 (-3) to x8 (3). It scales the interval between frames, whatever
// gave that interval (the file, or a speed override), and leaves the
// interval itself as it is.

#include <cstdint>

constexpr int32_t MinSpeedStep = -3;
constexpr int32_t MaxSpeedStep = 3;

// The interval between frames at 2^Step times the speed of Interval
// milliseconds, to the nearest millisecond and never below 1. An interval
// of 0 or less (a frame at every tick) cannot be scaled and stays.
int32_t ScaledInterval(int32_t Interval, int32_t Step);

// The fastest step whose frames still come no closer than the timer can
// tick (TimerInterval, at least 1 ms): 0 when even x2 would be faster.
int32_t FastestSpeedStep(int32_t Interval, uint32_t TimerInterval);
