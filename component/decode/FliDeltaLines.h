#pragma once
// The row and line loops of DELTA_FLI and DELTA_FLC, and the plain loops
// over their packets. TStart may take a line's first packets a faster way:
// TStart::Packets<Unit, SkipUnit>(Data, Line, Packets) decodes some from the
// line's start and returns how many; the plain loop goes on from there. They are
// templates so that each way is compiled whole, its loops with it.

#include "FliChunkReader.h"
#include "FliLineCursor.h"
#include "FliPageView.h"

// The loops over a line run once per line of every frame: kept inside the
// loop over the lines, they keep the reader and the cursor in registers.
#if defined(__GNUC__) || defined(__clang__)
#define TARVO_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define TARVO_ALWAYS_INLINE inline
#endif

namespace FliDecoders {

// Takes no packets: the plain loops decode them all.
struct TPlainStart {
    template <unsigned Unit, unsigned SkipUnit>
    static unsigned Packets(TChunkReader&, TLineCursor&, unsigned)
    {
        return 0;
    }
};

// A literal of Count bytes from the data, or false when the data ends first.
// (Inline, so that the packet loops keep the reader and the cursor in
// registers rather than in memory.)
inline bool CopyLiteral(TChunkReader& Data, TLineCursor& Line, size_t Count)
{
    const uint8_t* Literal = Data.Take(Count);
    if (!Literal)
        return false;
    Line.Literal(Literal, Count);
    return true;
}

// Packets of one line: a column skip and a size byte each, the size below
// 0x80 a literal of that many elements, else a run of 0x100 - size copies
// of one element. An element is a byte (Unit 1, DELTA_FLI) or a word of two
// bytes in file order (Unit 2, DELTA_FLC). The skip counts bytes, or, on a
// page of 16-bit pixels (SkipUnit 2), pixels.
template <typename TStart, unsigned Unit, unsigned SkipUnit = 1>
TARVO_ALWAYS_INLINE bool LinePackets(TChunkReader& Data, TLineCursor& Line, unsigned Packets)
{
    for (unsigned Packet = TStart::template Packets<Unit, SkipUnit>(Data, Line, Packets); Packet < Packets;
         ++Packet) {
        uint8_t Skip = 0;
        uint8_t Size = 0;
        if (!Data.Byte(Skip) || !Data.Byte(Size))
            return false;
        Line.Skip(static_cast<uint16_t>(SkipUnit * Skip));
        if (Size < 0x80) {
            if (!CopyLiteral(Data, Line, Unit * size_t(Size)))
                return false;
            continue;
        }
        const uint8_t* Element = Data.Take(Unit);
        if (!Element)
            return false;
        if constexpr (Unit == 1)
            Line.Run(0x100 - Size, Element[0]);
        else
            Line.RunWords(0x100 - Size, Element[0], Element[1]);
    }
    return true;
}

// The data ended in line Line (-1: before the line count), after Whole of
// the Lines the chunk claims. Out of line (FliDeltaDecoders.cpp): it is
// the loops' way out, and none of their work.
[[gnu::cold]] void NoteDataEndsEarly(const TPageView& Page, int64_t Line, int64_t Lines, int64_t Whole) noexcept;
// The data, ChunkSize bytes, ended inside the counts before the lines. An
// empty chunk is none of that: it changes nothing. (Given the size, not the
// reader: a reader whose address a call may keep is kept in memory, by
// every loop after it.)
[[gnu::cold]] void NoteCountsCut(const TPageView& Page, size_t ChunkSize) noexcept;

// The cursor of a line lives in these two and is gone when they return,
// before a caller notes anything: a cursor that a call might see would be
// kept in memory, in every loop, instead of in registers.

// One DELTA_FLI row: a packet count, then its packets, in bytes.
template <typename TStart>
TARVO_ALWAYS_INLINE bool DeltaFliRow(TChunkReader& Data, TPageView& Page, int64_t Row)
{
    TLineCursor Line(Page, Row);
    uint8_t Packets = 0;
    return Data.Byte(Packets) && LinePackets<TStart, 1>(Data, Line, Packets);
}

// One DELTA_FLC line's packets, in words.
template <typename TStart, unsigned PixelBytes>
TARVO_ALWAYS_INLINE bool DeltaFlcLine(TChunkReader& Data, TPageView& Page, int64_t Row, unsigned Packets)
{
    TLineCursor Line(Page, Row);
    return LinePackets<TStart, 2, PixelBytes>(Data, Line, Packets);
}

template <typename TStart>
void DeltaFliRows(TChunkReader Data, TPageView Page)
{
    uint16_t FirstRow = 0;
    uint16_t Rows = 0;
    if (!Data.Word(FirstRow) || !Data.Word(Rows))
        return NoteCountsCut(Page, Data.Position() + Data.Remaining());
    if (FirstRow >= Page.Height() && Rows > 0)
        Page.Note(TFliFindingKind::StartLineBelowPicture, FirstRow, FirstRow, Page.Height());
    for (uint32_t Row = 0; Row < Rows; ++Row)
        if (!DeltaFliRow<TStart>(Data, Page, int64_t(FirstRow) + Row))
            return NoteDataEndsEarly(Page, int64_t(FirstRow) + Row, Rows, Row);
}

// PixelBytes 2: a page of 16-bit pixels, seen as bytes. Its packets cover
// whole pixels, so a line needs no last-pixel word; one is passed over.
template <typename TStart, unsigned PixelBytes = 1>
void DeltaFlcLines(TChunkReader Data, TPageView Page)
{
    uint16_t Lines = 0;
    if (!Data.Word(Lines))
        return NoteCountsCut(Page, Data.Position() + Data.Remaining());
    // Rows skipped so far; it runs on over the whole chunk.
    uint16_t SkipTotal = 0;
    for (uint32_t Line = 0; Line < Lines; ++Line) {
        // Option words come before the line's packet count: a line skip
        // (bits 15 and 14 set, a negative row count) or the value of the
        // line's last pixel (bit 15 alone), which odd widths need because
        // the packets cover pixels in pairs.
        uint16_t Word = 0;
        for (;;) {
            if (!Data.Word(Word))
                return NoteDataEndsEarly(Page, int64_t(Line) + SkipTotal, Lines, Line);
            if ((Word & 0xC000) == 0xC000)
                SkipTotal = static_cast<uint16_t>(SkipTotal - Word);
            else if (Word & 0x8000) {
                if constexpr (PixelBytes == 1)
                    Page.Put(Page.RowBase(int64_t(Line) + SkipTotal) + Page.Width() - 1, static_cast<uint8_t>(Word));
            } else if (!(Word & 0x4000))
                break;
        }
        if (!DeltaFlcLine<TStart, PixelBytes>(Data, Page, int64_t(Line) + SkipTotal, Word & 0xFF))
            return NoteDataEndsEarly(Page, int64_t(Line) + SkipTotal, Lines, Line);
    }
}

}  // namespace FliDecoders
