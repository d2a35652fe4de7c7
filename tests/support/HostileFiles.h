#pragma once
// Small files that ask much of a reader, for the tests that bound its work
// and for the benchmarks.

#include "FlicWriter.h"

namespace flic {

// An 8 x 8 FLC of Frames frames, each of ChunksPerFrame empty chunks (6
// bytes each) of types that no other frame holds: the types run on from
// frame to frame through all 65,536 and around again. A reader that keeps
// a count per type for every frame pays types x frames for it.
Animation ManyChunkTypes(int Frames, int ChunksPerFrame);

// Picture sizes the player refuses, with the reason every mode gives.
struct UnshowablePicture {
    uint16_t Width;
    uint16_t Height;
    const char* Reason;
};
extern const UnshowablePicture UnshowablePictures[3];

}  // namespace flic
