// The delays of the GIF export: hundredths of a second whose running total
// stays within 5 ms of the animation's true time.

#include "FliFileLayout.h"
#include "GifDelays.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <vector>

namespace {

struct TDelayCase {
    const char* Name;
    uint16_t Magic;
    int16_t Speed;
    std::vector<uint16_t> Delays;
    TGifDelays::TRule Rule = TGifDelays::TRule::Honoured;
    double Slowdown = 1;
};

void PrintTo(const TDelayCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class GifDelays : public testing::TestWithParam<TDelayCase> {};

TEST_P(GifDelays, FirstFrames)
{
    const TDelayCase& Case = GetParam();
    TGifDelays Delays(Case.Magic, Case.Speed, Case.Rule);
    std::vector<uint16_t> Got;
    for (size_t I = 0; I < Case.Delays.size(); ++I)
        Got.push_back(Delays.Next());
    EXPECT_EQ(Got, Case.Delays);
    EXPECT_NEAR(Delays.Slowdown(), Case.Slowdown, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GifDelays,
    testing::Values(
        // 5/70 s = 71.43 ms: totals 7.14, 14.29, 21.43, 28.57, ... hundredths.
        TDelayCase{"FiveJiffies", FliMagic, 5, {7, 7, 7, 8, 7, 7, 7, 7, 7, 7, 8}},
        // 1/70 s = 14.29 ms: shorter than two hundredths, so two each,
        // 1.4 times the animation's time; or kept exact for viewers that can.
        TDelayCase{"OneJiffy", FliMagic, 1, {2, 2, 2, 2, 2, 2, 2}, TGifDelays::TRule::Honoured, 1.4},
        TDelayCase{"OneJiffyExact", FliMagic, 1, {1, 2, 1, 2, 1, 2, 1}, TGifDelays::TRule::Exact},
        TDelayCase{"TwoJiffiesNeverBelowTwo", FliMagic, 2, {3, 3, 3, 2, 3, 3, 3}},
        TDelayCase{"TwentyMillisecondsJustHonoured", FlcMagic, 20, {2, 2, 2}},
        TDelayCase{"NineteenMilliseconds", FlcMagic, 19, {2, 2, 2}, TGifDelays::TRule::Honoured, 20.0 / 19},
        TDelayCase{"SevenJiffiesAreATenth", FliMagic, 7, {10, 10, 10}},
        TDelayCase{"FiftyMilliseconds", FlcMagic, 50, {5, 5, 5}},
        TDelayCase{"ThirtyThreeMilliseconds", FlcMagic, 33, {3, 4, 3, 3, 3, 4}},
        // Totals 1.5, 3, 4.5, 6: exact halves go to the even neighbour.
        TDelayCase{"FifteenMilliseconds", FlcMagic, 15, {2, 1, 1, 2}, TGifDelays::TRule::Exact},
        TDelayCase{"FiveMilliseconds", FlcMagic, 5, {2, 2}, TGifDelays::TRule::Honoured, 4},
        TDelayCase{"OtherMagicCountsMilliseconds", 0x1234, 40, {4, 4}},
        TDelayCase{"ZeroIsAsFastAsBrowsersGo", FliMagic, 0, {2, 2, 2}},
        TDelayCase{"ZeroFlc", FlcMagic, 0, {2, 2}},
        TDelayCase{"NegativeIsAsFastAsPossibleToo", FlcMagic, -25536, {2, 2}}),
    [](const testing::TestParamInfo<TDelayCase>& Info) { return std::string(Info.param.Name); });

// Over long runs the exact total never drifts: at every frame it is within
// 5 ms of frames x the true frame time.
TEST(GifDelaysLongRun, StaysWithinFiveMillisecondsOfTheTrueTime)
{
    struct TSpeed {
        uint16_t Magic;
        int16_t Speed;
    };
    const TSpeed Speeds[] = {{FliMagic, 1},  {FliMagic, 2},  {FliMagic, 3},    {FliMagic, 5},     {FliMagic, 6},
                             {FliMagic, 10}, {FliMagic, 71}, {FliMagic, 32767}, {FlcMagic, 1},     {FlcMagic, 5},
                             {FlcMagic, 33}, {FlcMagic, 41}, {FlcMagic, 67},    {FlcMagic, 32767}};
    for (const TSpeed& Speed : Speeds) {
        TGifDelays Delays(Speed.Magic, Speed.Speed, TGifDelays::TRule::Exact);
        // Times in 1/70000 s, so that jiffies and milliseconds are both whole.
        const int64_t FrameTime = Speed.Magic == FliMagic ? int64_t(Speed.Speed) * 1000 : int64_t(Speed.Speed) * 70;
        int64_t Total = 0;
        for (int64_t Frame = 1; Frame <= 100000; ++Frame) {
            Total += int64_t(Delays.Next()) * 700;
            ASSERT_LE(std::llabs(Total - Frame * FrameTime), 5 * 70)
                << "magic " << std::hex << Speed.Magic << std::dec << " speed " << Speed.Speed << " frame " << Frame;
        }
        // As browsers play them: never below 2 hundredths.
        TGifDelays Honoured(Speed.Magic, Speed.Speed);
        for (int Frame = 1; Frame <= 1000; ++Frame)
            ASSERT_GE(Honoured.Next(), 2) << "speed " << Speed.Speed << " frame " << Frame;
    }
}

}  // namespace
