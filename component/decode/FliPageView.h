#pragma once
// A clipping view of the page: Width x Height colour indices, rows top-down
// with no padding. Writes are addressed by page offset (row x Width +
// column) and cover a run of bytes; whatever part of a run lies outside the
// page is dropped, so no offset a file can produce reaches memory beyond it.
// Inside the page a run may cross a row's end and go on in the next row, as
// the line formats do. Every byte written is marked in the page's changed rows,
// when the view has one; what the decoders clip is noted in its chunk
// finding, when it has one.

#include "FliChangedRows.h"
#include "FliChunkFinding.h"

#include <cstddef>
#include <cstdint>

class TPageView {
public:
    TPageView(uint8_t* Pixels, uint16_t Width, uint16_t Height, TChangedRows* Changed = nullptr,
              TChunkFinding* Finding = nullptr)
        : FPixels(Pixels), FWidth(Width), FHeight(Height), FSize(size_t(Width) * Height), FChangedRows(Changed),
          FFinding(Finding)
    {
    }

    uint16_t Width() const { return FWidth; }
    uint16_t Height() const { return FHeight; }
    size_t Size() const { return FSize; }
    int64_t RowBase(int64_t Row) const { return Row * FWidth; }

    // The writes cannot fail; saying so spares the decoders' loops the
    // clean-up paths that would keep their cursors in memory.
    // Count copies of Value from Offset on.
    void Fill(int64_t Offset, size_t Count, uint8_t Value) noexcept;
    // Count bytes of Source from Offset on.
    void Copy(int64_t Offset, const uint8_t* Source, size_t Count) noexcept;
    // Count copies of the byte pair Low, High from Offset on.
    void FillPairs(int64_t Offset, size_t Count, uint8_t Low, uint8_t High) noexcept;
    void Put(int64_t Offset, uint8_t Value) noexcept { Fill(Offset, 1, Value); }
    // Every byte of the page to 0. With changed rows kept, only what was written since
    // the page was last all 0 is touched: their page must have been
    // all 0 when it was reset.
    void Clear();

    // For writers that keep inside one row themselves (the line cursor):
    // the pixels, and the marking of what they wrote in Row, columns Left to
    // Right - 1.
    uint8_t* Pixels() const { return FPixels; }
    void MarkRow(uint32_t Row, uint32_t Left, uint32_t Right) const noexcept
    {
        if (FChangedRows)
            FChangedRows->MarkRow(Row, Left, Right);
    }

    // For the decoders' clipping and data-end paths: what the chunk's data
    // claimed that the page or the data could not hold.
    void Note(TFliFindingKind Kind, int64_t Line, int64_t Claimed, int64_t Available) const noexcept
    {
        if (FFinding)
            FFinding->Note(Kind, Line, Claimed, Available);
    }

private:
    // The part of [Offset, Offset + Count) inside the page: its first byte
    // and length, the length 0 when nothing of it is.
    struct TSpan {
        size_t Start = 0;
        size_t Length = 0;
        size_t Skipped = 0;  // bytes of the run before Start that were dropped
    };
    TSpan Clip(int64_t Offset, size_t Count) const noexcept;
    void Mark(const TSpan& Span) const noexcept
    {
        if (FChangedRows)
            FChangedRows->MarkBytes(Span.Start, Span.Length);
    }

    uint8_t* FPixels;
    uint16_t FWidth;
    uint16_t FHeight;
    size_t FSize;
    TChangedRows* FChangedRows;
    TChunkFinding* FFinding;
};
