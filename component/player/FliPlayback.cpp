// When frames are read, shown and painted: the timer tick, and navigation to
// a frame for a playing, paused or stopped player.

#include "FliPlayerTimer.h"

#include "FliBusy.h"
#include "TickCount.h"

int32_t TFliPlayerTimer::NextInterval() const
{
    return ScaledInterval(SpeedOverride != 0 ? SpeedOverride : FFrameInterval, FSpeedStep);
}

int32_t TFliPlayerTimer::SpeedInterval() const
{
    return SpeedOverride != 0 ? SpeedOverride : FrameIntervalFor(Header().Magic, Header().Speed);
}

uint32_t TFliPlayerTimer::ShownDueTick() const
{
    // A non-positive interval made the due time the tick's own.
    const int32_t Interval = NextInterval();
    return Interval > 0 ? FDueTick - static_cast<uint32_t>(Interval) : FDueTick;
}

void TFliPlayerTimer::TimerTick()
{
    // Event handlers run inside a tick, a frame read, GotoFrame and
    // ShowFrame; one that runs a message loop (a modal box) lets further
    // ticks in. Such a tick does nothing: it would read the file under the
    // read in progress, or show frames the interrupted operation then
    // skips or shows twice.
    if (FBusy > 0)
        return;
    const TBusyScope Busy(FBusy);
    if (FState == FliPlaying) {
        if (FNeedDecode)
            ReadNextFrame();
        if (!FNeedDecode) {
            const uint32_t Now = GetTickCount();
            // Compared as a signed distance, so a due time on the other side
            // of the tick count's wrap is still seen as past or future.
            if (static_cast<int32_t>(Now - FDueTick) >= 0) {
                const int32_t Interval = NextInterval();
                // A non-positive interval makes every tick due; restarting
                // from now keeps that true however long the playback runs.
                FDueTick = Interval > 0 ? FDueTick + static_cast<uint32_t>(Interval) : Now;
                FNeedDecode = true;
                FCurrentFrame = FReader.DecodedFrame();
                FHaveFrame = true;
                TransferPage();
                DoFliNextFrame(FCurrentFrame);
            }
        }
    }
    if (FNeedDecode) {
        try {
            ReadNextFrame();
        } catch (...) {
            // The read that fails has closed the file; the frame this tick
            // has shown is painted before the error goes on, so that
            // playback ends with it on the screen.
            PaintShownFrame();
            throw;
        }
    }
    PaintShownFrame();
    HintTimer();
}

void TFliPlayerTimer::PaintShownFrame()
{
    if (FPaintedFrame != FCurrentFrame)
        PaintChanges();
}

void TFliPlayerTimer::HintTimer()
{
    // Between due times a tick only compares the tick count, and while
    // paused with the next frame on the page it does nothing at all: the
    // timer may sleep through those ticks.
    if (FNeedDecode || FPaintedFrame != FCurrentFrame)
        return;
    if (FState == FliPlaying)
        FTimer.IdleUntil(FDueTick);
    else if (FState == FliPaused)
        FTimer.IdleIndefinitely();
}

void TFliPlayerTimer::ReadNextFrame()
{
    const TBusyScope Busy(FBusy);
    if (FState == FliStopped)
        return;
    try {
        // Counted wide, so that the frame after 65535 is past the end too.
        const uint32_t Next = uint32_t(FReader.DecodedFrame()) + 1;
        if (Next > Header().Frames && !Loop) {
            DoFliEnd(static_cast<uint16_t>(Next));
            Stop();
            return;
        }
        FReader.ReadNextFrame();
        if (const TFliFinding* Damage = FReader.FrameDamage(); Damage && !FFileDamage)
            FFileDamage = *Damage;
        FNeedDecode = false;
    } catch (...) {
        // A file that cannot be read is closed at once: its error is
        // reported once, and the last frame shown stays on the surface.
        Stop();
        throw;
    }
}

void TFliPlayerTimer::TransferPage()
{
    if (!FReader.Page())
        return;
    // The palette block goes to the surface with the frame whose chunks
    // changed it: the page and the block run ahead of the surface together.
    if (FReader.TakePaletteChange())
        FPainter.TakePalette(FReader.PaletteBlock());
    FPainter.Transfer(FReader.Page(), FReader.ChangedRows());
}

bool TFliPlayerTimer::GotoFrame(uint16_t FrameNo)
{
    const TBusyScope Busy(FBusy);
    const bool InRange = FrameNo >= 1 && FrameNo <= Header().Frames;
    // A frame outside the animation leaves the reader as it stands: were
    // the page marked as rewound without a read, a later GotoFrame of the
    // last frame would find that number decoded and show the stale page.
    if (InRange && (FState == FliPlaying || FState == FliPaused)) {
        // Going back starts again at frame 1.
        if (FrameNo == 1 || FrameNo < FReader.DecodedFrame())
            FReader.Rewind();
        // A snapshot holds a whole frame, as a read does.
        if (FReader.GoOnFromSnapshot(FrameNo))
            FNeedDecode = false;
        while (FReader.DecodedFrame() != FrameNo && FState != FliStopped)
            ReadNextFrame();
    }
    bool Result = false;
    if (FState != FliStopped && InRange && FrameNo == FReader.DecodedFrame()) {
        FCurrentFrame = FrameNo;
        FHaveFrame = true;
        TransferPage();
        PaintChanges();
        Result = true;
    }
    DoFliNextFrame(FCurrentFrame);
    FTimer.WakeUp();
    return Result;
}

bool TFliPlayerTimer::ShowFrame(uint16_t FrameNo)
{
    if (FState != FliStopped)
        return false;
    const TBusyScope Busy(FBusy);
    Play();
    bool Result = false;
    try {
        if (FState == FliPlaying)
            Result = GotoFrame(FrameNo);
    } catch (...) {
        Stop();
        throw;
    }
    Stop();
    return Result;
}
