#include "GifSink.h"

#include "Exceptions.h"

#include <algorithm>
#include <cstdio>
#include <utility>

TGifSink::TGifSink(std::unique_ptr<TByteOutput> Output, bool Loop, TGifDelays::TRule Delays)
    : FOutput(std::move(Output)), FLoop(Loop), FDelayRule(Delays)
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
    if (FHavePrevious && (Frame.Width != FPrevious.Width || Frame.Height != FPrevious.Height))
        throw Exception("The frames of a GIF must be of one size");
    const uint16_t Delay = FDelays->Next();
    const size_t Index = FFramesTaken++;
    if (!FHavePrevious) {
        FSurvey.ChangeOf(Index, Frame);
        WriteFirst(Frame, Delay);
    } else {
        const TFrameChange* Surveyed = FSurvey.ChangeOf(Index, Frame);
        const TFrameChange Change = Surveyed ? *Surveyed : FindChange(FPrevious, Frame);
        if (Change.Nothing() && LengthenLastImage(Delay))
            return;
        Store();
        FLastImage = FEncoder->Bytes().size();
        WriteShorter(Frame, Change, Delay);
    }
    FPrevious = Frame;
    FHavePrevious = true;
}

void TGifSink::WriteColours(const TExportFrame& Frame)
{
    // A GIF image holds 256 colours: a change of more is refused, not shown
    // in others.
    TExportFrame Before;
    TExportFrame After;
    if (!IndexChanges(FHavePrevious ? &FPreviousColours : nullptr, Frame, Before, After))
        throw Exception("Frame " + std::to_string(Frame.FrameNo) +
                        " changes more than 256 colours at once, more than a GIF image shows exactly: "
                        "export PNG frames instead");
    FPreviousColours = Frame;
    if (FHavePrevious)
        FPrevious = std::move(Before);
    Write(After);
}

namespace {

// A graphic control block: introducer, label, size, flags, then the delay
// as a little-endian word.
constexpr size_t DelayInControlBlock = 4;

}  // namespace

bool TGifSink::LengthenLastImage(uint16_t Delay)
{
    std::vector<uint8_t>& Bytes = FEncoder->Bytes();
    if (Bytes.size() < FLastImage + DelayInControlBlock + 2 || Bytes[FLastImage] != 0x21 || Bytes[FLastImage + 1] != 0xF9)
        return false;
    uint8_t* Field = Bytes.data() + FLastImage + DelayInControlBlock;
    const uint32_t Longer = uint32_t(Field[0] | (Field[1] << 8)) + Delay;
    if (Longer > UINT16_MAX)
        return false;
    Field[0] = uint8_t(Longer & 0xFF);
    Field[1] = uint8_t(Longer >> 8);
    return true;
}

void TGifSink::WriteFirst(const TExportFrame& Frame, uint16_t Delay)
{
    if (Frame.Width <= 0 || Frame.Height <= 0)
        throw Exception("A GIF cannot hold a picture of " + std::to_string(Frame.Width) + " x " +
                        std::to_string(Frame.Height) + " pixels");
    const std::vector<uint32_t> Surveyed = FSurvey.Colours();
    if (Surveyed.empty())
        FColours.Start(Frame);
    else
        FColours.StartWith(Surveyed);
    FEncoder->PutScreen(Frame.Width, Frame.Height, FColours.Global(), FColours.GlobalSize());
    if (FLoop)
        FEncoder->PutLoopForever();
    FLastImage = FEncoder->Bytes().size();
    PutImage(Frame, WholeFrame(Frame), false, Delay);
}

namespace {

// Images up to this many pixels are encoded on both colour tables to keep
// the shorter: a table of its own with few colours pays on a small image,
// whose LZW codes stay short; on a large one the codes grow to their
// 12 bits whatever the first size, and trying both would double the time.
constexpr int64_t TriedTablesArea = 4096;

bool Small(const TFrameChange& Change)
{
    return int64_t(Change.Rect.Width()) * Change.Rect.Height() <= TriedTablesArea;
}

}  // namespace

