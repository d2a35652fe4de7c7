#pragma once
// Which frames an export writes: all of them, or from one frame to another.

#include <cstdint>
#include <string>

struct TFrameRange {
    uint16_t First = 1;
    uint16_t Last = 0;

    uint32_t Count() const { return Last >= First ? uint32_t(Last - First) + 1 : 0; }
};

// The range from From to To of an animation of Frames frames; 0 stands for
// the first and the last frame. A range that is empty or leaves the
// animation raises an Exception that says so.
TFrameRange ResolveFrameRange(uint16_t From, uint16_t To, uint16_t Frames);

// "1 frame", "2 frames".
std::string FramesText(uint32_t Count);
