// When frames are read, shown and painted: the timer tick, and navigation to
// a frame for a playing, paused or stopped player.

#include "FliPlayerTimer.h"

#include "Exceptions.h"
#include "TickCount.h"

namespace {

// Marks a frame read or navigation in progress for its whole extent, so
// that a tick dispatched by a message loop inside it (a modal box opened by
// an event handler) does nothing instead of reading the file underneath it.
class TBusy {
public:
    explicit TBusy(int& Counter) : FCounter(Counter) { ++FCounter; }
    ~TBusy() { --FCounter; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

private:
    int& FCounter;
};

}  // namespace

int32_t TFliPlayerTimer::NextInterval() const
{
    return SpeedOverride != 0 ? SpeedOverride : FFrameInterval;
}

void TFliPlayerTimer::TimerTick()
{
    if (FBusy > 0)
        return;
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
                FCurrentFrame = FDecodedFrame;
                FHaveFrame = true;
                TransferPage();
                DoFliNextFrame(FCurrentFrame);
            }
        }
    }
    if (FNeedDecode)
        ReadNextFrame();
    if (FPaintedFrame != FCurrentFrame)
        Paint();
}

void TFliPlayerTimer::TransferPage()
{
    if (FPage)
        SetBitmapBits(FDib->Bitmap, uint32_t(FPageWidth) * FPageHeight, FPage.get());
}

bool TFliPlayerTimer::GotoFrame(uint16_t FrameNo)
{
    const TBusy Busy(FBusy);
    FSeeking = true;
    bool Result = false;
    try {
        if (FState == FliPlaying || FState == FliPaused) {
            if (FrameNo == 1 || FrameNo < FDecodedFrame)
                FDecodedFrame = FHeader.Frames;
            if (FrameNo >= 1 && FrameNo <= FHeader.Frames)
                while (FDecodedFrame != FrameNo && FState != FliStopped)
                    ReadNextFrame();
        }
    } catch (...) {
        FSeeking = false;
        throw;
    }
    if (FState != FliStopped && FrameNo == FDecodedFrame && FrameNo >= 1 && FrameNo <= FHeader.Frames) {
        FCurrentFrame = FrameNo;
        FHaveFrame = true;
        TransferPage();
        Paint();
        Result = true;
    }
    DoFliNextFrame(FCurrentFrame);
    FSeeking = false;
    return Result;
}

bool TFliPlayerTimer::ShowFrame(uint16_t FrameNo)
{
    if (FState != FliStopped)
        return false;
    const TBusy Busy(FBusy);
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
