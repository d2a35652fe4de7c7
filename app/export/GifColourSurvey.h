#pragma once
// The colours an animation's images will need, found in a pass over its
// frames before the GIF is written: when all of them fit one table of 256,
// the global table holds them all and no image needs a table of its own.
// The colours most images use come first, so that most images need only
// the low indices and so fewer bits for each pixel.
// The change of each frame found on the way is kept for the writing, which
// takes it where the frame and the one before it are the same as surveyed
// (a file may change between the two passes).

#include "ExportFrame.h"
#include "FrameChange.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class TGifColourSurvey {
public:
    // Takes the next frame, in order; costs little once more colours than
    // one table holds have been seen.
    void Take(const TExportFrame& Frame);
    // Whether more frames can still change the outcome.
    bool WantsMore() const { return !FTooMany; }
    // The colours, the most used first; empty when no frame was taken or
    // they do not fit one table.
    std::vector<uint32_t> Colours() const;
    // The change that frame Index (from 0) of the survey made, where Frame
    // is that frame as surveyed and so was the frame before it when this
    // was last asked; nullptr otherwise. Asked in order, once a frame.
    const TFrameChange* ChangeOf(size_t Index, const TExportFrame& Frame);

private:
    struct TUse {
        uint32_t Images = 0;  // images whose rectangle shows the colour
        uint32_t First = 0;   // the order in which it was first seen
    };
    struct TSurveyed {
        size_t Hash = 0;  // of the frame's pixels and palette
        TFrameChange Change;
    };
    static size_t HashOf(const TExportFrame& Frame);
    std::unordered_map<uint32_t, TUse> FUses;
    std::vector<TSurveyed> FFrames;
    bool FSameSoFar = true;
    TExportFrame FPrevious;
    bool FHavePrevious = false;
    bool FTooMany = false;
};
