/*
 * Decodes chunks onto a page of 16-bit pixels, mostly by viewing it as bytes and reusing the
 * byte-page decoders. Chunk picks the decoder by type and turns its result into an effect on the
 * page. Run and delta chunks go through OnBytes, which gathers the decoder's note in a local
 * finding and has NoteInPixels convert it for the page. Copy walks the rows itself, because odd
 * widths carry padding, and notes in pixels directly.
 */
#include "FliHiColourDecoders.h"

#include "FliChunkDecoders.h"

#include <algorithm>

namespace {

constexpr size_t PadByte = 1;

// Runs Decode over the page's bytes and hands its note on in pixels.
template <typename TDecode>
auto OnBytes(TWordPageView Page, TDecode Decode)
{
    TChunkFinding InBytes;
    const auto Result = Decode(Page.Bytes(&InBytes));
    Page.NoteInPixels(InBytes);
    return Result;
}

}  // namespace

void TWordPageView::NoteInPixels(const TChunkFinding& InBytes) const noexcept
{
    if (!InBytes.Found())
        return;
    TFliFinding Finding = InBytes.Finding();
    switch (Finding.Kind) {
    case TFliFindingKind::RunPastRightEdge:
    case TFliFindingKind::PictureNotFilled:
        // A pixel half past the edge, or half given, counts whole as past, as not given.
        Finding.Claimed = (Finding.Claimed + 1) / 2;
        // Three bytes past the edge claim 2 pixels, while 7 bytes given count as 3.
        Finding.Available /= 2;
        break;
    default:
        // Lines, and (DataPastPicture) places in the chunk's data.
        break;
    }
    Note(Finding.Kind, Finding.Line, Finding.Claimed, Finding.Available);
}

namespace FliHiColourDecoders {

TEffect Chunk(uint16_t Type, TChunkReader Data, TWordPageView Page)
{
    const auto Whole = [](bool All) { return All ? TEffect::WholePage : TEffect::Changed; };
    switch (Type) {
    case BLACK:
        Black(Page);
        return TEffect::WholePage;
    case FLI_COPY:
    case PIXEL_COPY:
        return Whole(Copy(Data, Page));
    case BYTE_RUN:
        return Whole(ByteRun(Data, Page));
    case PIXEL_RUN:
        return Whole(PixelRun(Data, Page));
    case DELTA_FLC:
    case PIXEL_DELTA:
        // Delta returns no result, so the effect is Changed even when the data holds no lines.
        Delta(Data, Page);
        return TEffect::Changed;
    default:
        return TEffect::None;
    }
}

void Black(TWordPageView Page)
{
    Page.Bytes().Clear();
}

bool Copy(TChunkReader Data, TWordPageView Page)
{
    TPageView Bytes = Page.Bytes();
    const size_t RowBytes = 2 * size_t(Page.Width());
    // Width 5 gives 10 bytes of pixels and 2 of padding per row.
    const size_t Padding = 2 * (Page.Width() % 2);
    size_t Rows = 0;
    for (; Rows < Page.Height() && Data.Remaining() >= RowBytes; ++Rows) {
        Bytes.Copy(Bytes.RowBase(int64_t(Rows)), Data.Take(RowBytes), RowBytes);
        // The last row's padding may be left out.
        Data.Skip(std::min(Padding, Data.Remaining()));
    }
    if (Rows < Page.Height()) {
        // Less than a row is left, so the write stays inside this row. With width 5 and 17 bytes
        // for several rows, row 0 uses 12, Part is 5, and 1 * 5 + 5 / 2 = 7 pixels are noted as
        // given.
        const size_t Part = Data.Remaining();
        Bytes.Copy(Bytes.RowBase(int64_t(Rows)), Data.Take(Part), Part);
        Page.Note(TFliFindingKind::PictureNotFilled, int64_t(Rows), int64_t(Page.Size()),
                  int64_t(Rows * Page.Width() + Part / 2));
        return false;
    }
    if (Data.Remaining() > PadByte)
        Page.Note(TFliFindingKind::DataPastPicture, -1, int64_t(Data.Position() + Data.Remaining()),
                  int64_t(Data.Position()));
    return true;
}

bool ByteRun(TChunkReader Data, TWordPageView Page)
{
    return OnBytes(Page, [&Data](TPageView Bytes) { return FliDecoders::ByteRun(Data, Bytes); });
}

bool PixelRun(TChunkReader Data, TWordPageView Page)
{
    return OnBytes(Page, [&Data](TPageView Bytes) { return FliDecoders::PixelRun(Data, Bytes); });
}

void Delta(TChunkReader Data, TWordPageView Page)
{
    OnBytes(Page, [&Data](TPageView Bytes) {
        FliDecoders::PixelDelta(Data, Bytes);
        // OnBytes keeps the result in a variable, so the lambda must return a value.
        return true;
    });
}

}  // namespace FliHiColourDecoders
