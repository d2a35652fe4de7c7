#include "FliFrameCursor.h"

#include "FliFrameScan.h"

#include <algorithm>
#include <utility>

// Reads the file through a small window, so that a frame header and the
// chunk headers after it cost one read of the file.
class TFliFrameCursor::TReadWindow {
public:
    TReadWindow(TStream& Stream, int64_t FileSize) : FStream(Stream), FFileSize(FileSize) {}

    // Count bytes at At into Bytes; they must lie within the file.
    void Read(int64_t At, uint8_t* Bytes, int32_t Count)
    {
        if (At < FStart || At + Count > FStart + FCount) {
            FStart = At;
            FCount = std::min<int64_t>(sizeof FData, FFileSize - At);
            FStream.Seek(At, TSeekOrigin::Beginning);
            FStream.ReadBuffer(FData, FCount);
        }
        std::copy_n(FData + (At - FStart), Count, Bytes);
    }

private:
    TStream& FStream;
    int64_t FFileSize;
    uint8_t FData[512];
    int64_t FStart = 0;
    int64_t FCount = 0;
};

TFliFileCheck ReadFileHeader(TStream& Stream, uint8_t (&Bytes)[FliHeaderSize])
{
    std::fill_n(Bytes, FliHeaderSize, uint8_t(0));
    Stream.Seek(0, TSeekOrigin::Beginning);
    const int64_t Size = Stream.Size();
    Stream.ReadBuffer(Bytes, std::min<int64_t>(Size, FliHeaderSize));
    if (Size < FliHeaderSize)
        return TFliFileCheck::TooShort;
    const uint16_t Magic = ReadWordLE(Bytes + 4);
    if (Magic != FliMagic && Magic != FlcMagic && Magic != FlcHiColourMagic)
        return TFliFileCheck::NotFlic;
    return PixelFormatFor(Magic, ReadWordLE(Bytes + 12)) == TFliPixelFormat::Unknown ? TFliFileCheck::UnknownPixels
                                                                                      : TFliFileCheck::Flic;
}

TFliFrameCursor::TFliFrameCursor(TStream& Stream, int64_t FileSize, TFliCursorReads Reads,
                                 std::vector<TFliFinding>& Findings)
    : FStream(Stream), FFileSize(FileSize), FFindings(Findings)
{
    if (Reads == TFliCursorReads::HeadersOnly)
        FWindow = std::make_unique<TReadWindow>(Stream, FileSize);
}

TFliFrameCursor::~TFliFrameCursor() = default;

void TFliFrameCursor::Rewind()
{
    GoTo({FliHeaderSize, -1});
}

void TFliFrameCursor::GoTo(const TFliCursorPlace& Place)
{
    FPosition = Place.Position;
    FScanFrom = Place.ScanFrom;
    FChunksLeft = 0;
}

void TFliFrameCursor::ReadAt(int64_t At, uint8_t* Bytes, int32_t Count)
{
    if (FWindow) {
        FWindow->Read(At, Bytes, Count);
        return;
    }
    // In order, the stream stands where the next header is, but after a
    // frame or after damage.
    if (FStream.Position() != At)
        FStream.Seek(At, TSeekOrigin::Beginning);
    FStream.ReadBuffer(Bytes, Count);
}

bool TFliFrameCursor::ReadFrameHeader(int64_t At)
{
    FFrameStart = At;
    if (FFileSize - At < FliFrameHeaderSize) {
        TFliFinding Ends{.Kind = TFliFindingKind::FileEnds, .Frame = FFrame, .Offset = At};
        Ends.Claimed = FliFrameHeaderSize;
        Ends.Available = std::max<int64_t>(FFileSize - At, 0);
        Note(Ends);
        return false;
    }
    ReadWholeFrameHeader();
    return true;
}

void TFliFrameCursor::ReadWholeFrameHeader()
{
    uint8_t Bytes[FliFrameHeaderSize];
    ReadAt(FFrameStart, Bytes, FliFrameHeaderSize);
    FFrameHeader.Read(Bytes);
}

bool TFliFrameCursor::FrameFits(int64_t At, int32_t Size) const
{
    // One byte past the end is the final pad byte that a writer left out.
    return Size >= FliFrameHeaderSize && Size <= FFileSize - At + 1;
}

bool TFliFrameCursor::FindAgain(int64_t From, TFliFinding& Finding)
{
    Finding.Next = From < FFileSize && SeekNextFrameHeader(FStream, From, FFileSize) ? FStream.Position() : -1;
    return Finding.Next >= 0;
}

