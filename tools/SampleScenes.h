#pragma once
// Animations made from code for the sample file and the benchmarks. Every
// value is computed in integers, so the same program makes the same bytes
// on every machine.

#include "FlicWriter.h"

#include <vector>

namespace samples {

// The demo shipped in samples/: 320 x 200 FLC, 64 frames that loop without
// a seam. Shaded balls drift over a plasma whose colours cycle; frame 1 is
// BYTE_RUN, the others DELTA_FLC with a COLOR_256 chunk each.
flic::Animation Demo();

// Benchmark material: shapes moving over a texture, a fair share of the
// pixels changing from frame to frame. Frame 1 is BYTE_RUN; the others are
// DELTA_FLC for an FLC and DELTA_FLI for an FLI (with COLOR_64 palettes).
// An FLI runs at 5 jiffies a frame (14 frames/s), an FLC at 40 ms. When
// ChangedShares is given, it receives for every frame after the first the
// share of pixels (0 ... 1) that differ from the frame before.
flic::Animation MovingShapes(uint16_t Magic, uint16_t Width, uint16_t Height, int Frames,
                             std::vector<double>* ChangedShares = nullptr);

// The same shapes in 16-bit pixels: 5-5-5, or 5-6-5 for the hi-colour magic
// 0xAF44 of depth 16. Frame 1 is the variant's whole-page run (BYTE_RUN for
// 0xAF12, PIXEL_RUN for 0xAF44), the others its line delta. With
// EveryChunkType the frames go through each of the variant's chunk types
// (the copy, BLACK, a palette chunk too) in turn, eight frames a round.
flic::Animation HiColourShapes(uint16_t Magic, uint16_t Depth, uint16_t Width, uint16_t Height, int Frames,
                               bool EveryChunkType);

// Sine of Angle (1024 units a full turn) scaled to -4096 ... 4096, by an
// integer rational approximation good to about 0.2 %.
int Sine(int Angle);

}  // namespace samples
