/*
 * Fetches a frame through the player's sequence and converts it to an image, refusing a damaged
 * one.
 */
#include "FlicSource.h"

#include "Exceptions.h"
#include "PngFrames.h"

QImage TFlicSource::Frame(uint32_t FrameNo)
{
    FSequence.Show(static_cast<uint16_t>(FrameNo), FFrame);
    if (FSequence.Damage())
        throw Exception("Frame " + std::to_string(FrameNo) + " is damaged: a damaged file is not written again");
    return FrameImage(FFrame);
}