TFliFrameFound TFliFrameCursor::NextFrame(uint32_t Number)
{
    FFrame = Number;
    FPrefix = {};
    FChunksLeft = 0;
    if (FScanFrom >= 0) {
        // After a frame of impossible size; its finding covers the bytes
        // passed over here. The damage begins at the byte before From.
        const int64_t From = std::exchange(FScanFrom, -1);
        TFliFinding Lost{.Kind = TFliFindingKind::NoFrameAfter, .Frame = Number, .Offset = From - 1};
        if (!FindAgain(From, Lost)) {
            Note(Lost);
            return TFliFrameFound::None;
        }
        FPosition = Lost.Next;
    }
    if (!ReadFrameHeader(FPosition))
        return TFliFrameFound::None;
    if (FFrameHeader.FrameType == FrameTypePrefix) {
        if (!FrameFits(FFrameStart, FFrameHeader.Size)) {
            // Its size would lead back, or out of the file: its bytes are no frame.
            TFliFinding Prefix{.Kind = TFliFindingKind::ImpossiblePrefixSize, .Frame = Number};
            Prefix.Claimed = FFrameHeader.Size;
            Prefix.Available = FFileSize - FFrameStart;
            return FoundAgain(Prefix);
        }
        FPrefix = {FFrameStart, FFrameHeader.Size, Number};
        FLastEnd = std::min(FFrameStart + FFrameHeader.Size, FFileSize);
        if (!ReadFrameHeader(FFrameStart + FFrameHeader.Size))
            return TFliFrameFound::None;
    }
    if (FFrameHeader.FrameType != FrameTypeFrame)
        return FoundAgain({.Kind = TFliFindingKind::NoFrameHeader, .Frame = Number, .Value = FFrameHeader.FrameType});
    return BeginFrame();
}

TFliFrameFound TFliFrameCursor::FoundAgain(TFliFinding Finding)
{
    Finding.Offset = FFrameStart;
    const bool Found = FindAgain(FFrameStart + 1, Finding);
    Note(Finding);
    if (!Found)
        return TFliFrameFound::None;
    // The scan found the header whole within the file.
    FFrameStart = Finding.Next;
    ReadWholeFrameHeader();
    return BeginFrame();
}

TFliFrameFound TFliFrameCursor::BeginFrame()
{
    if (!FrameFits(FFrameStart, FFrameHeader.Size)) {
        TFliFinding Impossible{.Kind = TFliFindingKind::ImpossibleFrameSize, .Frame = FFrame, .Offset = FFrameStart};
        Impossible.Claimed = FFrameHeader.Size;
        Impossible.Available = FFileSize - FFrameStart;
        Note(Impossible);
        // Its chunk headers are as doubtful as its size: the frame ends
        // with its header, and the next is looked for from just after its
        // first byte.
        FPosition = FFrameStart + FliFrameHeaderSize;
        FScanFrom = FFrameStart + 1;
        FLastEnd = FPosition;
        return TFliFrameFound::Impossible;
    }
    BeginChunks();
    FPosition = FFrameEnd;
    FLastEnd = std::min(FFrameEnd, FFileSize);
    return TFliFrameFound::Frame;
}

void TFliFrameCursor::BeginChunks()
{
    FFrameEnd = FFrameStart + FFrameHeader.Size;
    FChunkPos = FFrameStart + FliFrameHeaderSize;
    FChunkIndex = 0;
    FChunksLeft = FFrameHeader.Chunks;
}

bool TFliFrameCursor::NextExtraFrame(uint32_t Number)
{
    FFrame = Number;
    FPrefix = {};
    FChunksLeft = 0;
    FFrameStart = FPosition;
    if (FScanFrom >= 0 || FFileSize - FFrameStart < FliFrameHeaderSize)
        return false;
    ReadWholeFrameHeader();
    if (FFrameHeader.FrameType != FrameTypeFrame || !FrameFits(FFrameStart, FFrameHeader.Size))
        return false;
    // Its chunks are read twice: once here to see that all are sound, then
    // by the caller. Bytes after the end are rarely a frame.
    const size_t Mark = FFindings.size();
    BeginChunks();
    while (NextChunk()) {
    }
    const bool Whole = FFindings.size() == Mark;
    FFindings.resize(Mark);
    if (!Whole)
        return false;
    BeginChunks();
    FPosition = FFrameEnd;
    FLastEnd = std::min(FFrameEnd, FFileSize);
    return true;
}

bool TFliFrameCursor::NextChunk()
{
    if (FChunksLeft == 0)
        return false;
    --FChunksLeft;
    ++FChunkIndex;
    // Nothing is read beyond the frame's end, nor beyond the file's.
    const int64_t FrameLeft = FFrameEnd - FChunkPos;
    const int64_t Room = std::min(FrameLeft, FFileSize - FChunkPos);
    if (Room < FliChunkHeaderSize)
        return EndChunks(TFliFindingKind::ChunkHeaderCut, 0, FliChunkHeaderSize, std::max<int64_t>(Room, 0));
    uint8_t Bytes[FliChunkHeaderSize];
    ReadAt(FChunkPos, Bytes, FliChunkHeaderSize);
    FChunkHeader.Read(Bytes);
    // The frame lies within the file but for its final pad byte, and so
    // does a chunk within it.
    if (FChunkHeader.Size < FliChunkHeaderSize || FChunkHeader.Size > FrameLeft)
        return EndChunks(TFliFindingKind::ImpossibleChunkSize, FChunkHeader.ChunkType, FChunkHeader.Size, FrameLeft);
    FChunkStart = FChunkPos;
    FChunkPos += FChunkHeader.Size;
    FChunkHeader.Size = static_cast<int32_t>(std::min<int64_t>(FChunkHeader.Size, FFileSize - FChunkStart));
    return true;
}

bool TFliFrameCursor::EndChunks(TFliFindingKind Kind, uint16_t ChunkType, int64_t Claimed, int64_t Available)
{
    TFliFinding Damaged{.Kind = Kind, .ChunkType = ChunkType, .Frame = FFrame, .Chunk = FChunkIndex};
    Damaged.Offset = FChunkPos;
    Damaged.Claimed = Claimed;
    Damaged.Available = Available;
    Note(Damaged);
    FChunksLeft = 0;
    return false;
}
