#pragma once
// Which part of the page has changed since the surface last received it,
// so that the transfer moves only that: for each row, the columns from the
// leftmost to just past the rightmost byte written. The decoders' writes
// mark it through the page view; the transfer takes it and leaves it clean.
// Marking is cheap enough for every packet of a delta chunk.
//
// It also knows which rows have been written since the page was last all
// 0, so that BLACK clears only those: a frame of many BLACK chunks costs no
// more than what its other chunks wrote, not a page per chunk.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class TChangedRows {
public:
    // A new page of Width x Height, all 0 like the new surface it goes to:
    // nothing differs from the surface, and nothing has been written.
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

    // The page is to become all 0: ClearBytes(Start, Length) is called for
    // each part of it that may hold anything else (page offsets), and those
    // parts are marked changed.
    void Black(const std::function<void(size_t Start, size_t Length)>& ClearBytes);

    // Hands out what changed, and from then on nothing has: either the whole
    // page, by WholePage(), or each changed row's span, by Span(Row, Left,
    // Count), top row first.
    template <typename TWholePage, typename TSpan>
    void Take(TWholePage WholePage, TSpan Span)
    {
        if (!FAll && FClearedCount == 0) {
            for (uint32_t Row = FFirstRow; Row <= FLastRow && Row < FHeight; ++Row)
                if (FRight[Row] != 0)
                    Span(Row, uint32_t(FLeft[Row]), uint32_t(FRight[Row]) - FLeft[Row]);
        } else if (FAll || FClearedCount == FHeight) {
            WholePage();
        } else {
            // Rows that BLACK cleared go whole, the others as marked.
            const uint32_t First = std::min(FFirstRow, FCleared.First);
            const uint32_t Last = std::max(FLastRow, FCleared.Last);
            for (uint32_t Row = First; Row <= Last && Row < FHeight; ++Row)
                if (FClearedRows[Row] != 0)
                    Span(Row, 0, uint32_t(FWidth));
                else if (FRight[Row] != 0)
                    Span(Row, uint32_t(FLeft[Row]), uint32_t(FRight[Row]) - FLeft[Row]);
        }
        Taken();
    }

private:
    // Rows First .. Last; none when First is past Last.
    struct TRows {
        uint32_t First = UINT32_MAX;
        uint32_t Last = 0;

        bool Empty() const { return First > Last; }
        bool Holds(uint32_t Row) const { return First <= Row && Row <= Last; }
        void Include(uint32_t Row)
        {
            First = std::min(First, Row);
            Last = std::max(Last, Row);
        }
    };

    TRows AllRows() const;
    // The rows marked since the last Take or BLACK.
    TRows Marked() const;
    // BLACK has cleared Row: it goes to the surface whole.
    void Cleared(uint32_t Row)
    {
        if (FClearedRows[Row] == 0) {
            FClearedRows[Row] = 1;
            ++FClearedCount;
            FCleared.Include(Row);
        }
    }
    // After a Take: what it handed out is on the surface.
    void Taken();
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
    // The rows BLACK cleared since the last Take, 1 each, FClearedCount of
    // them, within FCleared.
    std::vector<uint8_t> FClearedRows;
    uint32_t FClearedCount = 0;
    TRows FCleared;
    // The rows that frames already taken wrote since the page was last all
    // 0 lie within FWritten: BLACK clears those whole.
    TRows FWritten;
};
