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
// The images are coded by TGifImageCoder, several at once on a processor
// of several threads, and put into the GIF in the frames' order.

#include "ByteOutput.h"
#include "FrameSink.h"
#include "GifColourSurvey.h"
#include "GifColours.h"
#include "GifDelays.h"
#include "GifEncoder.h"
#include "GifImageCoder.h"

#include <QThreadPool>

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

class TGifSink final : public TFrameSink {
public:
    // The GIF goes to Output, which makes it the file only when complete.
    // Coders: how many images are coded at once (and frames' changes found
    // at once in the first pass), 0 for as many as the processor runs
    // threads (up to 4); the GIF is the same whatever it is.
    TGifSink(std::unique_ptr<TByteOutput> Output, bool Loop,
             TGifDelays::TRule Delays = TGifDelays::TRule::Honoured, size_t Coders = 0);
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
    void WriteFirst(std::shared_ptr<const TExportFrame> Frame, uint16_t Delay);
    // Has a free coder code an image with Code, beside the caller, and puts
    // it after the images queued before it. The newest image stays queued
    // until another comes or the GIF ends, so that its delay can grow.
    void Queue(std::function<std::vector<uint8_t>(TGifImageCoder&)> Code, uint16_t Delay);
    // Puts the oldest queued image into the GIF, once it is coded, and
    // writes out what the GIF holds so far.
    void PutOldest();
    // The last image shows Delay hundredths longer; false where its delay
    // cannot hold that much more.
    bool LengthenLastImage(uint16_t Delay);
    void Store();

    struct TQueuedImage {
        std::future<std::vector<uint8_t>> Bytes;
        uint16_t Delay = 0;  // what it shows for, frames that changed nothing added
    };

    std::unique_ptr<TByteOutput> FOutput;
    bool FLoop;
    TGifDelays::TRule FDelayRule;
    size_t FCodersWanted;
    // The GIF's own blocks: header, screen, loop and trailer; the images
    // come coded.
    std::unique_ptr<TGifEncoder> FEncoder;
    std::optional<TGifDelays> FDelays;
    TGifColourSurvey FSurvey;
    TGifColours FColours;
    std::shared_ptr<const TExportFrame> FPrevious;
    TExportFrame FPreviousColours;  // the last frame of 16-bit colours, as it came
    size_t FFramesTaken = 0;
    // One coder for each image coded at once, the threads that run them
    // (declared after the coders, so that its end, which waits for every
    // coding, comes first), and the images queued, oldest first.
    std::vector<std::unique_ptr<TGifImageCoder>> FCoders;
    size_t FNextCoder = 0;
    QThreadPool FThreads;
    std::deque<TQueuedImage> FQueue;
};
