// Seeking through the index: the reader offers each frame it has read, and
// a seek goes on from a snapshot instead of reading from frame 1.

#include "FliFrameReader.h"

#include <cstring>

void TFliFrameReader::OfferSnapshot()
{
    const int64_t Position = FCursor->Place().Position;
    if (!FSeekIndex.Due(FDecodedFrame, Position))
        return;
    TFliSnapshot* Snapshot = FSeekIndex.Reach(FDecodedFrame, Position);
    if (!Snapshot)
        return;
    Snapshot->Place = FCursor->Place();
    Snapshot->Palette = FPaletteBlock;
    std::memcpy(Snapshot->Page.get(), FPage.get(), PageBytes());
}

bool TFliFrameReader::GoOnFromSnapshot(uint16_t FrameNo)
{
    const TFliSnapshot* Snapshot = FSeekIndex.Nearest(FrameNo);
    if (!Snapshot || Snapshot->Frame <= FDecodedFrame)
        return false;
    RestoreSnapshot(*Snapshot);
    return true;
}

void TFliFrameReader::RestoreSnapshot(const TFliSnapshot& Snapshot)
{
    FCursor->GoTo(Snapshot.Place);
    FStream->Seek(Snapshot.Position, TSeekOrigin::Beginning);
    FDecodedFrame = Snapshot.Frame;
    // Written through the page view, so that the next transfer moves it all.
    PageView().Copy(0, Snapshot.Page.get(), PageBytes());
    // Like a palette chunk read on the way, the restored palette waits for
    // the transfer of the frame it belongs to.
    FPaletteBlock = Snapshot.Palette;
    FPaletteChanged = true;
    FSeekIndex.Restored(Snapshot);
}
