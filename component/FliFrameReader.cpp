// Reading the animation frame by frame: the next frame's number, its header
// (past one prefix frame, or found again after a damaged one), its chunks
// into the chunk buffer and through the decoders.
//
// A frame whose sizes cannot be right (a frame smaller than its header, a
// chunk smaller than its own header or larger than what is left of its
// frame) is damaged and found again like a frame with a bad frame type. The
// stream only ever moves forward within one read, so a damaged file can
// neither loop nor reach back before frame 1.

#include "Exceptions.h"
#include "FliBusy.h"
#include "FliFrameScan.h"
#include "FliPlayerTimer.h"

#include <algorithm>
#include <climits>
#include <new>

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
        ReadFrameHeader();
        if (FFrameHeader.FrameType == FrameTypePrefix)
            SkipPrefixFrame();
        bool Damaged = FFrameHeader.FrameType != FrameTypeFrame;
        for (;;) {
            if (Damaged && !Resynchronise())
                return;
            if (ReadChunks())
                break;
            Damaged = true;
        }
        FNeedDecode = false;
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
        FDecodedFrame = 1;
    } else {
        DoFliEnd(FDecodedFrame);
        Stop();
    }
}

void TFliPlayerTimer::ReadFrameHeader()
{
    uint8_t Bytes[FliFrameHeaderSize];
    FStream->ReadBuffer(Bytes, sizeof Bytes);
    FFrameHeader.Read(Bytes);
}

void TFliPlayerTimer::SkipPrefixFrame()
{
    // A prefix frame smaller than its header would lead back: it stays as it
    // is and counts as damaged.
    if (FFrameHeader.Size < FliFrameHeaderSize)
        return;
    FStream->Seek(FFrameHeader.Size - FliFrameHeaderSize, TSeekOrigin::Current);
    ReadFrameHeader();
}

bool TFliPlayerTimer::Resynchronise()
{
    Pause();
    if (!SeekNextFrameHeader(*FStream)) {
        Stop();
        return false;
    }
    ReadFrameHeader();
    Resume();
    return true;
}

bool TFliPlayerTimer::ReadChunks()
{
    if (FFrameHeader.Size < FliFrameHeaderSize)
        return false;
    int32_t Remainder = FFrameHeader.Size - FliFrameHeaderSize;
    for (uint32_t Chunk = 0; Chunk < FFrameHeader.Chunks; ++Chunk) {
        // Nothing is read beyond the frame's end: a chunk header that would
        // not fit, or a chunk larger than the rest of the frame, damages it.
        if (Remainder < FliChunkHeaderSize)
            return false;
        uint8_t Bytes[FliChunkHeaderSize];
        FStream->ReadBuffer(Bytes, sizeof Bytes);
        FChunkHeader.Read(Bytes);
        if (FChunkHeader.Size < FliChunkHeaderSize || FChunkHeader.Size > Remainder)
            return false;
        Remainder -= FChunkHeader.Size;
        ReadChunkData();
        DecodeChunk();
        // Data read in place may have turned to zeros under the decoder
        // when the file shrank: that is a read error, like any other.
        if (FChunkData != FChunkBuffer.get() && !FStream->InPlaceIntact())
            throw EReadError();
    }
    // Bytes of the frame that no chunk covered. Moving past the end of the
    // file is allowed: some writers leave the last frame's pad byte out.
    if (Remainder != 0)
        FStream->Seek(Remainder, TSeekOrigin::Current);
    return true;
}

void TFliPlayerTimer::ReadChunkData()
{
    const int32_t DataSize = FChunkHeader.Size - FliChunkHeaderSize;
    FChunkData = FStream->ReadInPlace(DataSize);
    if (FChunkData)
        return;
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
