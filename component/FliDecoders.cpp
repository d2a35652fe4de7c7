// The chunk decoders.

#include "FliPlayerTimer.h"

// DecodeChunk reaches one of these for each chunk type it knows; their empty bodies leave the page
// unchanged.
void TFliPlayerTimer::DecodeColor256() {}
void TFliPlayerTimer::DecodeDeltaFlc() {}
void TFliPlayerTimer::DecodeColor64() {}
void TFliPlayerTimer::DecodeDeltaFli() {}
void TFliPlayerTimer::DecodeBlack() {}
void TFliPlayerTimer::DecodeByteRun() {}
void TFliPlayerTimer::DecodeCopy() {}
