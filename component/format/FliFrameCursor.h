#pragma once
// Where the frames of an animation file lie, found one after the other: the
// one place that knows the file's frame structure. The player reads its
// frames through it, and so does the header walk; both therefore number the
// frames alike and find the same things wrong.
//
// The rules, frame by frame:
// - One prefix frame before a frame is passed over whole. A prefix frame
//   whose size cannot be right is damage: its bytes are no frame.
// - Where no frame header is, the next one is looked for from the byte after
//   the first that should have been one; the frame found takes the number.
// - A frame header whose size cannot be right (smaller than the header,
//   running past the end of the file) still takes its frame number, but none
//   of its chunks is read: its chunk headers are as doubtful as its size.
//   The next frame header is looked for from the byte after this header's
//   first.
// - A chunk whose size cannot be right (smaller than its header, larger than
//   what is left of its frame) ends its frame; the chunks before it stay,
//   and the next frame is read at the frame's own end.
// - Writers may leave out the file's very last byte when it is a pad byte:
//   a frame, and the last chunk in it, may end one byte past the end of the
//   file. Such a frame is whole; its last chunk holds one byte less.
// Each look goes forward from the damage, so a damaged file can neither
// loop within one read nor reach back before frame 1. Everything found
// wrong is appended, as a record, to the findings the cursor was given.

#include "FliFileLayout.h"
#include "FliFinding.h"
#include "Stream.h"

#include <cstdint>
#include <memory>
#include <vector>

// What the file header says about the file.
enum class TFliFileCheck : uint8_t {
    Flic,           // an FLI or FLC file, of pixels the player shows
    TooShort,       // shorter than a file header
    NotFlic,        // its magic number is none of FLI's or FLC's
    UnknownPixels,  // an FLC whose depth names pixels the player does not know (TFliPixelFormat::Unknown)
};

// Reads the file header from the start of Stream into Bytes (as much as
// there is; the rest zero) and checks it. Leaves the stream at the first
// frame of an FLI or FLC file.
TFliFileCheck ReadFileHeader(TStream& Stream, uint8_t (&Bytes)[FliHeaderSize]);

// How the cursor reads the file.
enum class TFliCursorReads : uint8_t {
    // Frame by frame, in order: the stream stands at each chunk's data when
    // the cursor hands the chunk out, and its reader takes the data before
    // asking for the next chunk.
    InOrder,
    // Headers only, through a small window on the file; no chunk data.
    HeadersOnly,
};

// What NextFrame found.
enum class TFliFrameFound : uint8_t {
    Frame,       // a frame whose chunks follow
    Impossible,  // a frame header of impossible size: the frame takes its number, holds no chunk
    None,        // no frame: the last finding says why (the file ends, or no frame follows damage)
};

// Where the cursor stands between frames: all that its next frame depends on.
struct TFliCursorPlace {
    int64_t Position = FliHeaderSize;  // where the next frame starts
    int64_t ScanFrom = -1;             // >= 0: the next frame is looked for from here
};

// A prefix frame that was passed over.
struct TFliPrefixFrame {
    int64_t Offset = 0;
    int32_t Size = 0;
    uint32_t BeforeFrame = 0;
};

class TFliFrameCursor {
public:
    TFliFrameCursor(TStream& Stream, int64_t FileSize, TFliCursorReads Reads, std::vector<TFliFinding>& Findings);
    ~TFliFrameCursor();
    TFliFrameCursor(const TFliFrameCursor&) = delete;
    TFliFrameCursor& operator=(const TFliFrameCursor&) = delete;

    // Back to the first frame, just after the file header.
    void Rewind();
    TFliCursorPlace Place() const { return {FPosition, FScanFrom}; }
    void GoTo(const TFliCursorPlace& Place);
    // Finds frame Number's header: past one prefix frame, or found again
    // after damage.
    TFliFrameFound NextFrame(uint32_t Number);
    // A frame after the frames the header declares: only a whole frame
    // header at the cursor counts (the player never reads there, so what
    // looks damaged is just bytes after the end), and nothing is noted.
    bool NextExtraFrame(uint32_t Number);
    // The next chunk of the frame found; false when the frame holds no more
    // or the next cannot be right (noted).
    bool NextChunk();

    const TFliFrameHeader& FrameHeader() const { return FFrameHeader; }
    int64_t FrameStart() const { return FFrameStart; }
    // The chunk handed out: its header, with Size what of the chunk the
    // file holds (its final pad byte may be missing), and where it starts.
    const TFliChunkHeader& ChunkHeader() const { return FChunkHeader; }
    int32_t ChunkDataSize() const { return FChunkHeader.Size - FliChunkHeaderSize; }
    int64_t ChunkStart() const { return FChunkStart; }
    uint32_t ChunkIndex() const { return FChunkIndex; }
    // The prefix frame the last NextFrame passed over; Size 0 when none.
    const TFliPrefixFrame& PrefixPassed() const { return FPrefix; }
    // Where the last frame (or prefix frame, or the file header) read ends,
    // within the file: the bytes after it belong to no frame. A frame of
    // impossible size ends with its header.
    int64_t LastEnd() const { return FLastEnd; }
    int64_t FileSize() const { return FFileSize; }

private:
    void ReadAt(int64_t At, uint8_t* Bytes, int32_t Count);
    // The frame header at At, or a finding that the file ends first.
    bool ReadFrameHeader(int64_t At);
    void ReadWholeFrameHeader();
    // One byte past the end is allowed: the final pad byte.
    bool FrameFits(int64_t At, int32_t Size) const;
    // Looks for a frame header from From on; Finding.Next says where, or -1.
    bool FindAgain(int64_t From, TFliFinding& Finding);
    // Where the frame header should be (FFrameStart) is none: Finding says
    // why; the frame found after it, if any, takes the number.
    TFliFrameFound FoundAgain(TFliFinding Finding);
    TFliFrameFound BeginFrame();
    void BeginChunks();
    // The next chunk cannot be right: noted, and the frame has no more.
    bool EndChunks(TFliFindingKind Kind, uint16_t ChunkType, int64_t Claimed, int64_t Available);
    void Note(const TFliFinding& Finding) { FFindings.push_back(Finding); }

    class TReadWindow;

    TStream& FStream;
    int64_t FFileSize;
    std::unique_ptr<TReadWindow> FWindow;
    std::vector<TFliFinding>& FFindings;
    TFliFrameHeader FFrameHeader{};
    TFliChunkHeader FChunkHeader{};
    TFliPrefixFrame FPrefix;
    uint32_t FFrame = 0;
    int64_t FFrameStart = 0;
    int64_t FFrameEnd = 0;
    int64_t FChunkStart = 0;
    int64_t FChunkPos = 0;
    uint32_t FChunkIndex = 0;
    uint32_t FChunksLeft = 0;
    // Where the next frame header is; or, with FScanFrom >= 0, where to start
    // looking for it, after a frame whose size could not be used.
    int64_t FPosition = FliHeaderSize;
    int64_t FScanFrom = -1;
    int64_t FLastEnd = FliHeaderSize;
};
