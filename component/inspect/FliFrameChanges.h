#pragma once
// What decoding the animation once with the player finds, frame after
// frame: what the decoders clipped or ran short of in each frame's chunk
// data, and what each frame changes, its page and colours compared with
// those of the frame before.

#include "FliFileWalk.h"

#include <stop_token>
#include <string>

// What a decoding pass is to find.
struct TFrameDecoding {
    // ChangedPixels and PaletteChanges, from frame 1 up to the first
    // damaged frame; the ring frame and frames after the declared ones are
    // not counted, as the player never shows them. Sets PixelsCounted, and
    // PixelsGap to why frames were left without a count.
    bool CountPixels = false;
    // DataFindings of every frame the player reads, damaged ones and those
    // after them included; a finding makes the file Damaged. Sets
    // DataChecked and FramesChecked.
    bool CheckData = false;
};

// Decodes the frames of Walk, which was made from FileName. A file whose
// decoding would cost more than an inspection should (a header may claim a
// page of 65535 x 65535) is not decoded. Stop is asked before each frame: a
// pass whose findings nobody wants any more ends there.
void DecodeFrames(const std::string& FileName, TFliFileWalk& Walk, TFrameDecoding What, std::stop_token Stop = {});

// The pass counting pixels alone.
inline void CountFrameChanges(const std::string& FileName, TFliFileWalk& Walk)
{
    DecodeFrames(FileName, Walk, {.CountPixels = true});
}
