#pragma once
// The data of each chunk the writer makes, built from colour indices
// (Width x Height bytes, rows from the top) and palettes. Each appends to
// Data; the chunk header is the frame's business (FliFrameEncoder.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// 256 colours as red, green, blue bytes of 0 to 255.
using TFliColours = std::array<uint8_t, 3 * 256>;

using TFliBytes = std::vector<uint8_t>;

// The whole page, run-length coded row by row.
void EncodeByteRun(const uint8_t* Page, int Width, int Height, TFliBytes& Data);

// The rows that differ from Before, byte by byte. False when a row would
// need more packets than its count byte holds.
bool EncodeDeltaFli(const uint8_t* Before, const uint8_t* After, int Width, int Height, TFliBytes& Data);

// The lines that differ from Before, in pairs of pixels. False when pairs
// cannot cover a line's changes without passing its end (an odd-width row
// that changes from its first pixel to its last) or a line would need more
// than 255 packets.
bool EncodeDeltaFlc(const uint8_t* Before, const uint8_t* After, int Width, int Height, TFliBytes& Data);

// Palette packets for the entries of After that differ from Before, or for
// all of them when Before is null: COLOR_256 with components as they are,
// COLOR_64 (SixBit) with each divided by 4. False when no entry differs.
bool EncodeColours(const TFliColours* Before, const TFliColours& After, bool SixBit, TFliBytes& Data);
