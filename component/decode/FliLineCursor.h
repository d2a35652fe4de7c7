#pragma once
// Where a line decoder writes: a row of the page (any number: rows outside
// the page take no writes) and a column that counts modulo 65536, as the
// formats' 16-bit column does. Runs are laid down element by element at the
// column, so a run that wraps the column goes on at the row's base; a
// literal is one block from the column on. The page view clips every write.
//
// Nearly every write of a sound file stays inside its row; those are made
// here directly, and the columns they cover are marked changed once, when
// the cursor goes. Any other write takes the page view's clipping path,
// and is noted there as a finding of the chunk: a row past the last line,
// or pixels past the right edge.

#include "FliChunkReader.h"
#include "FliPageView.h"
#include "FliPacketRun.h"

#include <bit>
#include <cstring>

// The cursor is meant to live in a decoder's loop as a handful of
// registers: everything that runs on it is inline, and its slow paths are
// static, given values rather than the cursor itself.
class TLineCursor {
public:
    TLineCursor(TPageView& Page, int64_t Row) : FPage(Page), FRowBase(Page.RowBase(Row))
    {
        if (Row >= 0 && Row < Page.Height() && Page.Width() > 0) {
            FRow = Page.Pixels() + FRowBase;
            FRowNumber = static_cast<uint32_t>(Row);
            FWidth = Page.Width();
        } else {
            NoteRowOutside(Page, Row);
        }
    }
    ~TLineCursor()
    {
        if (FRight > 0)
            FPage.MarkRow(FRowNumber, FLeft, FRight);
    }
    TLineCursor(const TLineCursor&) = delete;
    TLineCursor& operator=(const TLineCursor&) = delete;

    uint16_t X() const { return FX; }

    // For a faster decoder of the line's first packets (FliVectorPackets.h):
    // where they start, written back by EndRun once it has taken some.
    // False when the row lies outside the page, where only the plain path
    // goes.
    bool BeginRun(const TChunkReader& Data, TPacketRun& Run) const
    {
        if (!FRow)
            return false;
        Run = TPacketRun{Data.Here(), Data.Here() + Data.Remaining(), FRow, FWidth, FX, FLeft, FRight};
        return true;
    }
    void EndRun(TChunkReader& Data, const TPacketRun& Run)
    {
        Data.Skip(size_t(Run.In - Data.Here()));
        FX = static_cast<uint16_t>(Run.X);
        FLeft = Run.Left;
        FRight = Run.Right;
    }

    void Skip(uint16_t Count) { FX = static_cast<uint16_t>(FX + Count); }

    // Count copies of one byte.
    void Run(size_t Count, uint8_t Value)
    {
        if (InRow(Count)) {
            FillPattern(FRow + FX, Count, Repeated(Value, Value));
            Written(Count);
        } else {
            FX = RunClipped(FPage, FRowBase, FX, Count, Value);
        }
    }
    // Count copies of a word, its two bytes in file order.
    void RunWords(size_t Count, uint8_t Low, uint8_t High)
    {
        if (InRow(2 * Count)) {
            FillPattern(FRow + FX, 2 * Count, Repeated(Low, High));
            Written(2 * Count);
        } else {
            FX = RunWordsClipped(FPage, FRowBase, FX, Count, Low, High);
        }
    }
    void Literal(const uint8_t* Source, size_t Count)
    {
        if (InRow(Count)) {
            CopyBytes(FRow + FX, Source, Count);
            Written(Count);
        } else {
            FX = LiteralClipped(FPage, FRowBase, FX, Source, Count);
        }
    }

private:
    bool InRow(size_t Count) const { return FRow && FX + Count <= FWidth; }
    void Written(size_t Count)
    {
        FLeft = FX < FLeft ? FX : FLeft;
        FX = static_cast<uint16_t>(FX + Count);
        FRight = FX > FRight ? FX : FRight;
    }
    // The notes of the clipping paths, kept out of the loops: a row past
    // the last line, and the pixels of a write of Count at column X that
    // lie past the right edge of a row inside the page.
    [[gnu::cold]] static void NoteRowOutside(const TPageView& Page, int64_t Row) noexcept;
    static void NoteOverrun(const TPageView& Page, int64_t RowBase, uint16_t X, size_t Count) noexcept;
    static uint16_t LiteralClipped(TPageView& Page, int64_t RowBase, uint16_t X, const uint8_t* Source,
                                   size_t Count) noexcept;
    // The column after the run.
    static uint16_t RunClipped(TPageView& Page, int64_t RowBase, uint16_t X, size_t Count, uint8_t Value) noexcept;
    static uint16_t RunWordsClipped(TPageView& Page, int64_t RowBase, uint16_t X, size_t Count, uint8_t Low,
                                    uint8_t High) noexcept;

