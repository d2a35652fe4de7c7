#pragma once
// Text forms of the settings dialog's three linked quantities -- the speed
// (an interval in milliseconds per frame), the frame limit and the running
// time -- and every conversion between them. Pure functions without state.
// No locale is consulted: the decimal separator is always "." and the field
// separator always ":". Failures are thrown as EConvertError or EInvalidOp.

#include <cstdint>
#include <optional>
#include <string>

// The last Width digits of Value, zero-filled in front (1234 at 3 is "234").
std::string ZeroPad(int32_t Value, int Width);

// Frames per second with one decimal digit, e.g. "62.5"; "1E10" beyond six
// significant digits; "0.0" for a negative value.
std::string FpsText(double Fps);

// The interval in whole jiffies (1/70 s), e.g. "7" for 100 ms.
std::string JiffiesText(int32_t Interval);

// "loops:frames" as "LLL:FFF", e.g. "002:010" for 110 frames of a 50-frame loop.
std::string LoopsText(int32_t Limit, uint32_t Frames);

// "MM:SS.mmm", e.g. "01:30.250"; "00:00.000" for a negative duration.
std::string DurationText(int64_t Duration);

// Keeps digits, "." and ":", turns spaces (a masked edit's empty optional
// positions) into "0" and drops everything else.
std::string CleanText(const std::string& Text);

enum class TSpeedUnit { Jiffies, FramesPerSecond };

// The interval (at least 1 ms) that a typed speed stands for.
int32_t IntervalFromText(const std::string& Text, TSpeedUnit Unit);

// The frame limit a typed "loops:frames" stands for; Current when the text
// holds no ":".
int32_t LimitFromLoopsText(const std::string& Text, uint32_t Frames, int32_t Current);

// The milliseconds a typed "MM:SS.mmm" stands for; nothing when the ":" or
// the "." is missing.
std::optional<int32_t> DurationFromText(const std::string& Text);

// The whole number of frames, 0 to INT32_MAX, nearest to Duration at Interval.
int32_t LimitFromDuration(int64_t Duration, int32_t Interval);
