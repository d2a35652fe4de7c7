#pragma once
// The chunk decoders as free functions over a bounded chunk reader and a
// clipping page view, so that each can be run on its own. A decoder stops
// where the chunk's data runs out and keeps what it decoded up to there;
// writes outside the page are dropped. Either is noted in the page view's
// chunk finding (the palette decoder in its own), when there is one. None
// of them allocates.

#include "FliChunkReader.h"
#include "FliPageView.h"
#include "Gdi.h"

#include <bitset>

// Which of the 256 palette entries a palette chunk wrote.
using TPaletteEntrySet = std::bitset<256>;

namespace FliDecoders {

// COLOR_256 (Shift 0) and COLOR_64 (Shift 2): packets of palette entries.
// Only red, green and blue of an entry are written; the result says which
// entries were.
TPaletteEntrySet ColorPackets(TChunkReader Data, PALETTEENTRY (&Entries)[256], unsigned Shift,
                              TChunkFinding* Finding = nullptr);
// BLACK: every pixel of the page to 0.
void Black(TPageView Page);
// FLI_COPY: the page uncompressed, as far as the data goes; true when it
// went to the page's end.
bool Copy(TChunkReader Data, TPageView Page);
// BYTE_RUN: the whole page, run-length coded row by row; true when the data
// held every row.
bool ByteRun(TChunkReader Data, TPageView Page);
// DELTA_FLI: changed rows, in bytes.
void DeltaFli(TChunkReader Data, TPageView Page);
// DELTA_FLC: changed lines, in 16-bit words.
void DeltaFlc(TChunkReader Data, TPageView Page);

// On a page of 16-bit pixels seen as bytes (FliWordPageView.h), where
// BLACK, FLI_COPY of even width and BYTE_RUN are the ones above; the notes
// count bytes.
// PIXEL_RUN: BYTE_RUN whose counts and values are pixels.
bool PixelRun(TChunkReader Data, TPageView Page);
// DELTA_FLC and PIXEL_DELTA: DELTA_FLC whose skips count pixels.
void PixelDelta(TChunkReader Data, TPageView Page);

}  // namespace FliDecoders
