// The timer may sleep through ticks that would change nothing. These tests
// hold the schedule to its grid and show that a player driven by a sleeping
// timer reads, shows and paints exactly what it would with a timer that
// ticks every interval.

#include "PlayerHarness.h"
#include "TimerSchedule.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct TScheduleCase {
    const char* Name;
    uint32_t Interval;
    uint32_t Origin;
    std::function<void(TTimerSchedule&)> Hint;
    uint32_t Now;
    std::optional<uint32_t> Expected;
};

TEST(TimerSchedule, NextTickFollowsTheGridAndTheHints)
{
    const uint32_t Wrap = 0xFFFFFFF0u;
    const std::vector<TScheduleCase> Cases = {
        {"regular ticks", 7, 100, [](TTimerSchedule&) {}, 100, 107},
        {"regular, between two ticks", 7, 100, [](TTimerSchedule&) {}, 110, 114},
        {"idle until a grid tick", 7, 100, [](TTimerSchedule& S) { S.IdleUntil(135, 100); }, 100, 135},
        {"idle until between grid ticks rounds up", 7, 100, [](TTimerSchedule& S) { S.IdleUntil(130, 100); }, 100,
         135},
        {"idle until the next tick changes nothing", 7, 100, [](TTimerSchedule& S) { S.IdleUntil(103, 100); }, 100,
         107},
        {"idle until the past changes nothing", 1, 100, [](TTimerSchedule& S) { S.IdleUntil(90, 100); }, 100, 101},
        {"idle indefinitely", 1, 100, [](TTimerSchedule& S) { S.IdleIndefinitely(); }, 100, std::nullopt},
        {"woken up, back on the grid", 7, 100,
         [](TTimerSchedule& S) {
             S.IdleIndefinitely();
             S.WakeUp(150);
         },
         150, 156},
        {"a tick resumes regular ticks", 7, 100,
         [](TTimerSchedule& S) {
             S.IdleUntil(200, 100);
             S.Ticked();
         },
         107, 114},
        {"across the wrap of the tick count", 10, Wrap, [](TTimerSchedule& S) { S.IdleUntil(Wrap + 45, Wrap); },
         Wrap, Wrap + 50},
        {"interval 0 never ticks", 0, 100, [](TTimerSchedule&) {}, 100, std::nullopt},
    };
    for (const TScheduleCase& Case : Cases) {
        TTimerSchedule Schedule;
        Schedule.Start(Case.Interval, Case.Origin);
        Case.Hint(Schedule);
        EXPECT_EQ(Schedule.NextTick(Case.Now), Case.Expected) << Case.Name;
    }
}

// A timer that waits in signed 32-bit milliseconds (as Qt's does) must not
// read a tick far ahead as one in the past and fire at once, again and again.
TEST(TimerSchedule, DelayToTheNextTickIsItsDistanceAheadAtMostTheLongestWait)
{
    EXPECT_EQ(DelayUntil(107, 100), 7);
    EXPECT_EQ(DelayUntil(5, 0xFFFFFFFBu), 10) << "across the wrap of the tick count";
    EXPECT_EQ(DelayUntil(100 + 0x90000000u, 100), INT32_MAX);

    TTimerSchedule Schedule;
    Schedule.Start(0xF0000000u, 100);
    EXPECT_EQ(DelayUntil(*Schedule.NextTick(100), 100), INT32_MAX);
}

// An engine that ticks when the schedule says, in a simulated millisecond
// loop; with Obey false it ignores the hints and ticks every interval.
class TSimulatedEngine final : public TTimerEngine {
public:
    TSimulatedEngine(TTimer& Timer, bool Obey, const TManualClock& Clock) : FTimer(Timer), FObey(Obey), FClock(Clock)
    {
    }

