#include "GifSink.h"

#include "Exceptions.h"

#include <cerrno>
#include <cstring>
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

// Runs of equal pixels along the rows of a rectangle's pixels: what the
// compressed size grows with.
uint64_t Runs(const std::vector<uint8_t>& Pixels, int32_t Width)
{
    uint64_t Count = 0;
    for (size_t Start = 0; Start < Pixels.size(); Start += size_t(Width)) {
        const uint8_t* Row = Pixels.data() + Start;
        uint32_t Changes = 1;
        for (int32_t X = 1; X < Width; ++X)
            Changes += Row[X] != Row[X - 1] ? 1 : 0;
        Count += Changes;
    }
    return Count;
}

}  // namespace

TGifSink::TGifSink(std::string FileName, bool Loop) : FFileName(std::move(FileName)), FLoop(Loop) {}

TGifSink::~TGifSink()
{
    FEncoder.reset();
    CloseFile();
}

void TGifSink::Begin(const TExportTiming& Timing)
{
    FFile = std::fopen(FFileName.c_str(), "wb");
    if (!FFile)
        throw Exception("Cannot create file " + FFileName + ": " + std::strerror(errno));
    FEncoder = std::make_unique<TGifEncoder>();
    FDelays.emplace(Timing.Magic, Timing.Speed);
}

void TGifSink::Write(const TExportFrame& Frame)
{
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
    const TFrameChange Whole = WholeFrame(Frame);
    RectPixels(Frame, Frame, Whole.Rect, std::nullopt, FOpaque);
    PutImage(Frame, Whole, FOpaque, std::nullopt, Delay);
}

// The changed rectangle as it is, or with its unchanged pixels transparent:
// the form with at most half the runs of the other is the shorter one; when
// neither has, both are encoded and the shorter kept.
void TGifSink::WriteShorter(const TExportFrame& Frame, const TFrameChange& Change, uint16_t Delay)
{
    RectPixels(FPrevious, Frame, Change.Rect, std::nullopt, FOpaque);
    const std::optional<uint8_t> Free = Change.FreeIndex();
    if (Change.Unchanged == 0 || !Free) {
        PutImage(Frame, Change, FOpaque, std::nullopt, Delay);
        return;
    }
    RectPixels(FPrevious, Frame, Change.Rect, Free, FTransparent);
    const uint64_t OpaqueRuns = Runs(FOpaque, Change.Rect.Width());
    const uint64_t TransparentRuns = Runs(FTransparent, Change.Rect.Width());
    if (2 * TransparentRuns <= OpaqueRuns) {
        PutImage(Frame, Change, FTransparent, Free, Delay);
        return;
    }
    std::vector<uint8_t>& Bytes = FEncoder->Bytes();
    const size_t Mark = Bytes.size();
    PutImage(Frame, Change, FOpaque, std::nullopt, Delay);
    if (2 * OpaqueRuns <= TransparentRuns)
        return;
    FTrial.assign(Bytes.begin() + std::ptrdiff_t(Mark), Bytes.end());
    Bytes.resize(Mark);
    PutImage(Frame, Change, FTransparent, Free, Delay);
    if (Bytes.size() - Mark > FTrial.size()) {
        Bytes.resize(Mark);
        Bytes.insert(Bytes.end(), FTrial.begin(), FTrial.end());
    }
}

void TGifSink::PutImage(const TExportFrame& Frame, const TFrameChange& Change, const std::vector<uint8_t>& Pixels,
                        std::optional<uint8_t> Transparent, uint16_t Delay)
{
    TGifImage Image;
    Image.Rect = Change.Rect;
    Image.Pixels = &Pixels;
    Image.Delay = Delay;
    Image.Transparent = Transparent;
    Image.Palette = &Frame.Palette;
    Image.LocalColours = LocalColours(Frame.Palette, FGlobal, Transparent ? Change.UsedChanged : Change.Used,
                                      Transparent);
    FEncoder->PutImage(Image);
}

void TGifSink::Store()
{
    std::vector<uint8_t>& Bytes = FEncoder->Bytes();
    if (std::fwrite(Bytes.data(), 1, Bytes.size(), FFile) != Bytes.size())
        throw Exception("Cannot write " + FFileName + ": " + std::strerror(errno));
    Bytes.clear();
}

void TGifSink::Finish()
{
    FEncoder->Close();
    Store();
    std::FILE* File = std::exchange(FFile, nullptr);
    if (std::fclose(File) != 0)
        throw Exception("Cannot write " + FFileName + ": " + std::strerror(errno));
}

void TGifSink::Discard() noexcept
{
    FEncoder.reset();
    CloseFile();
    std::remove(FFileName.c_str());
}

void TGifSink::CloseFile() noexcept
{
    if (FFile)
        std::fclose(std::exchange(FFile, nullptr));
}
