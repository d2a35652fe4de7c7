#include "GifSink.h"

#include "Exceptions.h"
#include "PoolWork.h"

#include <algorithm>
#include <cstdio>
#include <thread>
#include <utility>

namespace {

// Images coded at once where the caller does not say: as many as the
// processor runs threads, up to a few (each coder holds its own tables).
size_t CodersOfThisMachine()
{
    return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
}

// A graphic control block: introducer, label, size, flags, then the delay
// as a little-endian word. Every coded image begins with one.
constexpr size_t DelayInControlBlock = 4;

void SetDelay(std::vector<uint8_t>& Image, uint16_t Delay)
{
    if (Image.size() < DelayInControlBlock + 2 || Image[0] != 0x21 || Image[1] != 0xF9)
        throw Exception("GIF encoder: an image without its graphic control block");
    Image[DelayInControlBlock] = uint8_t(Delay & 0xFF);
    Image[DelayInControlBlock + 1] = uint8_t(Delay >> 8);
}

}  // namespace

TGifSink::TGifSink(std::unique_ptr<TByteOutput> Output, bool Loop, TGifDelays::TRule Delays, size_t Coders)
    : FOutput(std::move(Output)), FLoop(Loop), FDelayRule(Delays),
      FCodersWanted(Coders > 0 ? Coders : CodersOfThisMachine()), FSurvey(FCodersWanted)
{
}

TGifSink::~TGifSink() = default;

void TGifSink::Begin(const TExportTiming& Timing)
{
    FOutput->Open();
    FEncoder = std::make_unique<TGifEncoder>();
    FDelays.emplace(Timing.Magic, Timing.Speed, FDelayRule);
}

std::string TGifSink::Notice() const
{
    if (!FDelays || FDelays->Slowdown() == 1)
        return {};
    char Text[200];
    std::snprintf(Text, sizeof Text,
                  "The GIF plays slower than the animation, %.2f times as long: each frame shows for 20 ms "
                  "instead of %.1f ms, as browsers show no shorter frame",
                  FDelays->Slowdown(), FDelays->FrameMilliseconds());
    return Text;
}

void TGifSink::Write(const TExportFrame& Frame)
{
    if (!Frame.Indexed())
        return WriteColours(Frame);
    // The change is found pixel by pixel: frames of one animation, one size.
    if (FPrevious && (Frame.Width != FPrevious->Width || Frame.Height != FPrevious->Height))
        throw Exception("The frames of a GIF must be of one size");
    const uint16_t Delay = FDelays->Next();
    const size_t Index = FFramesTaken++;
    if (!FPrevious) {
        FSurvey.ChangeOf(Index, Frame);
        WriteFirst(std::make_shared<const TExportFrame>(Frame), Delay);
        return;
    }
    const TFrameChange* Surveyed = FSurvey.ChangeOf(Index, Frame);
    const TFrameChange Change = Surveyed ? *Surveyed : FindChange(*FPrevious, Frame);
    if (Change.Nothing() && LengthenLastImage(Delay))
        return;
    auto After = std::make_shared<const TExportFrame>(Frame);
    Queue([Before = FPrevious, After, Change, Delay](TGifImageCoder& Coder) {
        return Coder.CodeChange(*Before, *After, Change, Delay);
    }, Delay);
    FPrevious = std::move(After);
}

void TGifSink::WriteColours(const TExportFrame& Frame)
{
    // A GIF image holds 256 colours: a change of more is refused, not shown
    // in others.
    TExportFrame Before;
    TExportFrame After;
    if (!IndexChanges(FPrevious ? &FPreviousColours : nullptr, Frame, Before, After))
        throw Exception("Frame " + std::to_string(Frame.FrameNo) +
                        " changes more than 256 colours at once, more than a GIF image shows exactly: "
                        "export PNG frames instead");
    FPreviousColours = Frame;
    if (FPrevious)
        FPrevious = std::make_shared<const TExportFrame>(std::move(Before));
    Write(After);
}

bool TGifSink::LengthenLastImage(uint16_t Delay)
{
    if (FQueue.empty())
        return false;
    uint16_t& Last = FQueue.back().Delay;
    if (uint32_t(Last) + Delay > UINT16_MAX)
        return false;
    Last = uint16_t(Last + Delay);
    return true;
}

void TGifSink::WriteFirst(std::shared_ptr<const TExportFrame> Frame, uint16_t Delay)
{
    if (Frame->Width <= 0 || Frame->Height <= 0)
        throw Exception("A GIF cannot hold a picture of " + std::to_string(Frame->Width) + " x " +
                        std::to_string(Frame->Height) + " pixels");
    const std::vector<uint32_t> Surveyed = FSurvey.Colours();
    if (Surveyed.empty())
        FColours.Start(*Frame);
    else
        FColours.StartWith(Surveyed);
    FEncoder->PutScreen(Frame->Width, Frame->Height, FColours.Global(), FColours.GlobalSize());
    if (FLoop)
        FEncoder->PutLoopForever();
    for (size_t Coder = 0; Coder < FCodersWanted; ++Coder)
        FCoders.push_back(std::make_unique<TGifImageCoder>(FColours, Frame->Width, Frame->Height));
    FThreads.setMaxThreadCount(int(FCoders.size()));
    Queue([Frame, Delay](TGifImageCoder& Coder) { return Coder.CodeFirst(*Frame, Delay); }, Delay);
    FPrevious = std::move(Frame);
}

void TGifSink::Queue(std::function<std::vector<uint8_t>(TGifImageCoder&)> Code, uint16_t Delay)
{
    // The images queued are coded by the coders after the one they took,
    // so the next coder is free once the oldest image is out of the queue.
    if (FQueue.size() >= FCoders.size())
        PutOldest();
    TGifImageCoder& Coder = *FCoders[FNextCoder++ % FCoders.size()];
    if (FCoders.size() == 1) {
        // One coder: the image is coded in this thread, when it is put.
        FQueue.push_back({std::async(std::launch::deferred, [&Coder, Code = std::move(Code)] { return Code(Coder); }),
                          Delay});
        return;
    }
    FQueue.push_back({StartOnPool(FThreads, [&Coder, Code = std::move(Code)] { return Code(Coder); }), Delay});
}

void TGifSink::PutOldest()
{
    TQueuedImage Oldest = std::move(FQueue.front());
    FQueue.pop_front();
    std::vector<uint8_t> Image = Oldest.Bytes.get();
    SetDelay(Image, Oldest.Delay);
    FEncoder->PutCoded(Image);
    Store();
}

void TGifSink::Store()
{
    std::vector<uint8_t>& Bytes = FEncoder->Bytes();
    FOutput->Write(Bytes.data(), Bytes.size());
    Bytes.clear();
}

void TGifSink::Finish()
{
    while (!FQueue.empty())
        PutOldest();
    FEncoder->Close();
    Store();
    FOutput->Commit();
}

void TGifSink::Discard() noexcept
{
    // Codings under way end before their coders and frames go.
    FThreads.waitForDone();
    FQueue.clear();
    FEncoder.reset();
    FOutput->Discard();
}
