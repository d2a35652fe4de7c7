// The platform timer: ticks reach OnTimer only while it is enabled, and the
// engine that drives it runs exactly while the timer is enabled with a
// non-zero interval, at that interval.

#include "Timer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace {

// Checks what a TTimer asks of the engine that drives it and which ticks it passes on.
// TRecordingEngine writes each start and stop into a TEngineState kept outside it, because the
// timer owns the engine and destroys it before the last checks are made. TScopedEngines supplies
// such engines through the factory, so it has to exist before the timer under test and go after
// it.
struct TEngineState {
    bool Running = false;
    uint32_t Interval = 0;
    int Engines = 0;  // engines alive
};

class TRecordingEngine final : public TTimerEngine {
public:
    explicit TRecordingEngine(TEngineState& State) : FState(State) { ++FState.Engines; }
    ~TRecordingEngine() override { --FState.Engines; }
    void Start(uint32_t Interval) override
    {
        FState.Running = true;
        FState.Interval = Interval;
    }
    void Stop() override { FState.Running = false; }

private:
    TEngineState& FState;
};

// Timers made while it lives get a recording engine.
class TScopedEngines {
public:
    TScopedEngines()
        : FPrevious(SetTimerEngineFactory([this](TTimer&) { return std::make_unique<TRecordingEngine>(State); }))
    {
    }
    ~TScopedEngines() { SetTimerEngineFactory(std::move(FPrevious)); }
    TScopedEngines(const TScopedEngines&) = delete;
    TScopedEngines& operator=(const TScopedEngines&) = delete;

    TEngineState State;

private:
    TTimerEngineFactory FPrevious;
};

TEST(Timer, TickReachesOnTimerOnlyWhileEnabled)
{
    TTimer Timer;
    int Fired = 0;
    Timer.Tick();  // nothing assigned: nothing happens
    Timer.OnTimer = [&] { ++Fired; };
    Timer.Tick();
    Timer.SetEnabled(false);
    Timer.Tick();
    Timer.SetEnabled(true);
    Timer.Tick();
    // The second and fourth ticks count; the one during the disabled spell is dropped, not
    // delivered on enabling.
    EXPECT_EQ(Fired, 2);
}

TEST(Timer, EngineRunsExactlyWhileEnabledWithAnInterval)
{
    TScopedEngines Engines;
    {
        TTimer Timer;
        // Each step builds on the state the earlier ones left, so their order matters. The 40 set
        // while disabled shows only at the next step, and interval 0 stops the engine without
        // disabling the timer, so setting 7 alone restarts it.
        const struct {
            std::function<void()> Change;
            bool Running;
            uint32_t Interval;
        } Steps[] = {
            {[] {}, true, 1000},
            {[&] { Timer.SetEnabled(false); }, false, 0},
            {[&] { Timer.SetInterval(40); }, false, 0},
            {[&] { Timer.SetEnabled(true); }, true, 40},
            {[&] { Timer.SetInterval(25); }, true, 25},
            {[&] { Timer.SetInterval(0); }, false, 0},
            {[&] { Timer.SetInterval(7); }, true, 7},
        };
        int Step = 0;
        for (const auto& Each : Steps) {
            Each.Change();
            EXPECT_EQ(Engines.State.Running, Each.Running) << "step " << Step;
            // Stop leaves the recorded interval as it was, so it is compared only while the engine
            // runs.
            if (Each.Running) {
                EXPECT_EQ(Engines.State.Interval, Each.Interval) << "step " << Step;
            }
            ++Step;
        }
    }
    EXPECT_FALSE(Engines.State.Running) << "a timer stops its engine when it goes";
    EXPECT_EQ(Engines.State.Engines, 0);
}

}  // namespace
