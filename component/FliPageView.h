#pragma once
// A clipping view of the page: Width x Height colour indices, rows top-down
// with no padding. Writes are addressed by page offset (row x Width +
// column) and cover a run of bytes; whatever part of a run lies outside the
// page is dropped, so no offset a file can produce reaches memory beyond it.
// Inside the page a run may cross a row's end and go on in the next row, as
// the line formats do.

#include <cstddef>
#include <cstdint>

class TPageView {
public:
    TPageView(uint8_t* Pixels, uint16_t Width, uint16_t Height)
        : FPixels(Pixels), FWidth(Width), FHeight(Height), FSize(size_t(Width) * Height)
    {
    }

    uint16_t Width() const { return FWidth; }
    uint16_t Height() const { return FHeight; }
    size_t Size() const { return FSize; }
    int64_t RowBase(int64_t Row) const { return Row * FWidth; }

    // Count copies of Value from Offset on.
    void Fill(int64_t Offset, size_t Count, uint8_t Value);
    // Count bytes of Source from Offset on.
    void Copy(int64_t Offset, const uint8_t* Source, size_t Count);
    // Count copies of the byte pair Low, High from Offset on.
    void FillPairs(int64_t Offset, size_t Count, uint8_t Low, uint8_t High);
    void Put(int64_t Offset, uint8_t Value) { Fill(Offset, 1, Value); }
    void Clear() { Fill(0, FSize, 0); }

private:
    // The part of [Offset, Offset + Count) inside the page: its first byte
    // and length, the length 0 when nothing of it is.
    struct TSpan {
        size_t Start = 0;
        size_t Length = 0;
        size_t Skipped = 0;  // bytes of the run before Start that were dropped
    };
    TSpan Clip(int64_t Offset, size_t Count) const;

    uint8_t* FPixels;
    uint16_t FWidth;
    uint16_t FHeight;
    size_t FSize;
};
