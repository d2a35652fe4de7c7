// The chunks that change part of the page: DELTA_FLI and DELTA_FLC, by
// the vector path where the processor has it, and DELTA_FLC on a page of
// 16-bit pixels.

#include "FliChunkDecoders.h"
#include "FliDeltaLines.h"
#include "FliVectorPackets.h"

namespace FliDecoders {

void NoteDataEndsEarly(const TPageView& Page, int64_t Line, int64_t Lines, int64_t Whole) noexcept
{
    Page.Note(TFliFindingKind::DataEndsEarly, Line, Lines, Whole);
}

void NoteCountsCut(const TPageView& Page, size_t ChunkSize) noexcept
{
    if (ChunkSize > 0)
        NoteDataEndsEarly(Page, -1, 0, 0);
}

void DeltaFli(TChunkReader Data, TPageView Page)
{
    if (FliVectorPackets::Enabled())
        FliVectorPackets::DeltaFli(Data, Page);
    else
        DeltaFliRows<TPlainStart>(Data, Page);
}

void DeltaFlc(TChunkReader Data, TPageView Page)
{
    if (FliVectorPackets::Enabled())
        FliVectorPackets::DeltaFlc(Data, Page);
    else
        DeltaFlcLines<TPlainStart>(Data, Page);
}

void PixelDelta(TChunkReader Data, TPageView Page)
{
    if (FliVectorPackets::Enabled())
        FliVectorPackets::PixelDelta(Data, Page);
    else
        DeltaFlcLines<TPlainStart, 2>(Data, Page);
}

}  // namespace FliDecoders
