#include "GifImageCoder.h"

#include <utility>

namespace {

// Images up to this many pixels are coded on both colour tables to keep
// the shorter: a table of its own with few colours pays on a small image,
// whose LZW codes stay short; on a large one the codes grow to their
// 12 bits whatever the first size, and trying both would double the time.
constexpr int64_t TriedTablesArea = 4096;

bool Small(const TFrameChange& Change)
{
    return int64_t(Change.Rect.Width()) * Change.Rect.Height() <= TriedTablesArea;
}

}  // namespace

TGifImageCoder::TGifImageCoder(const TGifColours& Colours, int32_t Width, int32_t Height) : FColours(Colours)
{
    // The images' descriptors and code sizes are read against a screen
    // with the global table, as in the GIF they go into; the screen's own
    // bytes are not part of any image.
    FEncoder.PutScreen(Width, Height, FColours.Global(), FColours.GlobalSize());
    FEncoder.Bytes().clear();
}

std::vector<uint8_t> TGifImageCoder::TakeImage()
{
    std::vector<uint8_t> Image = std::move(FEncoder.Bytes());
    FEncoder.Bytes().clear();
    return Image;
}

std::vector<uint8_t> TGifImageCoder::CodeFirst(const TExportFrame& Frame, uint16_t Delay)
{
    PutImage(Frame, Frame, WholeFrame(Frame), false, Delay);
    return TakeImage();
}

template <class TOther>
void TGifImageCoder::KeepShorter(size_t Mark, std::vector<uint8_t>& Spare, TOther Other)
{
    std::vector<uint8_t>& Bytes = FEncoder.Bytes();
    Spare.assign(Bytes.begin() + std::ptrdiff_t(Mark), Bytes.end());
    Bytes.resize(Mark);
    if (!Other() || Bytes.size() - Mark > Spare.size()) {
        Bytes.resize(Mark);
        Bytes.insert(Bytes.end(), Spare.begin(), Spare.end());
    }
}

// The changed rectangle as it is, or with its unchanged pixels transparent:
// the form with at most half the runs of the other is the shorter one; when
// neither has, both are coded and the shorter kept.
std::vector<uint8_t> TGifImageCoder::CodeChange(const TExportFrame& Before, const TExportFrame& After,
                                                const TFrameChange& Change, uint16_t Delay)
{
    const bool CanBeTransparent = Change.Unchanged > 0;
    const bool TryOpaque = !CanBeTransparent || 2 * Change.TransparentRuns > Change.OpaqueRuns;
    const bool TryTransparent = CanBeTransparent && 2 * Change.OpaqueRuns > Change.TransparentRuns;
    if (!TryOpaque) {
        // With all 256 colours taken by changed pixels, the rectangle stays opaque.
        if (!PutImage(Before, After, Change, true, Delay))
            PutImage(Before, After, Change, false, Delay);
        return TakeImage();
    }
    PutImage(Before, After, Change, false, Delay);
    if (TryTransparent)
        KeepShorter(0, FTrial, [&] { return PutImage(Before, After, Change, true, Delay); });
    return TakeImage();
}

bool TGifImageCoder::PutImage(const TExportFrame& Before, const TExportFrame& After, const TFrameChange& Change,
                              bool Transparent, uint16_t Delay)
{
    const TIndexSet& Used = Transparent ? Change.UsedChanged : Change.Used;
    const bool Global = FColours.InGlobal(After.Palette, Used, Transparent, FInGlobal);
    const bool Own = (!Global || (Small(Change) && FInGlobal.CodeBits > 2)) &&
                     TGifColours::InOwn(After.Palette, Used, Transparent, FInOwn);
    if (!Global && !Own)
        return false;
    const size_t Mark = FEncoder.Bytes().size();
    Encode(Before, After, Change, Global ? FInGlobal : FInOwn, Delay);
    if (Global && Own)
        KeepShorter(Mark, FTableTrial, [&] {
            Encode(Before, After, Change, FInOwn, Delay);
            return true;
        });
    return true;
}

void TGifImageCoder::Encode(const TExportFrame& Before, const TExportFrame& After, const TFrameChange& Change,
                            const TImageColours& Colours, uint16_t Delay)
{
    // An unchanged pixel whose colour the table holds may be written in it
    // or as transparent: the coder takes whichever its data is shorter by.
    const TIndexSet* Writable = Colours.Transparent ? &Colours.Holds : nullptr;
    RectPixels(Before, After, Change.Rect, Colours.Map, Colours.Transparent, FPixels, Writable, &FEither);
    TGifImage Image;
    Image.Rect = Change.Rect;
    Image.Pixels = &FPixels;
    Image.Either = Writable ? &FEither : nullptr;
    Image.Delay = Delay;
    Image.Transparent = Colours.Transparent;
    Image.Palette = Colours.Own ? &Colours.Table : nullptr;
    Image.CodeBits = Colours.CodeBits;
    FEncoder.PutImage(Image);
}
