// Reading the animation frame by frame: the next frame's number, its header
// (past one prefix frame, or found again after damage), its chunks into the
// chunk buffer and through the decoders.
//
// Damage costs the damaged frame only: every frame after it keeps its own
// number, and the player stays in the state it was in.
// - A chunk whose size cannot be right (smaller than its header, larger than
//   what is left of its frame) ends the decoding of its frame; the chunks
//   before it stay, and the next frame is read at the frame's own end.
// - A frame header whose size cannot be right (smaller than the header,
//   running past the end of the file) still takes its frame number, but
//   none of its chunks is decoded: its chunk headers are as doubtful as its
//   size. The next frame header is looked for from the byte after this
//   header's first.
// - Where no frame header is, the next one is looked for from the byte after
//   the first that should have been one; the frame found takes the number.
// Each look goes forward from the damage, so a damaged file can neither
// loop within one read nor reach back before frame 1. What playback goes on
// past is noted in FFileDamage for the host; damage that no frame header
// follows ends playback with EFliDamaged.

#include "Exceptions.h"
#include "FliBusy.h"
#include "FliFrameScan.h"
#include "FliPlayerTimer.h"

#include <algorithm>
#include <climits>
#include <new>
#include <utility>

namespace {

// Spare bytes of a new chunk buffer beyond the chunk that needed it, so that
// a file allocates again only for a chunk larger than any before it.
constexpr int64_t ChunkBufferSpare = 1000;

}  // namespace

void TFliPlayerTimer::ReadNextFrame()
{
    const TBusyScope Busy(FBusy);
    try {
        if (FState != FliStopped)
            AdvanceFrameNumber();
        if (FState == FliStopped)
            return;
        if (FDecodedFrame == 1)
            FSeekIndex.BeginPass();
        FFrameFindings.clear();
        FindFrameHeader();
        if (FrameFitsFile(FFrameHeader.Size)) {
            ReadChunks();
            FStream->Seek(FFrameStart + FFrameHeader.Size, TSeekOrigin::Beginning);
        } else {
            NoteDamage(ImpossibleFrameSize(FDecodedFrame, FFrameStart, FFrameHeader.Size));
            FScanFrom = FFrameStart + 1;
        }
        FNeedDecode = false;
        OfferSnapshot();
    } catch (...) {
        // A file that cannot be read is closed at once: its error is
        // reported once, and the last frame shown stays on the surface.
        Stop();
        throw;
    }
}

void TFliPlayerTimer::AdvanceFrameNumber()
{
    // Counted wide, so that the frame after 65535 is past the end too.
    const uint32_t Next = uint32_t(FDecodedFrame) + 1;
    FDecodedFrame = static_cast<uint16_t>(Next);
    if (Next <= FHeader.Frames)
        return;
    if (Loop || FSeeking) {
        FStream->Seek(FFirstFrameOffset, TSeekOrigin::Beginning);
        FScanFrom = -1;
        FDecodedFrame = 1;
    } else {
        DoFliEnd(FDecodedFrame);
        Stop();
    }
}

void TFliPlayerTimer::FindFrameHeader()
{
    if (FScanFrom >= 0) {
        Resynchronise(std::exchange(FScanFrom, -1));
        return;
    }
    FFrameStart = FStream->Position();
    ReadFrameHeader();
    if (FFrameHeader.FrameType == FrameTypePrefix)
        SkipPrefixFrame();
    if (FFrameHeader.FrameType != FrameTypeFrame)
        Resynchronise(FFrameStart + 1);
}

void TFliPlayerTimer::ReadFrameHeader()
{
    CheckFileHolds(FliFrameHeaderSize);
    uint8_t Bytes[FliFrameHeaderSize];
    FStream->ReadBuffer(Bytes, sizeof Bytes);
    FFrameHeader.Read(Bytes);
}

void TFliPlayerTimer::SkipPrefixFrame()
{
    // A prefix frame whose size cannot be right stays as it is and counts
    // as damaged: its size would lead back, or out of the file.
    if (!FrameFitsFile(FFrameHeader.Size))
        return;
    FFrameStart += FFrameHeader.Size;
    FStream->Seek(FFrameStart, TSeekOrigin::Beginning);
    ReadFrameHeader();
}

