#include "GifSink.h"

#include "Exceptions.h"

#include <algorithm>
#include <utility>

namespace {

// How many entries of Colours an image needs as its own colour table: none
// when the global table gives every index it uses the same colour;
// otherwise the smallest power of two past its highest index and the
// transparent one.
int LocalColours(const TExportPalette& Colours, const TExportPalette& Global, const TIndexSet& Used,
                 std::optional<uint8_t> Transparent)
{
    int Highest = Transparent ? *Transparent : 0;
    bool Differs = false;
    for (size_t Index = 0; Index < Used.size(); ++Index)
        if (Used[Index]) {
            Highest = std::max(Highest, int(Index));
            Differs = Differs || Colours[Index] != Global[Index];
        }
    if (!Differs)
        return 0;
    int Size = 2;
    while (Size <= Highest)
        Size *= 2;
    return Size;
}

}  // namespace

TGifSink::TGifSink(std::unique_ptr<TByteOutput> Output, bool Loop) : FOutput(std::move(Output)), FLoop(Loop) {}

TGifSink::~TGifSink() = default;

void TGifSink::Begin(const TExportTiming& Timing)
{
    FOutput->Open();
    FEncoder = std::make_unique<TGifEncoder>();
    FDelays.emplace(Timing.Magic, Timing.Speed);
}

void TGifSink::Write(const TExportFrame& Frame)
{
    // The change is found pixel by pixel: frames of one animation, one size.
    if (FHavePrevious && (Frame.Width != FPrevious.Width || Frame.Height != FPrevious.Height))
        throw Exception("The frames of a GIF must be of one size");
    const uint16_t Delay = FDelays->Next();
    if (!FHavePrevious)
        WriteFirst(Frame, Delay);
    else
        WriteShorter(Frame, FindChange(FPrevious, Frame), Delay);
    Store();
    FPrevious = Frame;
    FHavePrevious = true;
}

void TGifSink::WriteFirst(const TExportFrame& Frame, uint16_t Delay)
{
    if (Frame.Width <= 0 || Frame.Height <= 0)
        throw Exception("A GIF cannot hold a picture of " + std::to_string(Frame.Width) + " x " +
                        std::to_string(Frame.Height) + " pixels");
    FGlobal = Frame.Palette;
    FEncoder->PutScreen(Frame.Width, Frame.Height, FGlobal);
    if (FLoop)
        FEncoder->PutLoopForever();
    PutImage(Frame, WholeFrame(Frame), std::nullopt, Delay);
}

// The changed rectangle as it is, or with its unchanged pixels transparent:
// the form with at most half the runs of the other is the shorter one; when
// neither has, both are encoded and the shorter kept.
void TGifSink::WriteShorter(const TExportFrame& Frame, const TFrameChange& Change, uint16_t Delay)
{
    const std::optional<uint8_t> Free = Change.FreeIndex();
    const bool CanBeTransparent = Change.Unchanged > 0 && Free;
    const bool TryOpaque = !CanBeTransparent || 2 * Change.TransparentRuns > Change.OpaqueRuns;
    const bool TryTransparent = CanBeTransparent && 2 * Change.OpaqueRuns > Change.TransparentRuns;
    std::vector<uint8_t>& Bytes = FEncoder->Bytes();
    const size_t Mark = Bytes.size();
    if (TryOpaque)
        PutImage(Frame, Change, std::nullopt, Delay);
    if (!TryTransparent)
        return;
    FTrial.assign(Bytes.begin() + std::ptrdiff_t(Mark), Bytes.end());
    Bytes.resize(Mark);
    PutImage(Frame, Change, Free, Delay);
    if (TryOpaque && Bytes.size() - Mark > FTrial.size()) {
        Bytes.resize(Mark);
        Bytes.insert(Bytes.end(), FTrial.begin(), FTrial.end());
    }
}

void TGifSink::PutImage(const TExportFrame& Frame, const TFrameChange& Change, std::optional<uint8_t> Transparent,
                        uint16_t Delay)
{
    RectPixels(FHavePrevious ? FPrevious : Frame, Frame, Change.Rect, Transparent, FPixels);
    TGifImage Image;
    Image.Rect = Change.Rect;
    Image.Pixels = &FPixels;
    Image.Delay = Delay;
    Image.Transparent = Transparent;
    Image.Palette = &Frame.Palette;
    Image.LocalColours =
        LocalColours(Frame.Palette, FGlobal, Transparent ? Change.UsedChanged : Change.Used, Transparent);
    FEncoder->PutImage(Image);
}

void TGifSink::Store()
{
    std::vector<uint8_t>& Bytes = FEncoder->Bytes();
    FOutput->Write(Bytes.data(), Bytes.size());
    Bytes.clear();
}

void TGifSink::Finish()
{
    FEncoder->Close();
    Store();
    FOutput->Commit();
}

void TGifSink::Discard() noexcept
{
    FEncoder.reset();
    FOutput->Discard();
}
