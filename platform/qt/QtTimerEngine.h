#pragma once
// Drives a TTimer with a precise QTimer from the Qt event loop. Whatever a
// tick lets through goes to the application's error report, and the timer
// keeps running, as the platform's own timers do.

#include "Timer.h"

#include <QTimer>

class TQtTimerEngine final : public TTimerEngine {
public:
    explicit TQtTimerEngine(TTimer& Timer);

    void Start(uint32_t Interval) override;
    void Stop() override;

private:
    QTimer FTimer;
};

// The factory SetTimerEngineFactory takes.
TTimerEngineFactory QtTimerEngineFactory();
