#include "FliLineCursor.h"

#include <algorithm>

namespace {

constexpr size_t ColumnRange = 0x10000;

}  // namespace

uint16_t TLineCursor::RunClipped(TPageView& Page, int64_t RowBase, uint16_t X, size_t Count, uint8_t Value) noexcept
{
    while (Count > 0) {
        const size_t Part = std::min(Count, ColumnRange - X);
        Page.Fill(RowBase + X, Part, Value);
        X = static_cast<uint16_t>(X + Part);
        Count -= Part;
    }
    return X;
}

uint16_t TLineCursor::RunWordsClipped(TPageView& Page, int64_t RowBase, uint16_t X, size_t Count, uint8_t Low,
                                      uint8_t High) noexcept
{
    while (Count > 0) {
        // Words that start before the column wraps; the last may straddle it.
        const size_t Part = std::min(Count, (ColumnRange - X + 1) / 2);
        Page.FillPairs(RowBase + X, Part, Low, High);
        X = static_cast<uint16_t>(X + 2 * Part);
        Count -= Part;
    }
    return X;
}
