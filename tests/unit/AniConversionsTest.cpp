// The settings dialog's text forms and conversions: roundings at exact
// halves, truncated displays, the read-back of shown speeds, and the
// failures the dialog reports with their exact messages.

#include "AniConversions.h"
#include "ExpectFailure.h"
#include "Exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr auto Fps = TSpeedUnit::FramesPerSecond;
constexpr auto Jiffies = TSpeedUnit::Jiffies;

// A typed text and the part of it that is not a whole number.
struct FailingPart {
    const char* Text;
    const char* Part;
    std::string Message() const { return "'" + std::string(Part) + "' is not a valid integer value"; }
};

TEST(AniConversions, ZeroPadKeepsTheLastWidthDigits)
{
    struct Case { int32_t Value; int Width; const char* Text; };
    // Short values are filled up with zeros and long ones lose their leading digits, so 100 at
    // width 2 leaves just 00.
    const Case Cases[] = {
        {7, 3, "007"}, {42, 2, "42"}, {123, 2, "23"}, {1234, 3, "234"}, {100, 2, "00"}, {0, 3, "000"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ZeroPad(C.Value, C.Width), C.Text) << C.Value << " at " << C.Width;
}

TEST(AniConversions, FpsTextRoundsTheExactValueHalfAwayWithSixSignificantDigits)
{
    struct Case { double Value; const char* Text; };
    // 1000 / 160 is exactly 6.25 and becomes 6.3. With the divisor 160.00001 it is about 6.2499996
    // and must give 6.2: rounding to six digits first (6.25000) and then to tenths would give 6.3.
    // At six digits 999999.5 rounds to 1000000, one digit too many, so the form changes to 1E6.
    const Case Cases[] = {
        // 1000 / interval as the dialog shows it when it opens.
        {1000.0 / 1, "1000.0"}, {1000.0 / 3, "333.3"}, {1000.0 / 7, "142.9"}, {1000.0 / 16, "62.5"},
        {1000.0 / 33, "30.3"}, {1000.0 / 67, "14.9"}, {1000.0 / 150, "6.7"}, {1000.0 / 1000, "1.0"},
        // Exact halves go up; the nudged divisors of a unit change go below them.
        {6.25, "6.3"}, {1000.0 / 160, "6.3"}, {1000.0 / (160 + 0.00001), "6.2"},
        {1000.0 / 32, "31.3"}, {1000.0 / (32 + 0.00001), "31.2"},
        {1000.0 / 20000, "0.1"}, {1000.0 / (20000 + 0.00001), "0.0"},
        {62.49996, "62.5"}, {0.05, "0.1"}, {0.0499, "0.0"}, {0.96, "1.0"}, {0.0, "0.0"},
        // Six significant digits, then the scientific form.
        {12345.67, "12345.7"}, {99999.96, "100000.0"}, {123456.7, "123457.0"}, {999999.5, "1E6"},
        {1234567.0, "1.23457E6"}, {10000050.0, "1.00001E7"}, {1000.0 / (0 + 0.0000001), "1E10"},
        // A negative speed (a damaged file's interval) shows as zero.
        {-6.25, "0.0"}, {1000.0 / (-14 + 0.0000001), "0.0"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(FpsText(C.Value), C.Text) << C.Value;
}

TEST(AniConversions, JiffiesTextRoundsExactHalvesToEven)
{
    struct Case { int32_t Interval; const char* Text; };
    // A jiffy count is the interval times 0.07. The halves 3.5, 10.5 and 24.5 (from 50, 150 and
    // 350) go to their even neighbours 4, 10 and 24; 160 gives 11.2 and is no half.
    const Case Cases[] = {
        {1, "0"}, {7, "0"}, {8, "1"}, {100, "7"}, {1000, "70"},
        {50, "4"}, {150, "10"}, {160, "11"}, {350, "24"},
        {Int32Max, "150323855"}, {-150, "-10"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(JiffiesText(C.Interval), C.Text) << C.Interval;
}

TEST(AniConversions, LoopsTextSplitsTheLimitIntoLoopsAndFrames)
{
    struct Case { int32_t Limit; uint32_t Frames; const char* Text; };
    // A limit of 110 at 50 frames a loop is 2 loops and 10 frames. Both parts keep three digits:
    // 12345 at 10 is 1234 loops and shows 234. The text 999:999 comes from 999 x 65535 + 999 =
    // 65470464.
    const Case Cases[] = {
        {110, 50, "002:010"}, {0, 50, "000:000"}, {7, 100, "000:007"}, {12345, 10, "234:005"},
        {65470464, 65535, "999:999"},
        // A header with no frames: the limit's last digits as the frames part.
        {0, 0, "000:000"}, {1234, 0, "000:234"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(LoopsText(C.Limit, C.Frames), C.Text) << C.Limit << " / " << C.Frames;
}

TEST(AniConversions, DurationTextShowsMinutesSecondsAndMilliseconds)
{
    struct Case { int64_t Duration; const char* Text; };
    // Minutes keep their last two digits, so 6000000 ms, 100 minutes, shows as 00:00.000, and
    // 12345678 ms, 205 minutes and 45.678 seconds, starts with 05.
    const Case Cases[] = {
        {0, "00:00.000"}, {1, "00:00.001"}, {5500, "00:05.500"}, {90250, "01:30.250"},
        {3599999, "59:59.999"}, {5999999, "99:59.999"}, {6000000, "00:00.000"}, {12345678, "05:45.678"},
        // Limit x interval beyond 32 bits, and a negative product.
        {int64_t{Int32Max} * 100, "39:24.700"}, {-14, "00:00.000"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(DurationText(C.Duration), C.Text) << C.Duration;
}

TEST(AniConversions, CleanTextKeepsDigitsAndSeparatorsAndReadsSpacesAsZeros)
{
    struct Case { const char* Text; const char* Clean; };
    // A space becomes a zero, but a tab is dropped with the letters and signs. The last literal is
    // split because otherwise the 1 would be read as part of the hex escape.
    const Case Cases[] = {
        {" 12:005", "012:005"}, {"  :  .   ", "00:00.000"}, {"12,5", "125"}, {"-3", "3"},
        {"1e3", "13"}, {"a.b", "."}, {"+_\t\x7f" "1\xc3\xa9", "1"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(CleanText(C.Text), C.Clean) << C.Text;
}

TEST(AniConversions, IntervalFromTextRoundsToEvenAndIsAtLeastOne)
{
    struct Case { const char* Text; TSpeedUnit Unit; int32_t Interval; };
    // 400 nines are beyond the range of a double and the fraction is too small for one, so they
    // test an infinite speed and a speed of zero.
    const std::string HugeNumber(400, '9');
    const std::string TinyFraction = "." + std::string(400, '0') + "1";
    // The expected values for frame rates fit 1000 / (speed + 0.00001): 0 gives 100000000 instead
    // of a division by zero, and 0.1 gives 9999. 15.99999 lands on 62.5 and goes to the even 62.
    // Jiffies are divided by 0.07, and " 7 " counts as 070, which is 1000 ms.
    const Case Cases[] = {
        {"", Fps, 100000000}, {"0", Fps, 100000000}, {"2000", Fps, 1}, {"25", Fps, 40}, {"30", Fps, 33},
        {"15", Fps, 67}, {"12.5", Fps, 80}, {"0.1", Fps, 9999}, {".5", Fps, 2000}, {"15.99999", Fps, 62},
        {HugeNumber.c_str(), Fps, 1}, {TinyFraction.c_str(), Fps, 100000000},
        {"7", Jiffies, 100}, {"4", Jiffies, 57}, {"1", Jiffies, 14}, {"3.5", Jiffies, 50}, {"0", Jiffies, 1},
        {" 7 ", Jiffies, 1000}, {"150323855", Jiffies, 2147483643},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(IntervalFromText(C.Text, C.Unit), C.Interval) << C.Text;
}

TEST(AniConversions, ShownSpeedReadsBackAsTheNearestInterval)
{
    struct Case { std::string Shown; TSpeedUnit Unit; int32_t ReadBack; };
    // The shown text is rounded, so reading it back can miss: 50 ms is 3.5 jiffies, shown as 4,
    // which reads as 57 ms; 150 ms shows as 6.7 and reads as 149. 5 ms shows as 0 jiffies and
    // reads as the minimum, 1.
    const Case Cases[] = {
        {JiffiesText(100), Jiffies, 100},
        {JiffiesText(50), Jiffies, 57},
        {JiffiesText(5), Jiffies, 1},
        {FpsText(1000.0 / 3), Fps, 3},
        {FpsText(1000.0 / 150), Fps, 149},
        {FpsText(1000.0 / (20000 + 0.00001)), Fps, 100000000}, // after a change of unit
        {FpsText(1000.0 / 20000), Fps, 9999},                   // at opening
    };
    for (const Case& C : Cases)
        EXPECT_EQ(IntervalFromText(C.Shown, C.Unit), C.ReadBack) << C.Shown;
}

TEST(AniConversions, IntervalFromTextFailures)
{
    // The message quotes the text with a 0 in front, which fits an empty text being read as 0
    // above.
    ExpectFailure<EConvertError>([] { IntervalFromText("1:2", Fps); },
                                 "'01:2' is not a valid floating point value");
    ExpectFailure<EConvertError>([] { IntervalFromText("1.2.3", Jiffies); },
                                 "'01.2.3' is not a valid floating point value");
    // 150323856 / 0.07 is about 2147483657, ten more than an int32_t holds; one jiffy less still
    // fits.
    ExpectFailure<EInvalidOp>([] { IntervalFromText("150323856", Jiffies); },
                              "Invalid floating point operation");
    ExpectFailure<EInvalidOp>([] { IntervalFromText(std::string(400, '9'), Jiffies); },
                              "Invalid floating point operation");
}

TEST(AniConversions, LimitFromLoopsTextWrapsLikeSigned32Bit)
{
    struct Case { const char* Text; uint32_t Frames; int32_t Limit; };
    // The limit is loops x Frames + frames: 12 x 10 + 5 = 125. In the last case the sum is
    // 2147483647 x 65536 = 2^47 - 65536, whose low 32 bits are -65536. Without a colon the third
    // argument comes back.
    const Case Cases[] = {
        {" 12:005", 10, 125}, {"000:000", 10, 0}, {"000:150", 100, 150}, {"999:999", 65535, 65470464},
        {"no colon 42", 10, 77}, // the current limit
        {"2147483647:2147483647", 65535, -65536},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(LimitFromLoopsText(C.Text, C.Frames, 77), C.Limit) << C.Text;
}

TEST(AniConversions, LimitFromLoopsTextFailsOnPartsThatAreNotInt32)
{
    // The text is cut at the first colon, so the rest of 1:2:3 is reported as 2:3. 2147483648 is
    // one more than an int32_t holds.
    const FailingPart Cases[] = {
        {":5", ""}, {"1:", ""}, {"1:2:3", "2:3"}, {"1.5:3", "1.5"}, {"2147483648:0", "2147483648"},
    };
    for (const FailingPart& C : Cases)
        ExpectFailure<EConvertError>([&] { LimitFromLoopsText(C.Text, 10, 0); }, C.Message());
}

TEST(AniConversions, DurationFromTextReadsMinutesSecondsAndMilliseconds)
{
    struct Case { const char* Text; std::optional<int32_t> Duration; };
    // Seconds may exceed 59: 99:99.999 is 5940000 + 99999 ms. A text lacking the colon or the
    // point yields no value rather than an error, and a total beyond int32_t stops at its maximum.
    const Case Cases[] = {
        {" 1:30.250", 90250}, {"99:99.999", 6039999}, {"00:75.000", 75000}, {"  :  .   ", 0},
        {"12:34", std::nullopt}, {"1.5", std::nullopt}, {"", std::nullopt},
        {"99999999:00.000", Int32Max},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(DurationFromText(C.Text), C.Duration) << C.Text;
}

TEST(AniConversions, DurationFromTextFailsOnPartsThatAreNotInt32)
{
    // The minutes end at the first colon and the milliseconds are all that follows the first point
    // after it, so 1:2.3.4 fails on 3.4.
    const FailingPart Cases[] = {
        {":30.250", ""}, {"1:.250", ""}, {"1:30.", ""}, {"1.5:30", "1.5"}, {"1:2.3.4", "3.4"},
        {"1:2:3.4", "2:3"}, {"0:0.9999999999", "9999999999"},
    };
    for (const FailingPart& C : Cases)
        ExpectFailure<EConvertError>([&] { DurationFromText(C.Text); }, C.Message());
}

TEST(AniConversions, LimitFromDurationSnapsToWholeFramesBelowExactHalves)
{
    struct Case { int64_t Duration; int32_t Interval; int32_t Limit; const char* Shown; };
    // The expected limits fit a divisor 0.00001 above the interval: 150 / 100.00001 is just under
    // 1.5 and gives 1, and 350 gives 3. At 1 ms the nudge adds up: 99999 becomes 99998, and
    // 5999999 loses 60 frames.
    const Case Cases[] = {
        {5500, 100, 55, "00:05.500"}, {90250, 40, 2256, "01:30.240"}, {99999, 1, 99998, "01:39.998"},
        {0, 100, 0, "00:00.000"}, {150, 100, 1, "00:00.100"}, {350, 100, 3, "00:00.300"},
        {5999999, 1, 5999939, "99:59.939"},
    };
    for (const Case& C : Cases) {
        const int32_t Limit = LimitFromDuration(C.Duration, C.Interval);
        EXPECT_EQ(Limit, C.Limit) << C.Duration << " at " << C.Interval;
        EXPECT_EQ(DurationText(int64_t{Limit} * C.Interval), C.Shown) << C.Duration << " at " << C.Interval;
    }
}

TEST(AniConversions, LimitFromDurationStaysInRangeForAnyInput)
{
    struct Case { int64_t Duration; int32_t Interval; int32_t Limit; };
    const Case Cases[] = {
        {-5000, 100, 0},
        {std::numeric_limits<int64_t>::max(), 1, Int32Max},
        {std::numeric_limits<int64_t>::min(), 1, 0},
        {5000, 0, 5000},   // intervals below 1 ms count as 1 ms
        {5000, -14, 5000},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(LimitFromDuration(C.Duration, C.Interval), C.Limit) << C.Duration << " at " << C.Interval;
}

} // namespace
