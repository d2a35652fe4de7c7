// Seeking through the index: the reader offers each frame it has read, and
// GotoFrame goes on from a snapshot instead of reading from frame 1.

#include "FliPlayerTimer.h"

#include <cstring>

void TFliPlayerTimer::OfferSnapshot()
{
    const int64_t Position = FCursor->Place().Position;
    if (!FSeekIndex.Due(FDecodedFrame, Position))
        return;
    TFliSnapshot* Snapshot = FSeekIndex.Reach(FDecodedFrame, Position);
    if (!Snapshot)
        return;
    Snapshot->Place = FCursor->Place();
    Snapshot->Palette = FPaletteBlock;
    std::memcpy(Snapshot->Page.get(), FPage.get(), size_t(FPageWidth) * FPageHeight);
}

bool TFliPlayerTimer::GoOnFromSnapshot(uint16_t FrameNo, bool Rewind)
{
    const TFliSnapshot* Snapshot = FSeekIndex.Nearest(FrameNo);
    if (!Snapshot || (!Rewind && Snapshot->Frame <= FDecodedFrame))
        return false;
    RestoreSnapshot(*Snapshot);
    return true;
}

void TFliPlayerTimer::RestoreSnapshot(const TFliSnapshot& Snapshot)
{
    FCursor->GoTo(Snapshot.Place);
    FStream->Seek(Snapshot.Position, TSeekOrigin::Beginning);
    FDecodedFrame = Snapshot.Frame;
    // Written through the page view, so that the next transfer moves it all.
    PageView().Copy(0, Snapshot.Page.get(), size_t(FPageWidth) * FPageHeight);
    // Like a palette chunk read on the way, the restored palette waits for
    // the transfer of the frame it belongs to.
    FPaletteBlock = Snapshot.Palette;
    FPaletteWaiting = true;
    // The page holds a whole frame, as after a read.
    FNeedDecode = false;
    FSeekIndex.Restored(Snapshot);
}
