// The reader's chunk decoders: each runs its free decoder over the chunk's
// data and the page or the palette block, and keeps what it clipped or ran
// short of with the frame, placed in the file.

#include "FliChunkDecoders.h"
#include "FliFrameReader.h"
#include "FliHiColourDecoders.h"

namespace {

// The data of the chunk just read; the cursor has checked its Size.
TChunkReader ChunkData(const uint8_t* Buffer, const TFliChunkHeader& Header)
{
    const int32_t Size = Header.Size - FliChunkHeaderSize;
    return TChunkReader(Buffer, Size > 0 ? static_cast<size_t>(Size) : 0);
}

}  // namespace

void TFliFrameReader::DecodeChunk()
{
    if (FPixelFormat != TFliPixelFormat::Indexed)
        return DecodeHiColourChunk();
    switch (FChunkHeader.ChunkType) {
        case COLOR_256: DecodeColorPackets(0); break;
        case DELTA_FLC: DecodeDeltaFlc(); break;
        case COLOR_64: DecodeColorPackets(2); break;
        case DELTA_FLI: DecodeDeltaFli(); break;
        case BLACK: DecodeBlack(); break;
        case BYTE_RUN: DecodeByteRun(); break;
        case FLI_COPY: DecodeCopy(); break;
        default: break;  // other chunk types carry nothing the player shows
    }
}

void TFliFrameReader::DecodeHiColourChunk()
{
    // Palette chunks such files may hold colour nothing: they are passed over.
    TChunkFinding Finding;
    const TWordPageView Page(FPage.get(), FPageWidth, FPageHeight, &FChangedRows, &Finding);
    if (FliHiColourDecoders::Chunk(FChunkHeader.ChunkType, ChunkData(FChunkData, FChunkHeader), Page) ==
        FliHiColourDecoders::TEffect::WholePage)
        FSeekIndex.WholePageSet();
    NoteChunkFinding(Finding);
}

TPageView TFliFrameReader::PageView(TChunkFinding* Finding)
{
    return TPageView(FPage.get(), static_cast<uint16_t>(FPageWidth * PixelBytes()), FPageHeight, &FChangedRows,
                     Finding);
}

void TFliFrameReader::NoteChunkFinding(const TChunkFinding& Found)
{
    if (!Found.Found())
        return;
    TFliFinding Finding = Found.Finding();
    Finding.Frame = FDecodedFrame;
    Finding.ChunkType = FChunkHeader.ChunkType;
    Finding.Offset = FCursor->ChunkStart();
    Finding.Chunk = FCursor->ChunkIndex();
    FFrameFindings.push_back(Finding);
}

void TFliFrameReader::DecodeDeltaFlc()
{
    TChunkFinding Finding;
    FliDecoders::DeltaFlc(ChunkData(FChunkData, FChunkHeader), PageView(&Finding));
    NoteChunkFinding(Finding);
}

void TFliFrameReader::DecodeColorPackets(unsigned Shift)
{
    TChunkFinding Finding;
    FSeekIndex.PaletteEntriesSet(FliDecoders::ColorPackets(ChunkData(FChunkData, FChunkHeader),
                                                           FPaletteBlock.palPalEntry, Shift, &Finding));
    NoteChunkFinding(Finding);
    // The surface still shows the frame before this one, in its own colours:
    // the block waits for this frame's transfer.
    FPaletteChanged = true;
}

void TFliFrameReader::DecodeDeltaFli()
{
    TChunkFinding Finding;
    FliDecoders::DeltaFli(ChunkData(FChunkData, FChunkHeader), PageView(&Finding));
    NoteChunkFinding(Finding);
}

void TFliFrameReader::DecodeBlack()
{
    FliDecoders::Black(PageView());
    FSeekIndex.WholePageSet();
}

void TFliFrameReader::DecodeByteRun()
{
    TChunkFinding Finding;
    if (FliDecoders::ByteRun(ChunkData(FChunkData, FChunkHeader), PageView(&Finding)))
        FSeekIndex.WholePageSet();
    NoteChunkFinding(Finding);
}

void TFliFrameReader::DecodeCopy()
{
    TChunkFinding Finding;
    if (FliDecoders::Copy(ChunkData(FChunkData, FChunkHeader), PageView(&Finding)))
        FSeekIndex.WholePageSet();
    NoteChunkFinding(Finding);
}
