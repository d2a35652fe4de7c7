#pragma once
// The frames of an animation file one after another, read by a player of
// the sequence's own: whatever shows the animation elsewhere is not touched.
// It reads in order only (FliReadInOrder.h).

#include "ExportFrame.h"
#include "FliPlayerTimer.h"

#include <cstdint>
#include <string>

class TFrameSequence {
public:
    // Opens FileName; raises the file's error when it cannot.
    explicit TFrameSequence(const std::string& FileName);

    const TFliHeader& Header() const { return FPlayer.Header(); }
    // Damage the sequence went past: the frame shown as the player shows it.
    const TFliFinding& Damage() const { return FPlayer.FileDamage(); }

    // Shows frame FrameNo and captures it into Frame. Frames asked for in
    // increasing order are decoded once each. A frame that cannot be shown
    // raises an Exception that names it and says why; the next Show opens
    // the file again.
    void Show(uint16_t FrameNo, TExportFrame& Frame);

private:
    std::string FFileName;
    TFliPlayerTimer FPlayer;
};
