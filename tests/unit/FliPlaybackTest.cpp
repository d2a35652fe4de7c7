// When the player reads, shows and paints frames: the timer tick on a clock
// moved by hand, GotoFrame and ShowFrame.

#include "FliPlayerProbe.h"
#include "PlayerHarness.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <tuple>

using namespace playertest;
using Events = std::vector<std::string>;

namespace {

TEST(FliPlayback, FirstTickShowsAndPaintsFrameOneAndReadsFrameTwo)
{
    THarness H;
    H.Load(SolidFrames(3));
    H.Fli.Play();
    H.Tick();
    EXPECT_EQ(H.TakeEvents(), (Events{"next 1", "paint 1"}));
    EXPECT_EQ(H.Fli.CurrentFrame(), 1);
    EXPECT_EQ(TFliPlayerProbe::DecodedFrame(H.Fli), 2);
    EXPECT_FALSE(TFliPlayerProbe::NeedDecode(H.Fli));
    EXPECT_EQ(H.Screen(), IndexColor(1));

    H.Clock.Advance(49);  // frame 2 is due at 50
    H.Tick();
    EXPECT_EQ(H.TakeEvents(), Events{});
    EXPECT_EQ(TFliPlayerProbe::DecodedFrame(H.Fli), 2);
}

// Ticks at given moments; the moments at which a frame was shown.
struct TTimingCase {
    const char* Name;
    uint16_t Magic;
    uint32_t Speed;
    int32_t SpeedOverride;
    uint32_t Start;                 // the tick count at Play
    std::vector<uint32_t> Ticks;    // milliseconds after Play
    std::vector<uint32_t> Shown;
    // SpeedOverride set to .second just before the tick at .first.
    std::optional<std::pair<uint32_t, int32_t>> Change = std::nullopt;
};
void PrintTo(const TTimingCase& Case, std::ostream* Out) { *Out << Case.Name; }

std::vector<uint32_t> Every(uint32_t Step, uint32_t First, uint32_t Last)
{
    std::vector<uint32_t> Result;
    for (uint32_t At = First; At <= Last; At += Step)
        Result.push_back(At);
    return Result;
}

std::vector<uint32_t> Join(std::vector<uint32_t> A, const std::vector<uint32_t>& B)
{
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

class FliPlaybackTiming : public ::testing::TestWithParam<TTimingCase> {};

TEST_P(FliPlaybackTiming, ShowsEachFrameAtTheFirstTickAtOrAfterItsDueTime)
{
    const TTimingCase& Case = GetParam();
    THarness H;
    H.Clock.Set(Case.Start);
    H.Load(SolidFrames(10, Case.Speed, Case.Magic));
    H.Fli.SpeedOverride = Case.SpeedOverride;
    H.Fli.Play();
    std::vector<uint32_t> Shown;
    uint16_t Expected = 1;
    for (const uint32_t At : Case.Ticks) {
        if (Case.Change && Case.Change->first == At)
            H.Fli.SpeedOverride = Case.Change->second;
        H.Clock.Set(Case.Start + At);
        H.Tick();
        for (const std::string& Event : H.TakeEvents())
            if (Event.starts_with("next")) {
                Shown.push_back(At);
                ASSERT_EQ(Event, "next " + std::to_string(Expected)) << "at " << At;
                Expected = Expected % 10 + 1;
            }
    }
    EXPECT_EQ(Shown, Case.Shown);
}

const TTimingCase TimingCases[] = {
    {"FlcSpeedIsMilliseconds", FlcMagic, 50, 0, 1000, Every(10, 0, 200), {0, 50, 100, 150, 200}},
    {"FliSpeed5Is71Ms", FliMagic, 5, 0, 1000, Every(1, 0, 220), {0, 71, 142, 213}},
    {"SpeedOverrideReplacesFrameInterval", FliMagic, 5, 200, 1000, Every(10, 0, 600), {0, 200, 400, 600}},
    // The frame already due at 400 keeps its time; 71 ms apart from there.
    {"SpeedOverrideBackToZero", FliMagic, 5, 200, 1000, Every(1, 0, 560), {0, 200, 400, 471, 542},
     std::make_pair(250u, 0)},
    {"FliSpeed0ShowsAtEveryTick", FliMagic, 0, 0, 1000, {0, 1, 2, 10, 11}, {0, 1, 2, 10, 11}},
    {"FlcSpeed40000IsNegative", FlcMagic, 40000, 0, 1000, {0, 1, 5, 6}, {0, 1, 5, 6}},
    {"NegativeSpeedOverride", FlcMagic, 50, -5, 1000, {0, 3, 4, 9}, {0, 3, 4, 9}},
    // After a stretch of non-positive intervals, the next positive one
    // counts from the last frame shown: no burst of frames to catch up.
    {"PositiveAfterNonPositiveCountsFromTheLastFrame", FlcMagic, 50, -5, 1000, Every(10, 0, 1000),
     Join(Every(10, 0, 500), {590, 690, 790, 890, 990}), std::make_pair(500u, 100)},
    {"SlowTimerNeverCatchesUp", FlcMagic, 50, 0, 1000, Every(100, 0, 500), {0, 100, 200, 300, 400, 500}},
    {"FallenBehindShowsOneFramePerTickUntilCaughtUp", FlcMagic, 50, 0, 1000, {0, 10, 175, 176, 177, 178, 190, 200},
     {0, 175, 176, 177, 200}},
    {"TickCountWrapsPast2To32", FlcMagic, 50, 0, 0xFFFFFFF0u, Every(10, 0, 100), {0, 50, 100}},
    // Due at 0xFFFFFFF8, first ticked at 0x0000000C.
    {"DueJustBeforeTheWrapTickedJustAfter", FlcMagic, 40, 0, 0xFFFFFFD0u, {0, 30, 60, 90}, {0, 60, 90}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FliPlaybackTiming, ::testing::ValuesIn(TimingCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// What a frame log records as a frame's due time: when it was due, however
// late the tick that showed it; with a non-positive interval, that tick.
TEST(FliPlayback, ShownDueTickIsWhenTheShownFrameWasDue)
{
    struct TCase {
        int32_t SpeedOverride;
        std::vector<uint32_t> Ticks;
        std::vector<uint32_t> Due;  // of each frame shown, after Play
    };
    const TCase Cases[] = {
        {0, {0, 10, 175, 176, 177, 178, 190, 200}, {0, 50, 100, 150, 200}},
        {-5, {0, 3, 4, 9}, {0, 3, 4, 9}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE("SpeedOverride " + std::to_string(Case.SpeedOverride));
        const uint32_t Start = 0xFFFFFFA0u;  // the tick count wraps on the way
        THarness H;
        H.Clock.Set(Start);
        H.Load(SolidFrames(10, 50));
        H.Fli.SpeedOverride = Case.SpeedOverride;
        std::vector<uint32_t> Due;
        H.Fli.OnFliNextFrame = [&](TFliPlayerTimer& Sender, uint16_t) { Due.push_back(Sender.ShownDueTick() - Start); };
        H.Fli.Play();
        for (const uint32_t At : Case.Ticks) {
            H.Clock.Set(Start + At);
            H.Tick();
        }
        EXPECT_EQ(Due, Case.Due);
    }
}

TEST(FliPlayback, PauseKeepsTheWaitingFrameAndResumeShowsItAtTheNextTick)
{
    THarness H;
    H.Load(SolidFrames(5));
    H.Fli.Play();
    H.Tick();
    H.TakeEvents();
    H.Fli.Pause();
    for (int I = 0; I < 3; ++I) {
        H.Clock.Advance(1000);
        H.Tick();
    }
    EXPECT_EQ(H.TakeEvents(), Events{});
    EXPECT_EQ(H.Fli.CurrentFrame(), 1);
    EXPECT_EQ(TFliPlayerProbe::DecodedFrame(H.Fli), 2);

    H.Fli.Resume();
    H.Tick();
    EXPECT_EQ(H.TakeEvents(), (Events{"next 2", "paint 2"}));
    EXPECT_EQ(H.Screen(), IndexColor(2));
    H.Clock.Advance(49);
    H.Tick();
    EXPECT_EQ(H.TakeEvents(), Events{});
    H.Clock.Advance(1);
    H.Tick();
    EXPECT_EQ(H.TakeEvents(), (Events{"next 3", "paint 3"}));
}

TEST(FliPlayback, PausedBeforeTheFirstTickReadsOnlyFrameOne)
{
    THarness H;
    H.Load(SolidFrames(5));
    H.Fli.Play();
    H.Fli.Pause();
    for (int I = 0; I < 3; ++I) {
        H.Tick();
        H.Clock.Advance(1000);
    }
    // The first tick after Play always paints, here with no frame yet.
    EXPECT_EQ(H.TakeEvents(), Events{"paint 0"});
    EXPECT_EQ(TFliPlayerProbe::DecodedFrame(H.Fli), 1);
    EXPECT_EQ(H.Fli.CurrentFrame(), 0);
}

TEST(FliPlayback, EndWithoutLoopReportsStopsAndKeepsTheLastFrameOnTheSurface)
{
    THarness H;
    H.Load(SolidFrames(3));
    H.Fli.Loop = false;
    H.Fli.Play();
    for (int I = 0; I < 3; ++I) {
        H.Tick();
        H.Clock.Advance(50);
    }
    EXPECT_EQ(H.TakeEvents(), (Events{"next 1", "paint 1", "next 2", "paint 2", "next 3", "end 4", "paint 0"}));
    EXPECT_EQ(H.Fli.State(), FliStopped);
    EXPECT_FALSE(H.Fli.Timer().Enabled());
    EXPECT_EQ(H.Screen(), IndexColor(3));
}

TEST(FliPlayback, OddWidthPageReachesTheSurfaceWithEveryRowInPlace)
{
    const auto Pattern = [](int X, int Y) { return uint8_t(X * 3 + Y * 7); };
    THarness H;
    H.Load(Picture(321, 9, Pattern));
    H.Fli.AutoSize = true;
    ASSERT_TRUE(H.Fli.ShowFrame(1));
    for (int Y = 0; Y < 9; ++Y)
        for (int X = 0; X < 321; ++X)
            ASSERT_EQ(H.Screen(X, Y), IndexColor(Pattern(X, Y))) << "at (" << X << ", " << Y << ")";
}

TEST(FliGotoFrame, BackwardsReadsAgainFromFrameOneWithoutEndingEvenWithoutLoop)
{
    THarness H;
    H.Load(SolidFrames(7));
    H.Fli.Loop = false;
    H.Fli.Play();
    H.Fli.Pause();
    ASSERT_TRUE(H.Fli.GotoFrame(7));
    EXPECT_TRUE(H.Fli.GotoFrame(3));
    EXPECT_EQ(H.TakeEvents(), (Events{"paint 7", "next 7", "paint 3", "next 3"}));
    EXPECT_EQ(H.Fli.State(), FliPaused);
    EXPECT_EQ(TFliPlayerProbe::DecodedFrame(H.Fli), 3);
    EXPECT_EQ(H.Screen(), IndexColor(3));
}

// GotoFrame on a player of 5 frames that shows frame 1 with frame 2 waiting
// on the page (or, Stopped, after it has been stopped there).
struct TGotoCase {
    const char* Name;
    bool Stopped;
    uint16_t FrameNo;
    bool Result;
    uint16_t Current, Decoded;
    Events Seen;
};
void PrintTo(const TGotoCase& Case, std::ostream* Out) { *Out << Case.Name; }

class FliGotoFrame : public ::testing::TestWithParam<TGotoCase> {};

TEST_P(FliGotoFrame, ShowsTheFrameOrLeavesTheSurfaceAlone)
{
    const TGotoCase& Case = GetParam();
    THarness H;
    H.Load(SolidFrames(5));
    H.Fli.Play();
    H.Tick();
    if (Case.Stopped)
        H.Fli.Stop();
    H.TakeEvents();
    EXPECT_EQ(H.Fli.GotoFrame(Case.FrameNo), Case.Result);
    EXPECT_EQ(H.Fli.CurrentFrame(), Case.Current);
    EXPECT_EQ(TFliPlayerProbe::DecodedFrame(H.Fli), Case.Decoded);
    EXPECT_EQ(H.TakeEvents(), Case.Seen);
    EXPECT_EQ(H.Screen(), IndexColor(Case.Result ? uint8_t(Case.FrameNo) : 1));
}

const TGotoCase GotoCases[] = {
    {"TheFrameWaitingOnThePageReadsNothing", false, 2, true, 2, 2, {"paint 2", "next 2"}},
    {"Forward", false, 4, true, 4, 4, {"paint 4", "next 4"}},
    {"FrameOneIsReadAgain", false, 1, true, 1, 1, {"paint 1", "next 1"}},
    {"AboveTheLastFrameReadsNothing", false, 6, false, 1, 2, {"next 1"}},
    // Previous Frame on frame 1 asks for frame 0: the reader stays as it is.
    {"ZeroReadsNothing", false, 0, false, 1, 2, {"next 1"}},
    {"StoppedPlayer", true, 1, false, 0, 0, {"next 0"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FliGotoFrame, ::testing::ValuesIn(GotoCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FliGotoFrame, ZeroDuringPlaybackLetsPlaybackGoOnWithTheWaitingFrame)
{
    THarness H;
    H.Load(SolidFrames(5));
    H.Fli.Loop = false;
    H.Fli.Play();
    H.Tick();
    EXPECT_FALSE(H.Fli.GotoFrame(0));
    H.TakeEvents();
    H.Clock.Advance(50);
    H.Tick();
    EXPECT_EQ(H.TakeEvents(), (Events{"next 2", "paint 2"}));
    EXPECT_EQ(H.Fli.State(), FliPlaying);
    EXPECT_EQ(H.Screen(), IndexColor(2));
}

// Home, Left, End and the like, as the window's keys step: a frame asked
// for outside the animation must not leave the next one shown stale.
TEST(FliGotoFrame, AFrameOutsideTheAnimationLeavesTheNextSeekWhole)
{
    const std::vector<std::vector<int>> Sequences = {
        {1, 0, 5}, {2, 1, 0, 5}, {5, 6, 1, 0, 4}, {3, 0, 5}};
    for (const uint16_t Magic : {FlcMagic, FliMagic})
        for (const bool Playing : {false, true})
            for (const std::vector<int>& Sequence : Sequences) {
                SCOPED_TRACE(::testing::PrintToString(Sequence) + (Magic == FliMagic ? " FLI" : " FLC") +
                             (Playing ? " playing" : " paused"));
                THarness H;
                H.Load(SolidFrames(5, 50, Magic));
                H.Fli.Play();
                if (!Playing)
                    H.Fli.Pause();
                for (const int FrameNo : Sequence)
                    H.Fli.GotoFrame(uint16_t(FrameNo));
                EXPECT_EQ(H.Fli.CurrentFrame(), Sequence.back());
                EXPECT_EQ(H.Screen(), IndexColor(uint8_t(Sequence.back())));
            }
}

TEST(FliShowFrame, ShowsOneFrameOfAStoppedPlayerAndStopsAgain)
{
    THarness H;
    H.Load(SolidFrames(7));
    EXPECT_TRUE(H.Fli.ShowFrame(5));
    EXPECT_EQ(H.TakeEvents(), (Events{"paint 5", "next 5"}));
    EXPECT_EQ(H.Fli.State(), FliStopped);
    EXPECT_EQ(H.Fli.CurrentFrame(), 0);
    EXPECT_FALSE(H.Fli.Timer().Enabled());
    EXPECT_EQ(H.Screen(), IndexColor(5));
}

TEST(FliShowFrame, ReadsTheOnlyFrameOfAOneFrameAnimationBeforeShowingIt)
{
    THarness H;
    H.Load(SolidFrames(1));
    EXPECT_TRUE(H.Fli.ShowFrame(1));
    EXPECT_EQ(H.Screen(), IndexColor(1));
}

TEST(FliShowFrame, DoesNothingWhilePlayingOrPaused)
{
    for (const bool Paused : {false, true}) {
        THarness H;
        H.Load(SolidFrames(7));
        H.Fli.Play();
        H.Tick();
        if (Paused)
            H.Fli.Pause();
        H.TakeEvents();
        EXPECT_FALSE(H.Fli.ShowFrame(5));
        EXPECT_EQ(H.TakeEvents(), Events{});
        EXPECT_EQ(H.Fli.State(), Paused ? FliPaused : FliPlaying);
        EXPECT_EQ(H.Fli.CurrentFrame(), 1);
        EXPECT_EQ(TFliPlayerProbe::DecodedFrame(H.Fli), 2);
    }
}

TEST(FliShowFrame, MissingFileDrawsTheErrorTextAndStaysStopped)
{
    THarness H;
    H.Fli.SetFileName("missing.flc");
    EXPECT_FALSE(H.Fli.ShowFrame(1));
    EXPECT_EQ(H.Fli.Canvas().LastText.Text, "Fatal Error: File does not exist!");
    EXPECT_EQ(H.Fli.Canvas().LastText.X, 5);
    EXPECT_EQ(H.Fli.State(), FliStopped);
    EXPECT_FALSE(H.Fli.Timer().Enabled());
    EXPECT_EQ(H.TakeEvents(), Events{});
}

// A tick that arrives inside an event handler (as a modal box's message
// loop would deliver it) while the player reads, shows or navigates.
struct TNestedTickCase {
    const char* Name;
    int Frames;          // in the animation, played without Loop
    const char* During;  // the event whose handler runs the tick
    std::function<void(THarness&)> Operation;
};
void PrintTo(const TNestedTickCase& Case, std::ostream* Out) { *Out << Case.Name; }

class FliNestedTick : public ::testing::TestWithParam<TNestedTickCase> {};

TEST_P(FliNestedTick, DoesNothing)
{
    const TNestedTickCase& Case = GetParam();
    THarness H;
    H.Load(SolidFrames(Case.Frames));
    H.Fli.Loop = false;
    bool Ran = false;
    H.HookEvent = Case.During;
    H.Hook = [&] {
        const auto Before =
            std::make_tuple(H.Fli.CurrentFrame(), TFliPlayerProbe::DecodedFrame(H.Fli), H.Events.size());
        H.Clock.Advance(1000);
        H.Tick();
        EXPECT_EQ(std::make_tuple(H.Fli.CurrentFrame(), TFliPlayerProbe::DecodedFrame(H.Fli), H.Events.size()), Before);
        Ran = true;
    };
    Case.Operation(H);
    EXPECT_TRUE(Ran);
}

const TNestedTickCase NestedTickCases[] = {
    {"InAFrameShownByATick", 5, "next", [](THarness& H) { H.Fli.Play(); H.Tick(); }},
    {"InAPaintOfATick", 5, "paint", [](THarness& H) { H.Fli.Play(); H.Tick(); }},
    {"InTheEndOfTheAnimation", 1, "end", [](THarness& H) { H.Fli.Play(); H.Tick(); }},
    {"InGotoFrame", 5, "next", [](THarness& H) { H.Fli.Play(); H.Fli.GotoFrame(3); }},
    {"InShowFrame", 5, "paint", [](THarness& H) { H.Fli.ShowFrame(3); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, FliNestedTick, ::testing::ValuesIn(NestedTickCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FliPlayback, ReadErrorEndsTheTickAndIsNotRaisedAgain)
{
    flic::Animation Animation = SolidFrames(1);
    Animation.FrameCount = 3;  // promises frames the file does not hold
    THarness H;
    H.Load(Animation);
    H.Fli.Play();
    EXPECT_THROW(H.Tick(), EReadError);
    // Playback ends on the frame the tick has shown: it is painted before
    // the error goes on, once, as at the end of the animation.
    EXPECT_EQ(H.TakeEvents(), (Events{"next 1", "paint 0"}));
    EXPECT_EQ(H.Screen(), IndexColor(1));
    H.Clock.Advance(1000);
    EXPECT_NO_THROW(H.Tick());

    H.Fli.Play();
    H.Fli.Pause();
    EXPECT_THROW(H.Fli.GotoFrame(3), EReadError);
    EXPECT_EQ(H.TakeEvents(), Events{}) << "no OnFliNextFrame after an error";
}

TEST(FliGotoFrame, ErrorInAnEventHandlerLeavesTheEndOfTheAnimationReported)
{
    THarness H;
    H.Load(SolidFrames(2));
    H.Fli.Loop = false;
    H.Fli.Play();
    H.HookEvent = "paint";
    H.Hook = [] { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(H.Fli.GotoFrame(2), std::runtime_error);
    H.TakeEvents();
    H.Tick();  // shows frame 2 again and reads past the end
    EXPECT_EQ(H.TakeEvents(), (Events{"next 2", "end 3", "paint 0"}));
    EXPECT_EQ(H.Fli.State(), FliStopped);
}

}  // namespace
