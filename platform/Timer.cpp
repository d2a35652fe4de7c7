/*
 * Turns the enabled state and interval into Start and Stop calls on an engine, which reports
 * expiries back through Tick. The engine comes from the factory set at construction, so a later
 * factory does not affect existing timers.
 */
#include "Timer.h"

namespace {

TTimerEngineFactory& Factory()
{
    static TTimerEngineFactory Current;
    return Current;
}

}  // namespace

TTimerEngineFactory SetTimerEngineFactory(TTimerEngineFactory NewFactory)
{
    TTimerEngineFactory Previous = std::move(Factory());
    Factory() = std::move(NewFactory);
    return Previous;
}

TTimer::TTimer()
{
    if (Factory())
        FEngine = Factory()(*this);
    // Enabled with 1000 ms by default, the engine starts here, before OnTimer can be assigned;
    // Tick checks for that.
    UpdateEngine();
}

TTimer::~TTimer()
{
    if (FEngine)
        FEngine->Stop();
}

void TTimer::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    UpdateEngine();
}

void TTimer::SetInterval(uint32_t Value)
{
    if (Value == FInterval)
        return;
    FInterval = Value;
    UpdateEngine();
}

void TTimer::Tick()
{
    if (FEnabled && OnTimer)
        OnTimer();
}

void TTimer::IdleUntil(uint32_t TickCount)
{
    if (FEngine && FEnabled)
        FEngine->IdleUntil(TickCount);
}

void TTimer::IdleIndefinitely()
{
    if (FEngine && FEnabled)
        FEngine->IdleIndefinitely();
}

void TTimer::WakeUp()
{
    if (FEngine && FEnabled)
        FEngine->WakeUp();
}

void TTimer::UpdateEngine()
{
    if (!FEngine)
        return;
    if (FEnabled && FInterval > 0)
        FEngine->Start(FInterval);
    else
        FEngine->Stop();
}
