// The chunks that change part of the page: DELTA_FLI and DELTA_FLC, by
// the vector path where the processor has it.

#include "FliChunkDecoders.h"
#include "FliDeltaLines.h"
#include "FliVectorPackets.h"

namespace FliDecoders {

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

}  // namespace FliDecoders
