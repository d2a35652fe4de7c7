/*
 * Turns a requested pair of frame numbers into a range checked against the animation's length.
 */
#include "FrameRange.h"

#include "Exceptions.h"

TFrameRange ResolveFrameRange(uint16_t From, uint16_t To, uint16_t Frames)
{
    if (Frames == 0)
        throw Exception("The animation has no frames");
    const TFrameRange Range{From == 0 ? uint16_t(1) : From, To == 0 ? Frames : To};
    // A First beyond the end needs no test here: 9 to 0 of 5 frames becomes 9 to 5 and fails the
    // next one.
    if (Range.Last > Frames)
        throw Exception("The animation has " + FramesText(Frames) + ": there is no frame " +
                        std::to_string(Range.Last));
    if (Range.First > Range.Last)
        throw Exception("No frames from " + std::to_string(Range.First) + " to " + std::to_string(Range.Last));
    return Range;
}

std::string FramesText(uint32_t Count)
{
    return std::to_string(Count) + (Count == 1 ? " frame" : " frames");
}
