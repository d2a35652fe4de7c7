#pragma once
// Writes an FLI or FLC file a frame at a time: the file header, each frame
// as the smallest chunks that make it from the one before, and, unless left
// out, the ring frame that leads from the last frame back to the first, as
// the original tools write it for playing the loop again (an animation of
// a single frame has none: it would change nothing). Only the page and
// colours before the frame and those of frame 1 are kept, so a long
// animation costs no more memory than a short one.
//
// The bytes go to a sink that can also write over what it was given: the
// header's sizes and offsets are known only at the end.

#include "FliChunkEncoders.h"
#include "FliFrameEncoder.h"

#include <cstddef>
#include <cstdint>

class TFliByteSink {
public:
    virtual ~TFliByteSink() = default;
    virtual void Append(const uint8_t* Data, size_t Size) = 0;
    // Writes over bytes appended before.
    virtual void Overwrite(uint64_t Offset, const uint8_t* Data, size_t Size) = 0;
};

struct TFliEncodeSettings {
    TFliTarget Target = TFliTarget::Flc;
    uint16_t Width = 0;
    uint16_t Height = 0;
    // In the target's unit: jiffies (1/70 s) for an FLI, milliseconds for
    // an FLC.
    uint32_t Speed = 0;
    bool RingFrame = true;
    // FLC: when the file was made, as an MS-DOS date (high word) and time.
    uint32_t Created = 0;
};

// The program's serial number in an FLC header ("TRVO").
constexpr uint32_t FliWriterSerial = 0x4F565254;

class TFliEncoder {
public:
    // Writes a header to be completed by Finish. Raises std::invalid_argument
    // for a picture the player could not show.
    TFliEncoder(TFliByteSink& Sink, const TFliEncodeSettings& Settings);

    // Appends a frame: Width x Height colour indices, rows from the top,
    // and its colours; an FLI takes only components that are multiples of
    // 4 (std::invalid_argument otherwise). Raises std::length_error past
    // 65535 frames, what a header can count.
    void Add(const uint8_t* Pixels, const TFliColours& Colours);
    // The ring frame, then the header with the sizes and offsets.
    void Finish();

    uint32_t Frames() const { return FFrames; }
    uint64_t Size() const { return FSize; }

private:
    void Append(const TFliBytes& Bytes);
    void WriteHeader();

    TFliByteSink& FSink;
    TFliEncodeSettings FSettings;
    TFliFrameEncoder FFrameEncoder;
    TFliBytes FFirst;
    TFliColours FFirstColours{};
    TFliBytes FPrevious;
    TFliColours FPreviousColours{};
    TFliBytes FFrame;
    uint32_t FFrames = 0;
    uint64_t FSize = 0;
    uint64_t FSecondFrameAt = 0;
};

// Whether every component of Colours is a multiple of 4, as an FLI's 6-bit
// palette holds it exactly.
bool FitsSixBits(const TFliColours& Colours);
