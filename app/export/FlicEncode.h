#pragma once
// The FLIC encoder's front end, shared by the command line and the window:
// reads the frames of an input (EncodeSource.h), gives them indices and a
// palette (FrameColours.h) and writes them with the component's encoder,
// a frame at a time, into a new file beside the target. When the last
// frame is written, the file is read back through the player and compared
// frame by frame with what was meant, then checked as --info checks a
// file; only a file that passes takes the target's name. Whatever fails
// leaves no file behind and what the name held before as it was.

#include "EncodeSource.h"
#include "FliEncoder.h"
#include "FrameColours.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TFileOutput;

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

// The target a name asks for, or none when it ends in neither .flc nor .fli.
std::optional<TFliTarget> EncodeTargetOf(const std::string& Out);

class TFlicEncode {
public:
    // Opens the input and the palette, settles the frames and the speed and
    // makes the output ready; raises an Exception that says why not.
    explicit TFlicEncode(const TEncodeRequest& Request);
    ~TFlicEncode();
    TFlicEncode(const TFlicEncode&) = delete;
    TFlicEncode& operator=(const TFlicEncode&) = delete;

    uint32_t Total() const { return FLast - FFirst + 1; }
    uint32_t Written() const { return FEncoder->Frames(); }
    // Lines the person encoding should know of (delays merged, colours
    // rounded).
    const std::vector<std::string>& Notices() const { return FNotices; }

    // Writes the next frame; returns whether frames remain. Raises an
    // Exception that names the frame when it cannot be written.
    bool Step();
    // Completes the file, checks it and puts it in place; raises an
    // Exception when any of that fails.
    void Finish();
    uint64_t Size() const { return FEncoder->Size(); }

private:
    void SettleFrames(const TEncodeRequest& Request);
    bool WriteFrame();
    void RefuseReplacingInputs(const TEncodeRequest& Request) const;
    uint32_t SpeedFor(const TEncodeRequest& Request) const;
    void FitTarget(uint32_t FrameNo);
    void Check();

    std::string FOut;
    std::string FInput;  // named in what goes wrong with a frame
    TFliTarget FTarget = TFliTarget::Flc;
    std::unique_ptr<TEncodeSource> FSource;
    std::unique_ptr<TFrameColours> FColourMap;
    std::unique_ptr<TFileOutput> FOutput;
    std::unique_ptr<TFliByteSink> FSink;
    std::unique_ptr<TFliEncoder> FEncoder;
    uint32_t FFirst = 1;
    uint32_t FLast = 1;
    bool FRoundPalette = false;
    bool FRounded = false;
    std::vector<uint8_t> FPixels;
    TFliColours FColours{};
    // What each frame was meant to be, to compare the file with.
    std::vector<size_t> FMeant;
    std::vector<std::string> FNotices;
};

// A frame's indices and colours as one number, for comparing frames.
size_t FrameDigest(const uint8_t* Pixels, size_t Size, const TFliColours& Colours);
