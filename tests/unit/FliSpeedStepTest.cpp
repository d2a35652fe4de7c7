// The speed factor's interval: scaled and rounded, never below 1 ms, an
// interval of a frame at every tick left alone; and the fastest factor the
// interval and the timer allow.

#include "FliSpeedStep.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(SpeedStep, ScalesTheIntervalToTheNearestMillisecond)
{
    const struct {
        int32_t Interval, Step, Expected;
    } Cases[] = {
        {40, 0, 40},   {40, 1, 20},  {40, -1, 80},  {71, 1, 36},  {71, 3, 9},  {3, 3, 1},
        {1, 1, 1},     {0, 3, 0},    {-5, -2, -5},  {50, -3, 400}, {40, 9, 5}, {INT32_MAX, -3, INT32_MAX},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ScaledInterval(Case.Interval, Case.Step), Case.Expected) << Case.Interval << " at " << Case.Step;
}

TEST(SpeedStep, TheFastestKeepsFramesNoCloserThanTheTimerTicks)
{
    const struct {
        int32_t Interval;
        uint32_t Timer;
        int32_t Expected;
    } Cases[] = {
        {40, 1, 3}, {8, 1, 3}, {7, 1, 2}, {3, 1, 1}, {1, 1, 0}, {0, 1, 0}, {-1, 1, 0}, {40, 10, 2}, {40, 0, 3}, {40, 41, 0},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(FastestSpeedStep(Case.Interval, Case.Timer), Case.Expected) << Case.Interval << " with " << Case.Timer;
}

}  // namespace
