#pragma once
// The FLIC encoder's front end for inputs of every kind: reads the frames
// of an input (EncodeSource.h), gives them indices and a palette
// (FrameColours.h) and writes them as an FLC or FLI file (FlicSink.h), a
// frame at a time, so that a command line can run it in one go and a window
// between its events.

#include "EncodeSource.h"
#include "FlicSink.h"
#include "FrameColours.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TEncodeRequest {
    std::string Out;  // ending in .flc or .fli, which says the target
    std::vector<std::string> Inputs;
    uint16_t From = 0;  // the input's frames to write: 0 for the first, the last
    uint16_t To = 0;
    std::optional<int32_t> Milliseconds;  // per frame; the input's own when none
    std::string Palette;                  // a file whose palette every frame is written with
    bool RingFrame = true;
    bool RoundPalette = false;  // FLI: colours rounded to its 6 bits rather than refused
};

class TFlicEncode {
public:
    // Opens the input and the palette, settles the frames and the speed and
    // makes the output ready; raises an Exception that names the file and
    // says why not.
    explicit TFlicEncode(const TEncodeRequest& Request);
    // An encode left unfinished leaves no file.
    ~TFlicEncode();
    TFlicEncode(const TFlicEncode&) = delete;
    TFlicEncode& operator=(const TFlicEncode&) = delete;

    uint32_t Total() const { return FLast - FFirst + 1; }
    uint32_t Written() const { return FSink->Frames(); }
    // Lines the person encoding should know of (delays merged, colours
    // rounded), as they come up.
    std::vector<std::string> Notices() const;

    // Writes the next frame; returns whether frames remain. Raises an
    // Exception that names the input and the frame when it cannot.
    bool Step();
    // Completes the file, checks it and puts it in place; raises an
    // Exception when any of that fails.
    void Finish();
    uint64_t Size() const { return FSink->Size(); }

private:
    void RefuseReplacingInputs(const TEncodeRequest& Request) const;
    void SettleFrames(const TEncodeRequest& Request);
    TExportTiming Timing(const TEncodeRequest& Request) const;
    bool WriteFrame();

    std::string FInput;  // named in what goes wrong with a frame
    std::unique_ptr<TEncodeSource> FSource;
    std::unique_ptr<TFrameColours> FColourMap;
    std::unique_ptr<TFlicSink> FSink;
    uint32_t FFirst = 1;
    uint32_t FLast = 1;
    bool FFinished = false;
    TExportFrame FFrame;
};
