/*
 * Handles the line cursor's writes that do not fit inside a row of the page. Each path notes the
 * overrun, lets the page view clip the write, and returns the next column modulo 65536 for the
 * cursor to store.
 */
#include "FliLineCursor.h"

#include <algorithm>

namespace {

constexpr size_t ColumnRange = 0x10000;

}  // namespace

void TLineCursor::NoteRowOutside(const TPageView& Page, int64_t Row) noexcept
{
    if (Row >= Page.Height())
        Page.Note(TFliFindingKind::LinesPastLastLine, Row, Row, Page.Height());
}

uint16_t TLineCursor::LiteralClipped(TPageView& Page, int64_t RowBase, uint16_t X, const uint8_t* Source,
                                     size_t Count) noexcept
{
    NoteOverrun(Page, RowBase, X, Count);
    Page.Copy(RowBase + X, Source, Count);
    // Only the returned column wraps, not the block: 10 bytes at column 65530 run on to offset
    // 65539 from the row base, and the next column is 4.
    return static_cast<uint16_t>(X + Count);
}

void TLineCursor::NoteOverrun(const TPageView& Page, int64_t RowBase, uint16_t X, size_t Count) noexcept
{
    // A row outside the page was noted when its cursor was made.
    const size_t Width = Page.Width();
    if (Width == 0 || RowBase >= int64_t(Page.Size()))
        return;
    // For a row inside the page, callers come here only when X + Count exceeds Width, so this
    // cannot go below zero. At width 320, 20 bytes at column 310 give 10, and at column 400 all
    // 20.
    const size_t Past = X + Count - std::max<size_t>(X, Width);
    if (Past > 0)
        Page.Note(TFliFindingKind::RunPastRightEdge, RowBase / int64_t(Width), int64_t(Past), int64_t(Width));
}

uint16_t TLineCursor::RunClipped(TPageView& Page, int64_t RowBase, uint16_t X, size_t Count, uint8_t Value) noexcept
{
    NoteOverrun(Page, RowBase, X, Count);
    while (Count > 0) {
        // At column 65530, a run of 10 lays 6 bytes, then 4 from the row's base.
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
    NoteOverrun(Page, RowBase, X, 2 * Count);
    while (Count > 0) {
        // Words that start before the column wraps; the last may straddle it.
        const size_t Part = std::min(Count, (ColumnRange - X + 1) / 2);
        // At column 65533 two words fit this pass, and the next starts at column 1.
        Page.FillPairs(RowBase + X, Part, Low, High);
        X = static_cast<uint16_t>(X + 2 * Part);
        Count -= Part;
    }
    return X;
}