    void Start(uint32_t Interval) override
    {
        FRunning = true;
        FSchedule.Start(Interval, FClock.Now());
    }
    void Stop() override { FRunning = false; }
    void IdleUntil(uint32_t Tick) override
    {
        if (FObey)
            FSchedule.IdleUntil(Tick, FClock.Now());
    }
    void IdleIndefinitely() override
    {
        if (FObey)
            FSchedule.IdleIndefinitely();
    }
    void WakeUp() override { FSchedule.WakeUp(FClock.Now()); }

    // Called once for every millisecond, after the clock has moved to it.
    void RunMillisecond()
    {
        if (!FRunning || FSchedule.NextTick(FClock.Now() - 1) != FClock.Now())
            return;
        FSchedule.Ticked();
        ++Ticks;
        FTimer.Tick();
    }

    int Ticks = 0;

private:
    TTimer& FTimer;
    bool FObey;
    const TManualClock& FClock;
    TTimerSchedule FSchedule;
    bool FRunning = false;
};

// Plays a looping 10-frame animation for a while under a script of user
// operations and returns every event with the millisecond it happened in.
struct TRun {
    std::vector<std::string> Events;
    int Ticks = 0;
};

TRun PlayScript(bool Obey, uint32_t TimerInterval)
{
    TManualClock* ClockOfRun = nullptr;
    TSimulatedEngine* Engine = nullptr;
    auto Previous = SetTimerEngineFactory([&](TTimer& Timer) {
        auto Made = std::make_unique<TSimulatedEngine>(Timer, Obey, *ClockOfRun);
        Engine = Made.get();
        return Made;
    });
    TManualClock Clock(0xFFFFF000u);  // the run crosses the wrap of the tick count
    ClockOfRun = &Clock;
    TScopedMemoryFiles Files;
    Files.Add("loop.flc", flic::Build(playertest::SolidFrames(10, 50)));
    TFliPlayerTimer Fli;
    SetTimerEngineFactory(std::move(Previous));

    TRun Run;
    const auto Record = [&Run, &Clock](const char* Kind) {
        return [&Run, &Clock, Kind](TFliPlayerTimer&, uint16_t FrameNo) {
            Run.Events.push_back(std::to_string(uint32_t(Clock.Now() + 0x1000u)) + " " + Kind + " " +
                                 std::to_string(FrameNo));
        };
    };
    Fli.OnFliNextFrame = Record("next");
    Fli.OnFliPaint = Record("paint");
    Fli.OnFliEnd = Record("end");
    Fli.SetFileName("loop.flc");
    Fli.SetTimerInterval(TimerInterval);
    Fli.Play();

    for (uint32_t Elapsed = 1; Elapsed <= 2000; ++Elapsed) {
        Clock.Advance(1);
        switch (Elapsed) {
        case 120: Fli.Pause(); break;
        case 300: Fli.Resume(); break;
        case 400: Fli.GotoFrame(3); break;
        case 500: Fli.SpeedOverride = 20; break;
        case 700: Fli.SpeedOverride = 0; break;
        case 900: Fli.Pause(); break;
        case 910: Fli.GotoFrame(8); break;
        case 1000: Fli.Resume(); break;
        case 1100: Fli.SetTimerInterval(TimerInterval + 2); break;
        case 1300: Fli.Loop = false; break;
        default: break;
        }
        Engine->RunMillisecond();
    }
    Run.Ticks = Engine->Ticks;
    return Run;
}

class SleepingTimer : public testing::TestWithParam<uint32_t> {};

TEST_P(SleepingTimer, PlaysExactlyAsATimerThatTicksEveryInterval)
{
    const TRun Always = PlayScript(false, GetParam());
    const TRun Sleeping = PlayScript(true, GetParam());
    ASSERT_GT(Always.Events.size(), 40u);
    EXPECT_EQ(Sleeping.Events, Always.Events);
    // Most ticks were slept through.
    EXPECT_LT(Sleeping.Ticks * 4, Always.Ticks) << Sleeping.Ticks << " of " << Always.Ticks;
}

INSTANTIATE_TEST_SUITE_P(TimerIntervals, SleepingTimer, testing::Values(1u, 7u));

}  // namespace
