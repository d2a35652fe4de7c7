#pragma once
// A clipping view of a page of 16-bit pixels: Width x Height little-endian
// words, rows top-down with no padding. It lends the decoders the byte view
// of the same memory, rows of 2 x Width bytes, so that writes are clipped,
// and marked in the page's changed rows, as bytes: the changed rows of such
// a page count 2 x Width columns. A decoder takes the byte view with a
// finding of its own and hands what it noted back here, where counts of
// bytes become counts of pixels.

#include "FliFileLayout.h"
#include "FliPageView.h"

#include <algorithm>

class TWordPageView {
public:
    TWordPageView(uint8_t* Pixels, uint16_t Width, uint16_t Height, TChangedRows* Changed = nullptr,
                  TChunkFinding* Finding = nullptr)
        // Wider pages are refused before one is allocated; the limit also
        // keeps a row's bytes within the byte view's 16-bit width.
        : FPixels(Pixels), FWidth(std::min(Width, MaxPictureSide)), FHeight(Height), FChangedRows(Changed),
          FFinding(Finding)
    {
    }

    uint16_t Width() const { return FWidth; }
    uint16_t Height() const { return FHeight; }
    size_t Size() const { return size_t(FWidth) * FHeight; }

    // The page as bytes; what the decoders clip is noted in Notes.
    TPageView Bytes(TChunkFinding* Notes = nullptr) const
    {
        return TPageView(FPixels, static_cast<uint16_t>(2 * FWidth), FHeight, FChangedRows, Notes);
    }
    // Passes a note of the byte view on to this view's finding, its counts
    // of bytes turned into counts of pixels.
    void NoteInPixels(const TChunkFinding& InBytes) const noexcept;
    void Note(TFliFindingKind Kind, int64_t Line, int64_t Claimed, int64_t Available) const noexcept
    {
        if (FFinding)
            FFinding->Note(Kind, Line, Claimed, Available);
    }

private:
    uint8_t* FPixels;
    uint16_t FWidth;
    uint16_t FHeight;
    TChangedRows* FChangedRows;
    TChunkFinding* FFinding;
};
