#pragma once
// Frames written as an FLC or FLI file with the component's encoder, a
// frame at a time, into a new file beside the name. Finish completes the
// file, reads it back through the player and compares it frame by frame
// with what was written, then checks it as --info does; only a file that
// passes takes the name. Whatever fails leaves no file behind and what the
// name held before as it was.
//
// An FLI holds colour components of 6 bits: a frame whose colours are not
// all multiples of 4 is refused, or, when asked, rounded to the nearest
// (which Notice then tells).

#include "FliEncoder.h"
#include "FrameSink.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TFileOutput;
class TFrameColours;

class TFlicSink final : public TFrameSink {
public:
    TFlicSink(std::string Out, TFliTarget Target, bool RingFrame = true, bool RoundPalette = false);
    ~TFlicSink() override;
    TFlicSink(const TFlicSink&) = delete;
    TFlicSink& operator=(const TFlicSink&) = delete;

    // Timing's speed is written in the target's unit, converted where the
    // two differ.
    void Begin(const TExportTiming& Timing) override;
    void Write(const TExportFrame& Frame) override;
    void Finish() override;
    void Discard() noexcept override;
    std::string Notice() const override { return FNotice; }

    uint32_t Frames() const;
    uint64_t Size() const;

private:
    // A frame of 16-bit colours, as indices of its own colours (refused
    // where it holds more than 256).
    void WriteColours(const TExportFrame& Frame);
    void FitTarget(uint16_t FrameNo);
    void Check();

    std::string FOut;
    TFliTarget FTarget;
    bool FRingFrame;
    bool FRoundPalette;
    std::unique_ptr<TFileOutput> FOutput;
    std::unique_ptr<TFliByteSink> FBytes;
    std::unique_ptr<TFliEncoder> FEncoder;
    uint32_t FSpeed = 0;
    TFliColours FColours{};
    std::unique_ptr<TFrameColours> FColourMap;
    TExportFrame FIndexed;
    // What each frame was meant to be, to compare the file with.
    std::vector<size_t> FMeant;
    std::string FNotice;
};

// The target a name asks for, or none when it ends in neither .flc nor .fli.
std::optional<TFliTarget> FlicTargetOf(const std::string& Out);

// Speed for Target: as Timing has it where the units agree, else the
// nearest in Target's unit (a positive time never becomes 0).
uint32_t SpeedFor(TFliTarget Target, const TExportTiming& Timing);
