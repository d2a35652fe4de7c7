#pragma once
// Where a line decoder writes: a row's base offset in the page and a column
// that counts modulo 65536, as the formats' 16-bit column does. Runs are laid
// down element by element at the column, so a run that wraps the column goes
// on at the row's base; a literal is one block from the column on. The page
// view clips every write.

#include "FliPageView.h"

class TLineCursor {
public:
    TLineCursor(TPageView& Page, int64_t RowBase) : FPage(Page), FRowBase(RowBase) {}

    uint16_t X() const { return FX; }
    void Skip(uint16_t Count) { FX = static_cast<uint16_t>(FX + Count); }

    // Count copies of one byte.
    void Run(size_t Count, uint8_t Value);
    // Count copies of a word, its two bytes in file order.
    void RunWords(size_t Count, uint8_t Low, uint8_t High);
    void Literal(const uint8_t* Source, size_t Count);

private:
    TPageView& FPage;
    int64_t FRowBase;
    uint16_t FX = 0;
};
