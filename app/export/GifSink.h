#pragma once
// The animated GIF of an export: exact and small. The first frame is
// written whole, its palette's colours making the global colour table;
// every later frame only as the rectangle of what changed since the frame
// before, in the colour table TGifColours chooses for it, and its
// unchanged pixels made transparent when that makes it shorter. A frame
// that changes nothing on the screen adds its time to the image before it
// instead of becoming an image of its own.
// Each image stays under the next, so the decoded picture equals the frame
// at every moment. Delays follow TGifDelays; a looping export plays for ever.

#include "ByteOutput.h"
#include "FrameSink.h"
#include "GifColourSurvey.h"
#include "GifColours.h"
#include "GifDelays.h"
#include "GifEncoder.h"

#include <memory>
#include <optional>
#include <vector>

class TGifSink final : public TFrameSink {
public:
    // The GIF goes to Output, which makes it the file only when complete.
    TGifSink(std::unique_ptr<TByteOutput> Output, bool Loop,
             TGifDelays::TRule Delays = TGifDelays::TRule::Honoured);
    ~TGifSink() override;

    void Begin(const TExportTiming& Timing) override;
    bool Surveys() const override { return FSurvey.WantsMore(); }
    void Survey(const TExportFrame& Frame) override { FSurvey.Take(Frame); }
    void Write(const TExportFrame& Frame) override;
    void Finish() override;
    void Discard() noexcept override;
    // After Begin: how much slower than the animation the GIF plays, when
    // its frames are shorter than browsers show.
    std::string Notice() const override;

private:
    // A frame of 16-bit colours, as the indexed frames of what changed.
    void WriteColours(const TExportFrame& Frame);
    void WriteFirst(const TExportFrame& Frame, uint16_t Delay);
    void WriteShorter(const TExportFrame& Frame, const TFrameChange& Change, uint16_t Delay);
    // Encodes Change's rectangle of Frame, as it is or with the unchanged
    // pixels transparent; false, and nothing encoded, when no index is left
    // for them.
    bool PutImage(const TExportFrame& Frame, const TFrameChange& Change, bool Transparent, uint16_t Delay);
    void Encode(const TExportFrame& Frame, const TFrameChange& Change, const TImageColours& Colours, uint16_t Delay);
    // The bytes from Mark on are one form of an image: encodes another in
    // their place with Other and keeps the shorter; Spare holds the first
    // meanwhile. Other returns false when it has no form to offer.
    template <class TOther>
    void KeepShorter(size_t Mark, std::vector<uint8_t>& Spare, TOther Other);
    // The last image shows Delay hundredths longer; false where its delay
    // cannot hold that much more.
    bool LengthenLastImage(uint16_t Delay);
    // Writes out what is encoded but the last image, whose delay may grow.
    void Store();

    std::unique_ptr<TByteOutput> FOutput;
    bool FLoop;
    TGifDelays::TRule FDelayRule;
    std::unique_ptr<TGifEncoder> FEncoder;
    std::optional<TGifDelays> FDelays;
    TGifColourSurvey FSurvey;
    TGifColours FColours;
    // The image being encoded, on the global table and with its own.
    TImageColours FInGlobal;
    TImageColours FInOwn;
    TExportFrame FPrevious;
    TExportFrame FPreviousColours;  // the last frame of 16-bit colours, as it came
    bool FHavePrevious = false;
    size_t FFramesTaken = 0;
    // Where the last image starts among the encoder's bytes.
    size_t FLastImage = 0;
    std::vector<uint8_t> FPixels;  // the image being encoded
    std::vector<uint8_t> FEither;  // its pixels that may be written as transparent
    std::vector<uint8_t> FTrial;   // the bytes of the form encoded first
    std::vector<uint8_t> FTableTrial;  // the same for the choice of colour table
};
