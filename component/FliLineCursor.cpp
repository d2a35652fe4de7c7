/*
 * Lays runs and literals into the page at a 16-bit column, splitting a run where the column wraps.
 */
#include "FliLineCursor.h"

#include <algorithm>

namespace {

constexpr size_t ColumnRange = 0x10000;

}  // namespace

void TLineCursor::Run(size_t Count, uint8_t Value)
{
    while (Count > 0) {
        // From column 65530 a run of 10 writes 6 bytes, wraps to 0 and writes the other 4 at the
        // row's base.
        const size_t Part = std::min(Count, ColumnRange - FX);
        FPage.Fill(FRowBase + FX, Part, Value);
        Skip(static_cast<uint16_t>(Part));
        Count -= Part;
    }
}

void TLineCursor::RunWords(size_t Count, uint8_t Low, uint8_t High)
{
    while (Count > 0) {
        // Words that start before the column wraps; the last may straddle it.
        const size_t Part = std::min(Count, (ColumnRange - FX + 1) / 2);
        FPage.FillPairs(FRowBase + FX, Part, Low, High);
        // A word begun at column 65535 is written whole, and the column goes on at 1.
        Skip(static_cast<uint16_t>(2 * Part));
        Count -= Part;
    }
}

void TLineCursor::Literal(const uint8_t* Source, size_t Count)
{
    FPage.Copy(FRowBase + FX, Source, Count);
    Skip(static_cast<uint16_t>(Count));
}
