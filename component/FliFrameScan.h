#pragma once
// Finding a frame again after a damaged one.

#include "Stream.h"

// Scans forward from the stream's position for the first byte pair 0xFA,
// 0xF1 (a frame type of 0xF1FA, low byte first) at any alignment. When one
// is found, the stream is left at the start of the frame header holding it,
// 4 bytes before the pair, and the result is true; when the file ends first
// the result is false. Reads the file in blocks, so a long scan costs what
// its bytes cost.
bool SeekNextFrameHeader(TStream& Stream);
