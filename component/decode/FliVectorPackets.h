#pragma once
// The packets of DELTA_FLI and DELTA_FLC lines, decoded with byte-masked
// vector loads and stores where the processor has them (AVX-512 BW and VL).
// A packet's pixels are written in one masked store of exactly their bytes,
// whatever their number up to 32, so the loop does not branch on a packet's
// length: the plain loop's branches on it, taken one way or the other at
// random, were most of what a packet cost there.
//
// Only packets that lie whole in the data and in the row are decoded here;
// the first one that does not ends the run, unread, and the line cursor's
// plain path takes it and the rest of the line (clipping, column wrap,
// short data). Both paths give the same page.

#include "FliChunkReader.h"
#include "FliPageView.h"

namespace FliVectorPackets {

// Whether the processor has the instructions and the path is on. Read once
// per delta chunk, so a plain flag rather than a call.
extern bool Active;

inline bool Enabled() noexcept
{
    return Active;
}
// Switches the vector path off (or on again, where the processor has it),
// so that tests can hold both paths to the same result; returns whether it
// was on.
bool SetEnabled(bool On) noexcept;

// DELTA_FLI, DELTA_FLC and PixelDelta as FliDecoders has them, the packets
// taken by the vector path as far as it goes. Only when Enabled().
void DeltaFli(TChunkReader Data, TPageView Page);
void DeltaFlc(TChunkReader Data, TPageView Page);
void PixelDelta(TChunkReader Data, TPageView Page);

}  // namespace FliVectorPackets
