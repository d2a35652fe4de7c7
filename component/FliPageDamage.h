#pragma once
// Which part of the page has changed since the surface last received it,
// so that the transfer moves only that: for each row, the columns from the
// leftmost to just past the rightmost byte written. The decoders' writes
// mark it through the page view; the transfer takes it and leaves it clean.
// Marking is cheap enough for every packet of a delta chunk.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class TPageDamage {
public:
    // A new page of Width x Height: all of it differs from the surface.
    void Reset(uint16_t Width, uint16_t Height);

    // Columns Left .. Right - 1 of Row changed; Row < Height, Left < Right <= Width.
    void MarkRow(uint32_t Row, uint32_t Left, uint32_t Right) noexcept
    {
        FLeft[Row] = static_cast<uint16_t>(std::min<uint32_t>(FLeft[Row], Left));
        FRight[Row] = static_cast<uint16_t>(std::max<uint32_t>(FRight[Row], Right));
        FFirstRow = std::min(FFirstRow, Row);
        FLastRow = std::max(FLastRow, Row);
    }
    // Page bytes Start .. Start + Length - 1 changed, all inside the page;
    // they may run over several rows.
    void MarkBytes(size_t Start, size_t Length) noexcept;
    void MarkAll() noexcept { FAll = true; }

    // Hands out what changed, and from then on nothing has: either the whole
    // page, by WholePage(), or each changed row's span, by Span(Row, Left,
    // Count), top row first.
    template <typename TWholePage, typename TSpan>
    void Take(TWholePage WholePage, TSpan Span)
    {
        if (FAll) {
            WholePage();
            FAll = false;
            Clear(0, FHeight);
            return;
        }
        for (uint32_t Row = FFirstRow; Row <= FLastRow && Row < FHeight; ++Row)
            if (FRight[Row] != 0)
                Span(Row, uint32_t(FLeft[Row]), uint32_t(FRight[Row]) - FLeft[Row]);
        Clear(FFirstRow, FLastRow + 1);
    }

private:
    void Clear(uint32_t FromRow, uint32_t ToRow);

    uint16_t FWidth = 0;
    uint32_t FHeight = 0;
    bool FAll = false;
    // Per row; a clean row has FRight 0 (and FLeft above any column).
    std::vector<uint16_t> FLeft;
    std::vector<uint16_t> FRight;
    // The changed rows lie within FFirstRow .. FLastRow; none when FFirstRow
    // is past FLastRow.
    uint32_t FFirstRow = UINT32_MAX;
    uint32_t FLastRow = 0;
};
