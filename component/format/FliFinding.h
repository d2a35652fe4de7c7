#pragma once
// What reading a file found wrong in it, as a record: which kind of fault,
// where it lies (frame, chunk, byte of the file, line of the picture) and
// the sizes or counts involved. The component only records; the words a
// person reads are made by the program from these fields.
//
// Two families: the frame structure (frame headers, chunk headers, the
// bytes between frames), found by the frame cursor, and the data inside a
// chunk, found by the chunk decoders, which clip what would fall outside
// the picture and keep what they decoded.

#include <cstdint>

enum class TFliFindingKind : uint8_t {
    // The frame structure.
    FileEnds,              // the file ends before or inside frame Frame's header; Available: bytes left
    NoFrameHeader,         // no frame header where frame Frame should start; Value: the type found
                           // there; Next: the frame header found after it, -1 for none
    ImpossiblePrefixSize,  // a prefix frame's size is below its header or past the file's end; Next as above
    ImpossibleFrameSize,   // a frame header's size is below its header or past the file's end
    ChunkHeaderCut,        // no room for chunk Chunk's header; Available: bytes left (frame or file)
    ImpossibleChunkSize,   // chunk Chunk claims less than its header or more than is left of its frame
    NoFrameAfter,          // after a frame of impossible size, no frame header follows from Offset on
    // The data inside a chunk (clipped, the frame shown as the decoder left it).
    RunPastRightEdge,      // a run of line Line goes Claimed pixels past the right edge
    LinesPastLastLine,     // lines or skips of a line delta reach past the last line
    StartLineBelowPicture, // a line delta starts at line Line, below the picture
    DataEndsEarly,         // the chunk's data ends before its packets do
    PictureNotFilled,      // FLI_COPY or BYTE_RUN: Claimed pixels needed, Available given
    DataPastPicture,       // FLI_COPY or BYTE_RUN: data left over after the whole picture
};

// Whether a finding is of the data inside a chunk: the frame is shown, as
// clipped, and nobody is interrupted for it.
constexpr bool IsInChunkFinding(TFliFindingKind Kind)
{
    return Kind >= TFliFindingKind::RunPastRightEdge;
}

struct TFliFinding {
    TFliFindingKind Kind = TFliFindingKind::FileEnds;
    uint16_t ChunkType = 0;  // of the chunk it concerns
    uint32_t Frame = 0;      // the frame it concerns, from 1; 0 when none
    uint32_t Chunk = 0;      // the chunk's place in its frame, from 1; 0 when none
    int64_t Offset = 0;      // the byte of the file where it begins
    int64_t Claimed = 0;     // the size or count the file claims
    int64_t Available = 0;   // what the file, the frame or the picture holds
    int64_t Line = -1;       // the picture's line it concerns; -1 when none
    int64_t Next = -1;       // where reading goes on; -1 where nothing follows
    uint32_t Value = 0;      // a field's value, where the kind names one

    explicit operator bool() const { return Frame != 0; }
};
