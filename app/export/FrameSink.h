#pragma once
// Where an export puts the frames: an animated GIF, a folder of PNG files.

#include "ExportFrame.h"

#include <cstdint>
#include <string>

// What an output needs to know of the animation before its first frame.
struct TExportTiming {
    uint16_t Magic = 0;  // FLI counts Speed in 1/70 s, FLC in ms
    int16_t Speed = 0;
};

class TFrameSink {
public:
    virtual ~TFrameSink() = default;
    // Creates the output; raises an Exception that names it when it cannot.
    virtual void Begin(const TExportTiming& Timing) = 0;
    // Frames come in order; each is the whole picture of one frame.
    virtual void Write(const TExportFrame& Frame) = 0;
    // Completes the output with the frames written.
    virtual void Finish() = 0;
    // Removes what was written; raises nothing.
    virtual void Discard() noexcept = 0;
    // After Begin: what the person exporting should know of the output
    // beyond its frames, one line; "" for nothing.
    virtual std::string Notice() const { return {}; }
};
