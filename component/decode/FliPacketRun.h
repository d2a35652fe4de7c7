#pragma once
// A line's packets handed to a faster decoder and back (see
// FliVectorPackets.h and TLineCursor::BeginRun).

#include <cstdint>

// Where a run of packets starts, and once the faster decoder is done, where
// it ended.
struct TPacketRun {
    const uint8_t* In;   // the next packet
    const uint8_t* End;  // the end of the chunk's data
    uint8_t* Row;        // the row's first pixel
    uint32_t Width;      // the row's length
    uint32_t X;          // the column, at most Width
    uint32_t Left;       // the columns written so far: Left .. Right - 1
    uint32_t Right;
};
