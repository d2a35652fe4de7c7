// The component's chunk decoders: each runs its free decoder over the
// chunk's data and the page or the palette block.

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

TPageView TFliPlayerTimer::PageView()
{
    return TPageView(FPage.get(), FPageWidth, FPageHeight, &FChangedRows);
}

void TFliPlayerTimer::DecodeColor256()
{
    DecodeColorPackets(0);
}

void TFliPlayerTimer::DecodeDeltaFlc()
{
    FliDecoders::DeltaFlc(ChunkData(FChunkData, FChunkHeader), PageView());
}

void TFliPlayerTimer::DecodeColor64()
{
    DecodeColorPackets(2);
}

void TFliPlayerTimer::DecodeColorPackets(unsigned Shift)
{
    FSeekIndex.PaletteEntriesSet(
        FliDecoders::ColorPackets(ChunkData(FChunkData, FChunkHeader), FPaletteBlock.palPalEntry, Shift));
    // The surface still shows the frame before this one, in its own colours:
    // the block waits for this frame's transfer.
    FPaletteWaiting = true;
}

void TFliPlayerTimer::DecodeDeltaFli()
{
    FliDecoders::DeltaFli(ChunkData(FChunkData, FChunkHeader), PageView());
}

void TFliPlayerTimer::DecodeBlack()
{
    FliDecoders::Black(PageView());
    FSeekIndex.WholePageSet();
}

void TFliPlayerTimer::DecodeByteRun()
{
    if (FliDecoders::ByteRun(ChunkData(FChunkData, FChunkHeader), PageView()))
        FSeekIndex.WholePageSet();
}

void TFliPlayerTimer::DecodeCopy()
{
    if (FliDecoders::Copy(ChunkData(FChunkData, FChunkHeader), PageView()))
        FSeekIndex.WholePageSet();
}
