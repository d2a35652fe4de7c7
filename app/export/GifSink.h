#pragma once
// The animated GIF of an export: exact and small. The first frame is
// written whole with its palette as the global colour table; every later
// frame only as the rectangle of what changed since the frame before,
// with its own colour table where its colours differ from the global ones,
// and its unchanged pixels made transparent when that makes it shorter.
// Each image stays under the next, so the decoded picture equals the frame
// at every step. Delays follow TGifDelays; a looping export plays for ever.

#include "ByteOutput.h"
#include "FrameSink.h"
#include "GifDelays.h"
#include "GifEncoder.h"

#include <memory>
#include <optional>
#include <vector>

class TGifSink final : public TFrameSink {
public:
    // The GIF goes to Output, which makes it the file only when complete.
    TGifSink(std::unique_ptr<TByteOutput> Output, bool Loop);
    ~TGifSink() override;

    void Begin(const TExportTiming& Timing) override;
    void Write(const TExportFrame& Frame) override;
    void Finish() override;
    void Discard() noexcept override;

private:
    void WriteFirst(const TExportFrame& Frame, uint16_t Delay);
    void WriteShorter(const TExportFrame& Frame, const TFrameChange& Change, uint16_t Delay);
    // Encodes Change's rectangle of Frame, as it is or with the unchanged
    // pixels Transparent.
    void PutImage(const TExportFrame& Frame, const TFrameChange& Change, std::optional<uint8_t> Transparent,
                  uint16_t Delay);
    void Store();

    std::unique_ptr<TByteOutput> FOutput;
    bool FLoop;
    std::unique_ptr<TGifEncoder> FEncoder;
    std::optional<TGifDelays> FDelays;
    TExportPalette FGlobal{};
    TExportFrame FPrevious;
    bool FHavePrevious = false;
    std::vector<uint8_t> FPixels;  // the image being encoded
    std::vector<uint8_t> FTrial;   // the bytes of the form encoded first
};
