#pragma once
// Pixel access by format: one routine per pixel format and operation, chosen
// once when a surface is created so that an access never tests the format.
//
// Contract: the routines check nothing. Coordinates must lie inside the
// picture, the cursor inside the pixel memory, and 4-bit values in 0..15;
// keeping to that is the caller's duty. Each routine is a few integer
// operations and one memory access (two for 1- and 4-bit writes).

#include <cstdint>

// The four fields the routines work on. TUniDIB derives from it; a test can
// use one directly over a plain block of memory.
struct TPixelMemory {
    uint8_t* Bits = nullptr;    // first byte of row 0 (rows in memory order)
    int32_t Stride = 0;         // bytes per row, a multiple of 4
    uint8_t* Cursor = nullptr;  // position of the sequential routines
    uint32_t CursorIndex = 0;   // pixels counted from Cursor (1 and 4 bits only)
};

using TWritePixelRoutine = void (*)(TPixelMemory& Memory, int32_t X, int32_t Y, uint32_t Value);
using TReadPixelRoutine = uint32_t (*)(TPixelMemory& Memory, int32_t X, int32_t Y);
using TWriteNextRoutine = void (*)(TPixelMemory& Memory, uint32_t Value);
using TReadNextRoutine = uint32_t (*)(TPixelMemory& Memory);

struct TPixelRoutines {
    TWritePixelRoutine WritePixel;
    TReadPixelRoutine ReadPixel;
    TWriteNextRoutine WriteNext;
    TReadNextRoutine ReadNext;
};

// The routines for a depth (1, 4, 8, 16, 24 or 32, already rounded to an
// allowed depth) and, for 16 bits, a word layout 0..3. Null when nothing is
// bound: 16 bits with a layout above 3.
const TPixelRoutines* PixelRoutinesFor(uint8_t Depth, uint8_t Layout16);
