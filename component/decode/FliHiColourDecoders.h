#pragma once
// The chunk decoders of a page of 16-bit pixels (the hi-colour FLC, in
// either of its magics). Chunks hold the pixels as little-endian words; the
// decoders copy them as they are, whatever their colour layout. As the
// 8-bit decoders do, each stops where the data runs out, drops writes
// outside the page and notes either in the page view's finding, counted in
// pixels.

#include "FliChunkReader.h"
#include "FliWordPageView.h"

namespace FliHiColourDecoders {

// What a chunk did to the page.
enum class TEffect : uint8_t {
    None,       // not a chunk of the picture (a palette, which these pages do not use, or unknown)
    Changed,    // some of the page, or all of it with its data cut short
    WholePage,  // every pixel
};

// The decoder of chunk type Type, run over Data.
TEffect Chunk(uint16_t Type, TChunkReader Data, TWordPageView Page);

// BLACK: every pixel to 0.
void Black(TWordPageView Page);
// FLI_COPY and PIXEL_COPY: the rows' pixels, a row of odd width padded with
// one pixel; true when the data held the whole page.
bool Copy(TChunkReader Data, TWordPageView Page);
// BYTE_RUN: run-length coded row by row over the rows' bytes, a count
// counting bytes; true when the data held every row.
bool ByteRun(TChunkReader Data, TWordPageView Page);
// PIXEL_RUN: as BYTE_RUN, its counts counting pixels and its values pixels.
bool PixelRun(TChunkReader Data, TWordPageView Page);
// DELTA_FLC and PIXEL_DELTA: changed lines, skips and counts in pixels.
void Delta(TChunkReader Data, TWordPageView Page);

}  // namespace FliHiColourDecoders