template <class TOther>
void TGifSink::KeepShorter(size_t Mark, std::vector<uint8_t>& Spare, TOther Other)
{
    std::vector<uint8_t>& Bytes = FEncoder->Bytes();
    Spare.assign(Bytes.begin() + std::ptrdiff_t(Mark), Bytes.end());
    Bytes.resize(Mark);
    if (!Other() || Bytes.size() - Mark > Spare.size()) {
        Bytes.resize(Mark);
        Bytes.insert(Bytes.end(), Spare.begin(), Spare.end());
    }
}

// The changed rectangle as it is, or with its unchanged pixels transparent:
// the form with at most half the runs of the other is the shorter one; when
// neither has, both are encoded and the shorter kept.
void TGifSink::WriteShorter(const TExportFrame& Frame, const TFrameChange& Change, uint16_t Delay)
{
    const bool CanBeTransparent = Change.Unchanged > 0;
    const bool TryOpaque = !CanBeTransparent || 2 * Change.TransparentRuns > Change.OpaqueRuns;
    const bool TryTransparent = CanBeTransparent && 2 * Change.OpaqueRuns > Change.TransparentRuns;
    const size_t Mark = FEncoder->Bytes().size();
    if (!TryOpaque) {
        // With all 256 colours taken by changed pixels, the rectangle stays opaque.
        if (!PutImage(Frame, Change, true, Delay))
            PutImage(Frame, Change, false, Delay);
        return;
    }
    PutImage(Frame, Change, false, Delay);
    if (TryTransparent)
        KeepShorter(Mark, FTrial, [&] { return PutImage(Frame, Change, true, Delay); });
}

bool TGifSink::PutImage(const TExportFrame& Frame, const TFrameChange& Change, bool Transparent, uint16_t Delay)
{
    const TIndexSet& Used = Transparent ? Change.UsedChanged : Change.Used;
    const bool Global = FColours.InGlobal(Frame.Palette, Used, Transparent, FInGlobal);
    const bool Own = (!Global || (Small(Change) && FInGlobal.CodeBits > 2)) &&
                     TGifColours::InOwn(Frame.Palette, Used, Transparent, FInOwn);
    if (!Global && !Own)
        return false;
    const size_t Mark = FEncoder->Bytes().size();
    Encode(Frame, Change, Global ? FInGlobal : FInOwn, Delay);
    if (Global && Own)
        KeepShorter(Mark, FTableTrial, [&] {
            Encode(Frame, Change, FInOwn, Delay);
            return true;
        });
    return true;
}

void TGifSink::Encode(const TExportFrame& Frame, const TFrameChange& Change, const TImageColours& Colours,
                      uint16_t Delay)
{
    // An unchanged pixel whose colour the table holds may be written in it
    // or as transparent: the coder takes whichever its data is shorter by.
    const TIndexSet* Writable = Colours.Transparent ? &Colours.Holds : nullptr;
    RectPixels(FHavePrevious ? FPrevious : Frame, Frame, Change.Rect, Colours.Map, Colours.Transparent, FPixels,
               Writable, &FEither);
    TGifImage Image;
    Image.Rect = Change.Rect;
    Image.Pixels = &FPixels;
    Image.Either = Writable ? &FEither : nullptr;
    Image.Delay = Delay;
    Image.Transparent = Colours.Transparent;
    Image.Palette = Colours.Own ? &Colours.Table : nullptr;
    Image.CodeBits = Colours.CodeBits;
    FEncoder->PutImage(Image);
}

void TGifSink::Store()
{
    std::vector<uint8_t>& Bytes = FEncoder->Bytes();
    FOutput->Write(Bytes.data(), FLastImage);
    Bytes.erase(Bytes.begin(), Bytes.begin() + std::ptrdiff_t(FLastImage));
    FLastImage = 0;
}

void TGifSink::Finish()
{
    FEncoder->Close();
    FLastImage = FEncoder->Bytes().size();
    Store();
    FOutput->Commit();
}

void TGifSink::Discard() noexcept
{
    FEncoder.reset();
    FOutput->Discard();
}
