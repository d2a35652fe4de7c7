// The component's chunk decoders: each runs its free decoder over the
// chunk's data and the page or the palette block, and keeps what it
// clipped or ran short of with the frame, placed in the file.

#include "FliChunkDecoders.h"
#include "FliPlayerTimer.h"

namespace {

// The data of the chunk just read; the reader has checked its Size.
TChunkReader ChunkData(const uint8_t* Buffer, const TFliChunkHeader& Header)
{
    const int32_t Size = Header.Size - FliChunkHeaderSize;
    return TChunkReader(Buffer, Size > 0 ? static_cast<size_t>(Size) : 0);
}

}  // namespace

TPageView TFliPlayerTimer::PageView(TChunkFinding* Finding)
{
    return TPageView(FPage.get(), FPageWidth, FPageHeight, &FChangedRows, Finding);
}

void TFliPlayerTimer::NoteChunkFinding(const TChunkFinding& Found)
{
    if (!Found.Found())
        return;
    TFliFinding Finding = Found.Finding();
    Finding.Frame = FDecodedFrame;
    Finding.ChunkType = FChunkHeader.ChunkType;
    Finding.Offset = FCursor->ChunkStart();
    Finding.Chunk = FCursor->ChunkIndex();
    NoteFinding(Finding);
}

void TFliPlayerTimer::DecodeColor256()
{
    DecodeColorPackets(0);
}

void TFliPlayerTimer::DecodeDeltaFlc()
{
    TChunkFinding Finding;
    FliDecoders::DeltaFlc(ChunkData(FChunkData, FChunkHeader), PageView(&Finding));
    NoteChunkFinding(Finding);
}

void TFliPlayerTimer::DecodeColor64()
{
    DecodeColorPackets(2);
}

void TFliPlayerTimer::DecodeColorPackets(unsigned Shift)
{
    TChunkFinding Finding;
    FSeekIndex.PaletteEntriesSet(FliDecoders::ColorPackets(ChunkData(FChunkData, FChunkHeader),
                                                           FPaletteBlock.palPalEntry, Shift, &Finding));
    NoteChunkFinding(Finding);
    // The surface still shows the frame before this one, in its own colours:
    // the block waits for this frame's transfer.
    FPaletteWaiting = true;
}

void TFliPlayerTimer::DecodeDeltaFli()
{
    TChunkFinding Finding;
    FliDecoders::DeltaFli(ChunkData(FChunkData, FChunkHeader), PageView(&Finding));
    NoteChunkFinding(Finding);
}

void TFliPlayerTimer::DecodeBlack()
{
    FliDecoders::Black(PageView());
    FSeekIndex.WholePageSet();
}

void TFliPlayerTimer::DecodeByteRun()
{
    TChunkFinding Finding;
    if (FliDecoders::ByteRun(ChunkData(FChunkData, FChunkHeader), PageView(&Finding)))
        FSeekIndex.WholePageSet();
    NoteChunkFinding(Finding);
}

void TFliPlayerTimer::DecodeCopy()
{
    TChunkFinding Finding;
    if (FliDecoders::Copy(ChunkData(FChunkData, FChunkHeader), PageView(&Finding)))
        FSeekIndex.WholePageSet();
    NoteChunkFinding(Finding);
}
