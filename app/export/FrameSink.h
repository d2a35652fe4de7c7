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

// An output takes the place of what its name held only once it is
// complete: until Finish has succeeded, what was there before stays.
class TFrameSink {
public:
    virtual ~TFrameSink() = default;
    // Makes the output ready; raises an Exception that names it when it
    // cannot.
    virtual void Begin(const TExportTiming& Timing) = 0;
    // Frames come in order; each is the whole picture of one frame. Raises
    // an Exception when the frame cannot be written.
    virtual void Write(const TExportFrame& Frame) = 0;
    // Completes the output with the frames written and puts it in place;
    // raises an Exception when that fails.
    virtual void Finish() = 0;
    // Drops what was written, leaving what was there before; raises
    // nothing.
    virtual void Discard() noexcept = 0;
    // Whether the output wants to see the frames once before they are
    // written, to plan what it writes (a GIF its colour table); Survey
    // then gets them in order, as far as they can be read. What a survey
    // found is a plan only: the frames written may still differ from it.
    virtual bool Surveys() const { return false; }
    virtual void Survey(const TExportFrame& /*Frame*/) {}
    // After Begin: what the person exporting should know of the output
    // beyond its frames, one line; "" for nothing.
    virtual std::string Notice() const { return {}; }
};
