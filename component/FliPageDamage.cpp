/*
 * Turns byte ranges of the page into one column span per row, which widens with each mark, while a
 * single flag stands for the whole page. Reset comes before any marking, since it sizes the row
 * arrays.
 */
#include "FliPageDamage.h"

void TPageDamage::Reset(uint16_t Width, uint16_t Height)
{
    FWidth = Width;
    FHeight = Height;
    // The largest left and a right of 0 let the min and max in MarkRow take the first mark as it
    // is.
    FLeft.assign(Height, UINT16_MAX);
    FRight.assign(Height, 0);
    FFirstRow = UINT32_MAX;
    FLastRow = 0;
    FAll = true;
}

void TPageDamage::MarkBytes(size_t Start, size_t Length) noexcept
{
    if (Length == 0 || FWidth == 0 || FAll)
        return;
    const size_t End = Start + Length;
    const auto FirstRow = static_cast<uint32_t>(Start / FWidth);
    // End - 1 keeps a range that stops at a row's end in that row: at width 320, bytes 300 .. 319
    // give row 0, not 1.
    const auto LastRow = static_cast<uint32_t>((End - 1) / FWidth);
    const size_t FirstBase = size_t(FirstRow) * FWidth;
    if (FirstRow == LastRow) {
        MarkRow(FirstRow, uint32_t(Start - FirstBase), uint32_t(End - FirstBase));
        return;
    }
    if (Start == 0 && End == size_t(FHeight) * FWidth) {
        FAll = true;  // the whole page: BLACK, FLI_COPY
        return;
    }
    MarkRow(FirstRow, uint32_t(Start - FirstBase), FWidth);
    for (uint32_t Row = FirstRow + 1; Row < LastRow; ++Row)
        MarkRow(Row, 0, FWidth);
    MarkRow(LastRow, 0, uint32_t(End - size_t(LastRow) * FWidth));
}

void TPageDamage::Clear(uint32_t FromRow, uint32_t ToRow)
{
    ToRow = std::min(ToRow, FHeight);
    for (uint32_t Row = FromRow; Row < ToRow; ++Row) {
        FLeft[Row] = UINT16_MAX;
        FRight[Row] = 0;
    }
    FFirstRow = UINT32_MAX;
    FLastRow = 0;
}
