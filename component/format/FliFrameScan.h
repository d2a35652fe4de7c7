#pragma once
// Finding a frame again after a damaged one.

#include "Stream.h"

#include <cstdint>

// Looks for the first frame header that starts at From or later and lies
// whole before End: 16 bytes whose frame type (bytes 4 and 5) is 0xFA, 0xF1,
// at any alignment. When one is found, the stream is left at its start and
// the result is true; otherwise the result is false. Reads the file in
// blocks, so a long scan costs what its bytes cost.
bool SeekNextFrameHeader(TStream& Stream, int64_t From, int64_t End);
