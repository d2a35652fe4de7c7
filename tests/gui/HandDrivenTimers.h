#pragma once
// Timers created while a THandDrivenTimers lives are driven by hand, not by
// Qt: a test fires them when it wants a tick.

#include "Timer.h"

class THandDrivenTimers {
public:
    THandDrivenTimers() : FPrevious(SetTimerEngineFactory({})) {}
    ~THandDrivenTimers() { SetTimerEngineFactory(FPrevious); }
    THandDrivenTimers(const THandDrivenTimers&) = delete;
    THandDrivenTimers& operator=(const THandDrivenTimers&) = delete;

private:
    TTimerEngineFactory FPrevious;
};
