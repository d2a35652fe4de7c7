#pragma once
// The colours an animation's images will need, found in a pass over its
// frames before the GIF is written: when all of them fit one table of 256,
// the global table holds them all and no image needs a table of its own.
// The colours most images use come first, so that most images need only
// the low indices and so fewer bits for each pixel.

#include "ExportFrame.h"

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

private:
    struct TUse {
        uint32_t Images = 0;  // images whose rectangle shows the colour
        uint32_t First = 0;   // the order in which it was first seen
    };
    std::unordered_map<uint32_t, TUse> FUses;
    TExportFrame FPrevious;
    bool FHavePrevious = false;
    bool FTooMany = false;
};
