// Reading the animation frame by frame: the next frame's number, its header
// and chunks as the frame cursor finds them, each chunk's data (in place
// where the stream holds the file in memory, else in the chunk buffer)
// through the decoders.
//
// Damage costs the damaged frame only: every frame after it keeps its own
// number, and the player stays in the state it was in. The first damage
// playback goes on past is kept in FFileDamage for the host; damage that no
// frame follows ends playback with EFliDamaged, a file that ends before a
// frame header with EFliFileEnds.

#include "Exceptions.h"
#include "FliBusy.h"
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
        if (FDecodedFrame == 1)
            FSeekIndex.BeginPass();
        FFrameFindings.clear();
        const TFliFrameFound Found = FCursor->NextFrame(FDecodedFrame);
        if (Found == TFliFrameFound::None)
            NoFrame(FFrameFindings.back());
        if (Found == TFliFrameFound::Frame)
            ReadChunks();
        // The stream stands where the next frame starts, as after a restore
        // from the seek index.
        FStream->Seek(FCursor->Place().Position, TSeekOrigin::Beginning);
        NoteDamage();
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
        FCursor->Rewind();
        FDecodedFrame = 1;
    } else {
        DoFliEnd(FDecodedFrame);
        Stop();
    }
}

[[noreturn]] void TFliPlayerTimer::NoFrame(const TFliFinding& Why)
{
    if (Why.Kind == TFliFindingKind::FileEnds)
        throw EFliFileEnds(Why);
    throw EFliDamaged(Why);
}

void TFliPlayerTimer::ReadChunks()
{
    while (FCursor->NextChunk()) {
        FChunkHeader = FCursor->ChunkHeader();
        ReadChunkData();
        DecodeChunk();
        // Data read in place may have turned to zeros under the decoder
        // when the file shrank: that is a read error, like any other.
        if (FChunkData != FChunkBuffer.get() && !FStream->InPlaceIntact())
            throw EReadError();
    }
}

void TFliPlayerTimer::NoteDamage()
{
    const auto Damage = std::find_if(FFrameFindings.begin(), FFrameFindings.end(),
                                     [](const TFliFinding& Finding) { return !IsInChunkFinding(Finding.Kind); });
    if (Damage == FFrameFindings.end())
        return;
    FSeekIndex.PassDamaged();
    if (!FFileDamage)
        FFileDamage = *Damage;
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
