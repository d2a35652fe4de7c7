/*
 * Keeps the spans the surface still needs together with the rows that may hold something other
 * than 0. Marks gather in the spans until Take hands them out and Taken folds their rows into
 * FWritten. Black zeroes both groups and moves their rows to the cleared set, which the next Take
 * sends whole. Reset comes first, as it sizes the row arrays.
 */
#include "FliChangedRows.h"

void TChangedRows::Reset(uint16_t Width, uint16_t Height)
{
    FWidth = Width;
    FHeight = Height;
    FLeft.assign(Height, UINT16_MAX);
    FRight.assign(Height, 0);
    FFirstRow = UINT32_MAX;
    FLastRow = 0;
    FAll = false;
    FClearedRows.assign(Height, 0);
    FClearedCount = 0;
    FCleared = {};
    FWritten = {};
}

void TChangedRows::MarkBytes(size_t Start, size_t Length) noexcept
{
    if (Length == 0 || FWidth == 0 || FAll)
        return;
    const size_t End = Start + Length;
    const auto FirstRow = static_cast<uint32_t>(Start / FWidth);
    const auto LastRow = static_cast<uint32_t>((End - 1) / FWidth);
    const size_t FirstBase = size_t(FirstRow) * FWidth;
    if (FirstRow == LastRow) {
        MarkRow(FirstRow, uint32_t(Start - FirstBase), uint32_t(End - FirstBase));
        return;
    }
    if (Start == 0 && End == size_t(FHeight) * FWidth) {
        FAll = true;  // the whole page: FLI_COPY
        return;
    }
    MarkRow(FirstRow, uint32_t(Start - FirstBase), FWidth);
    for (uint32_t Row = FirstRow + 1; Row < LastRow; ++Row)
        MarkRow(Row, 0, FWidth);
    MarkRow(LastRow, 0, uint32_t(End - size_t(LastRow) * FWidth));
}

void TChangedRows::Black(const std::function<void(size_t Start, size_t Length)>& ClearBytes)
{
    const size_t Width = FWidth;
    // A whole-page mark leaves no spans behind, so it is turned into a written range over all rows
    // for the block clear below.
    if (FAll) {
        FWritten = AllRows();
        FAll = false;
    }
    // What earlier frames wrote: whole rows, in one block.
    if (!FWritten.Empty()) {
        ClearBytes(FWritten.First * Width, (FWritten.Last - FWritten.First + 1) * Width);
        for (uint32_t Row = FWritten.First; Row <= FWritten.Last; ++Row)
            Cleared(Row);
    }
    // What this frame wrote since then: the marked spans.
    for (uint32_t Row = FFirstRow; Row <= FLastRow; ++Row)
        if (FRight[Row] != 0 && !FWritten.Holds(Row)) {
            // At width 320, columns 10 .. 19 of row 2 are 10 bytes from offset 650. Rows inside
            // FWritten are skipped, being zeroed already.
            ClearBytes(Row * Width + FLeft[Row], size_t(FRight[Row]) - FLeft[Row]);
            Cleared(Row);
        }
    // The page is all 0 now, but FCleared stays: the surface has yet to receive those rows.
    FWritten = {};
    Clear(FFirstRow, FLastRow + 1);
}

TChangedRows::TRows TChangedRows::AllRows() const
{
    return FHeight > 0 ? TRows{0, FHeight - 1} : TRows{};
}

TChangedRows::TRows TChangedRows::Marked() const
{
    return FFirstRow <= FLastRow ? TRows{FFirstRow, FLastRow} : TRows{};
}

void TChangedRows::Taken()
{
    if (FAll) {
        FWritten = AllRows();
        FAll = false;
        Clear(0, FHeight);
    } else {
        const TRows Rows = Marked();
        // Including an empty range's ends, UINT32_MAX and 0, would stretch FWritten over every
        // row.
        if (!Rows.Empty()) {
            // FWritten is one range, so marks in rows 3 and 7 make it cover 3 .. 7; the rows
            // between are merely cleared needlessly.
            FWritten.Include(Rows.First);
            FWritten.Include(Rows.Last);
        }
        Clear(FFirstRow, FLastRow + 1);
    }
    for (uint32_t Row = FCleared.First; Row <= FCleared.Last; ++Row)
        FClearedRows[Row] = 0;
    FClearedCount = 0;
    FCleared = {};
}

void TChangedRows::Clear(uint32_t FromRow, uint32_t ToRow)
{
    ToRow = std::min(ToRow, FHeight);
    for (uint32_t Row = FromRow; Row < ToRow; ++Row) {
        FLeft[Row] = UINT16_MAX;
        FRight[Row] = 0;
    }
    FFirstRow = UINT32_MAX;
    FLastRow = 0;
}
