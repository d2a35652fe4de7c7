/*
 * Supplies the sizes a player must turn down, with the expected texts, and builds animations whose
 * empty chunks take their types from one counter running across the frames.
 */
#include "HostileFiles.h"

namespace flic {

const UnshowablePicture UnshowablePictures[3] = {
    {65535, 65535, "Picture too large: 65535 x 65535 pixels (at most 16384 x 16384)"},
    {64, 0, "Picture empty: 64 x 0 pixels (at least 1 x 1)"},
    {0, 48, "Picture empty: 0 x 48 pixels (at least 1 x 1)"},
};

Animation ManyChunkTypes(int Frames, int ChunksPerFrame)
{
    Animation Result{0xAF12, 8, 8, 40, {}, {}};
    Result.Frames.resize(size_t(Frames));
    // Wraps from 65535 to 0.
    uint16_t Type = 0;
    for (Frame& Frame : Result.Frames)
        for (int Index = 0; Index < ChunksPerFrame; ++Index)
            Frame.Chunks.push_back(Raw(Type++, {}));
    return Result;
}

}  // namespace flic