void TFliPlayerTimer::Resynchronise(int64_t From)
{
    // The damage begins at the byte before From.
    if (!SeekNextFrameHeader(*FStream, From, FFileSize))
        throw EFliDamaged(NoFrameAfter(FDecodedFrame, From - 1));
    FFrameStart = FStream->Position();
    NoteDamage(SkippedBytes(FDecodedFrame, From - 1, FFrameStart));
    ReadFrameHeader();
}

bool TFliPlayerTimer::FrameFitsFile(int32_t Size) const
{
    // One byte past the end is allowed: some writers leave the last frame's
    // pad byte out.
    return Size >= FliFrameHeaderSize && Size <= FFileSize - FFrameStart + 1;
}

void TFliPlayerTimer::CheckFileHolds(int64_t Count) const
{
    // The read would fail all the same; this one also says where the file
    // ends, for a reader that wants to tell it.
    if (Count > FFileSize - FStream->Position())
        throw EFliFileEnds(FileEndsIn(FDecodedFrame, FFrameStart, FFileSize));
}

void TFliPlayerTimer::ReadChunks()
{
    int32_t Remainder = FFrameHeader.Size - FliFrameHeaderSize;
    for (uint32_t Chunk = 0; Chunk < FFrameHeader.Chunks; ++Chunk) {
        // Nothing is read beyond the frame's end: a chunk header that would
        // not fit, or a chunk larger than the rest of the frame, ends it.
        const int64_t ChunkStart = FStream->Position();
        bool Fits = Remainder >= FliChunkHeaderSize;
        if (Fits) {
            CheckFileHolds(FliChunkHeaderSize);
            uint8_t Bytes[FliChunkHeaderSize];
            FStream->ReadBuffer(Bytes, sizeof Bytes);
            FChunkHeader.Read(Bytes);
            Fits = FChunkHeader.Size >= FliChunkHeaderSize && FChunkHeader.Size <= Remainder;
        }
        if (!Fits) {
            NoteDamage(DamagedChunk(FDecodedFrame, ChunkStart));
            return;
        }
        Remainder -= FChunkHeader.Size;
        ReadChunkData();
        DecodeChunk();
        // Data read in place may have turned to zeros under the decoder
        // when the file shrank: that is a read error, like any other.
        if (FChunkData != FChunkBuffer.get() && !FStream->InPlaceIntact())
            throw EReadError();
    }
}

void TFliPlayerTimer::NoteDamage(TFliDamage Damage)
{
    FSeekIndex.PassDamaged();
    if (!FFileDamage)
        FFileDamage = std::move(Damage);
}

void TFliPlayerTimer::ReadChunkData()
{
    const int32_t DataSize = FChunkHeader.Size - FliChunkHeaderSize;
    FChunkData = FStream->ReadInPlace(DataSize);
    if (FChunkData)
        return;
    CheckFileHolds(DataSize);
    if (DataSize >= FChunkBufferSize) {
        // A chunk the file cannot hold fails before its buffer is allocated.
        // (Asked only here: the size of a file costs a system call, and a
        // read into the buffer in hand fails by itself at the file's end.)
        if (DataSize > FStream->Size() - FStream->Position())
            throw EReadError();
        FChunkBuffer.reset();
        FChunkBufferSize = 0;
        const int64_t NewSize = std::min<int64_t>(int64_t(DataSize) + ChunkBufferSpare, INT32_MAX);
        FChunkBuffer.reset(new (std::nothrow) uint8_t[static_cast<size_t>(NewSize)]);
        if (!FChunkBuffer)
            throw EOutOfMemory("Out of memory");
        FChunkBufferSize = static_cast<int32_t>(NewSize);
    }
    FStream->ReadBuffer(FChunkBuffer.get(), DataSize);
    FChunkData = FChunkBuffer.get();
}

void TFliPlayerTimer::DecodeChunk()
{
    switch (FChunkHeader.ChunkType) {
        case COLOR_256: DecodeColor256(); break;
        case DELTA_FLC: DecodeDeltaFlc(); break;
        case COLOR_64: DecodeColor64(); break;
        case DELTA_FLI: DecodeDeltaFli(); break;
        case BLACK: DecodeBlack(); break;
        case BYTE_RUN: DecodeByteRun(); break;
        case FLI_COPY: DecodeCopy(); break;
        default: break;  // other chunk types carry nothing the player shows
    }
}
