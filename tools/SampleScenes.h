#pragma once
// Animations made from code for the sample file and the benchmarks. Every
// value is computed in integers, so the same program makes the same bytes
// on every machine.

#include "FlicWriter.h"

namespace samples {

// The demo shipped in samples/: 320 x 200 FLC, 64 frames that loop without
// a seam. Shaded balls drift over a plasma whose colours cycle; frame 1 is
// BYTE_RUN, the others DELTA_FLC with a COLOR_256 chunk each.
flic::Animation Demo();

// Benchmark material: shapes moving over a texture, a fair share of the
// pixels changing from frame to frame. Frame 1 is BYTE_RUN; the others are
// DELTA_FLC for an FLC and DELTA_FLI for an FLI (with COLOR_64 palettes).
flic::Animation MovingShapes(uint16_t Magic, uint16_t Width, uint16_t Height, int Frames);

// Sine of Angle (1024 units a full turn) scaled to -4096 ... 4096, by an
// integer rational approximation good to about 0.2 %.
int Sine(int Angle);

}  // namespace samples