    // Eight bytes that lay down First, Second, First, Second ... in memory.
    static uint64_t Repeated(uint8_t First, uint8_t Second)
    {
        if constexpr (std::endian::native == std::endian::little) {
            return (First | uint64_t(Second) << 8) * 0x0001000100010001u;
        } else {
            const uint8_t Bytes[8] = {First, Second, First, Second, First, Second, First, Second};
            uint64_t Pattern = 0;
            std::memcpy(&Pattern, Bytes, 8);
            return Pattern;
        }
    }
    // Count bytes of an 8-byte pattern that repeats every one or two bytes
    // (and Count is even when it is two). The stores overlap rather than
    // loop over short runs; one that ends at Count keeps the pattern's
    // phase, since it starts an even number of bytes in.
    static void FillPattern(uint8_t* Out, size_t Count, uint64_t Pattern)
    {
        if (Count >= 8) {
            uint8_t* const Last = Out + Count - 8;
            for (; Out < Last; Out += 8)
                std::memcpy(Out, &Pattern, 8);
            std::memcpy(Last, &Pattern, 8);
        } else if (Count >= 4) {
            std::memcpy(Out, &Pattern, 4);
            std::memcpy(Out + Count - 4, &Pattern, 4);
        } else if (Count >= 2) {
            std::memcpy(Out, &Pattern, 2);
            std::memcpy(Out + Count - 2, &Pattern, 2);
        } else if (Count == 1) {
            std::memcpy(Out, &Pattern, 1);
        }
    }
    // Count bytes, Size <= Count <= 2 x Size, as two moves of Size bytes
    // that meet or overlap in the middle.
    template <size_t Size>
    static void HeadAndTail(uint8_t* Out, const uint8_t* In, size_t Count)
    {
        uint8_t Head[Size], Tail[Size];
        std::memcpy(Head, In, Size);
        std::memcpy(Tail, In + Count - Size, Size);
        std::memcpy(Out, Head, Size);
        std::memcpy(Out + Count - Size, Tail, Size);
    }
    // Copies of the few dozen bytes a literal holds, in 16-byte blocks with
    // the last one overlapping; shorter ones as two overlapping moves. (A
    // call of memcpy costs more than such a copy, and compilers turn an
    // inline memcpy of unknown size into a slow string move.) The source
    // is chunk data, never the page.
    static void CopyBytes(uint8_t* Out, const uint8_t* In, size_t Count)
    {
        if (Count >= 16) {
            uint8_t Block[16];
            for (size_t At = 0; At + 16 < Count; At += 16) {
                std::memcpy(Block, In + At, 16);
                std::memcpy(Out + At, Block, 16);
            }
            std::memcpy(Block, In + Count - 16, 16);
            std::memcpy(Out + Count - 16, Block, 16);
        } else if (Count >= 8) {
            HeadAndTail<8>(Out, In, Count);
        } else if (Count >= 4) {
            HeadAndTail<4>(Out, In, Count);
        } else {
            for (size_t I = 0; I < Count; ++I)
                Out[I] = In[I];
        }
    }

    TPageView& FPage;
    int64_t FRowBase;
    uint16_t FX = 0;
    // The row's pixels when the row lies in the page, else null; its number
    // and width; the columns written directly.
    uint8_t* FRow = nullptr;
    uint32_t FRowNumber = 0;
    uint32_t FWidth = 0;
    uint32_t FLeft = UINT32_MAX;
    uint32_t FRight = 0;
};
