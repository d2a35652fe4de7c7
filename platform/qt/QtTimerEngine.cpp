#include "QtTimerEngine.h"

#include "ErrorReport.h"

#include <algorithm>
#include <climits>

TQtTimerEngine::TQtTimerEngine(TTimer& Timer)
{
    // A coarse timer may fire up to 5 % late; frames are due to the
    // millisecond.
    FTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FTimer, &QTimer::timeout, [&Timer] { RunReportingErrors([&Timer] { Timer.Tick(); }); });
}

void TQtTimerEngine::Start(uint32_t Interval)
{
    FTimer.start(static_cast<int>(std::min<uint32_t>(Interval, INT_MAX)));
}

void TQtTimerEngine::Stop()
{
    FTimer.stop();
}

TTimerEngineFactory QtTimerEngineFactory()
{
    return [](TTimer& Timer) { return std::make_unique<TQtTimerEngine>(Timer); };
}
