// The chunks that set the whole page: BLACK, FLI_COPY and BYTE_RUN. Data
// that falls short of the page, or goes on past it, is noted; a single
// byte past it is the chunk's pad to an even size, which writers add.

#include "FliChunkDecoders.h"
#include "FliLineCursor.h"

#include <algorithm>

namespace {

constexpr size_t PadByte = 1;

// One BYTE_RUN row: a packet count, unused (the width ends the row), then
// packets until the row is full. An element is a byte, or (Unit 2, on a
// page of 16-bit pixels) a pixel: a count below 0x80 repeats one element,
// one above copies 0x100 - count elements. False when the data ends first,
// with End the column it reached. (The cursor is gone when it returns,
// before the caller notes anything: one that a call might see is kept in
// memory.)
template <unsigned Unit>
[[gnu::always_inline]] inline bool ByteRunRow(TChunkReader& Data, TPageView& Page, uint32_t Row, uint16_t& End)
{
    TLineCursor Line(Page, Row);
    if (!Data.Skip(1))
        return false;
    // The row's end is tested only between packets: a packet that runs
    // past it goes on at the start of the next row.
    while (Line.X() < Page.Width()) {
        End = Line.X();
        uint8_t Count = 0;
        if (!Data.Byte(Count))
            return false;
        if (Count < 0x80) {
            const uint8_t* Value = Data.Take(Unit);
            if (!Value)
                return false;
            if constexpr (Unit == 1)
                Line.Run(Count, Value[0]);
            else
                Line.RunWords(Count, Value[0], Value[1]);
        } else {
            const size_t Length = Unit * size_t(0x100 - Count);
            const uint8_t* Literal = Data.Take(Length);
            if (!Literal)
                return false;
            Line.Literal(Literal, Length);
        }
    }
    return true;
}

void NoteDataPastPicture(const TChunkReader& Data, const TPageView& Page)
{
    if (Data.Remaining() > PadByte)
        Page.Note(TFliFindingKind::DataPastPicture, -1, int64_t(Data.Position() + Data.Remaining()),
                  int64_t(Data.Position()));
}

template <unsigned Unit>
bool ByteRunRows(TChunkReader Data, TPageView Page)
{
    for (uint32_t Row = 0; Row < Page.Height(); ++Row) {
        uint16_t End = 0;
        if (!ByteRunRow<Unit>(Data, Page, Row, End)) {
            const size_t Filled = std::min<size_t>(Page.RowBase(Row) + End, Page.Size());
            Page.Note(TFliFindingKind::PictureNotFilled, Row, int64_t(Page.Size()), int64_t(Filled));
            return false;
        }
    }
    NoteDataPastPicture(Data, Page);
    return true;
}

}  // namespace

namespace FliDecoders {

void Black(TPageView Page)
{
    Page.Clear();
}

bool Copy(TChunkReader Data, TPageView Page)
{
    const size_t Count = std::min(Data.Remaining(), Page.Size());
    if (Count < Page.Size())
        Page.Note(TFliFindingKind::PictureNotFilled, -1, int64_t(Page.Size()), int64_t(Count));
    Page.Copy(0, Data.Take(Count), Count);
    NoteDataPastPicture(Data, Page);
    return Count == Page.Size();
}

bool ByteRun(TChunkReader Data, TPageView Page)
{
    return ByteRunRows<1>(Data, Page);
}

bool PixelRun(TChunkReader Data, TPageView Page)
{
    return ByteRunRows<2>(Data, Page);
}

}  // namespace FliDecoders
