/*
 * Each QTimer shot is armed for one tick only: when it fires, the schedule is told, the TTimer
 * ticks, and the schedule is asked for the next due time. Start, the idle calls and WakeUp change
 * the schedule first and then re-arm, so the pending shot follows it.
 */
#include "QtTimerEngine.h"

#include "ErrorReport.h"
#include "TickCount.h"

TQtTimerEngine::TQtTimerEngine(TTimer& Timer)
{
    // A coarse timer may fire up to 5 % late; frames are due to the
    // millisecond.
    FTimer.setTimerType(Qt::PreciseTimer);
    FTimer.setSingleShot(true);
    QObject::connect(&FTimer, &QTimer::timeout, [this, &Timer] {
        FSchedule.Ticked();
        RunReportingErrors([&Timer] { Timer.Tick(); });
        // Armed after the tick, so an idle or stop request made inside Tick already counts.
        Arm();
    });
}

void TQtTimerEngine::Arm()
{
    if (!FRunning)
        return;
    const uint32_t Now = GetTickCount();
    const std::optional<uint32_t> Next = FSchedule.NextTick(Now);
    if (!Next) {
        FTimer.stop();
        return;
    }
    FTimer.start(DelayUntil(*Next, Now));
}

void TQtTimerEngine::Start(uint32_t Interval)
{
    FRunning = true;
    FSchedule.Start(Interval, GetTickCount());
    Arm();
}

void TQtTimerEngine::Stop()
{
    FRunning = false;
    FTimer.stop();
}

void TQtTimerEngine::IdleUntil(uint32_t Tick)
{
    FSchedule.IdleUntil(Tick, GetTickCount());
    Arm();
}

void TQtTimerEngine::IdleIndefinitely()
{
    FSchedule.IdleIndefinitely();
    Arm();
}

void TQtTimerEngine::WakeUp()
{
    FSchedule.WakeUp(GetTickCount());
    Arm();
}

TTimerEngineFactory QtTimerEngineFactory()
{
    return [](TTimer& Timer) { return std::make_unique<TQtTimerEngine>(Timer); };
}
