#include "GifColourSurvey.h"

#include <QHashFunctions>

#include <algorithm>
#include <utility>

namespace {

constexpr size_t TableSize = 256;

}  // namespace

void TGifColourSurvey::Take(const TExportFrame& Frame)
{
    if (FTooMany)
        return;
    // No plan for frames of another size, nor for pictures of 16-bit
    // colours, whose images each bring a table of their own.
    if (!Frame.Indexed() ||
        (FHavePrevious && (Frame.Width != FPrevious.Width || Frame.Height != FPrevious.Height))) {
        FTooMany = true;
        FUses.clear();
        FFrames.clear();
        return;
    }
    const TFrameChange Change = FHavePrevious ? FindChange(FPrevious, Frame) : WholeFrame(Frame);
    FFrames.push_back({HashOf(Frame), Change});
    FPrevious = Frame;
    FHavePrevious = true;
    // A frame that changes nothing becomes no image.
    if (Change.Nothing() && FUses.size() > 0)
        return;
    // Indices of one colour count once.
    std::vector<uint32_t> Seen;
    for (size_t Index = 0; Index < 256; ++Index)
        if (Change.Used[Index])
            Seen.push_back(Frame.Palette[Index]);
    std::sort(Seen.begin(), Seen.end());
    Seen.erase(std::unique(Seen.begin(), Seen.end()), Seen.end());
    for (const uint32_t Colour : Seen) {
        const auto [Use, Added] = FUses.try_emplace(Colour, TUse{0, uint32_t(FUses.size())});
        ++Use->second.Images;
    }
    if (FUses.size() > TableSize) {
        FTooMany = true;
        FUses.clear();
        FFrames.clear();
    }
}

std::vector<uint32_t> TGifColourSurvey::Colours() const
{
    std::vector<std::pair<uint32_t, TUse>> Uses(FUses.begin(), FUses.end());
    std::sort(Uses.begin(), Uses.end(), [](const auto& A, const auto& B) {
        return A.second.Images != B.second.Images ? A.second.Images > B.second.Images
                                                  : A.second.First < B.second.First;
    });
    std::vector<uint32_t> Result;
    for (const auto& Use : Uses)
        Result.push_back(Use.first);
    return Result;
}

size_t TGifColourSurvey::HashOf(const TExportFrame& Frame)
{
    const size_t Pixels = qHashBits(Frame.Pixels.data(), Frame.Pixels.size());
    return qHashBits(Frame.Palette.data(), sizeof Frame.Palette, Pixels);
}

const TFrameChange* TGifColourSurvey::ChangeOf(size_t Index, const TExportFrame& Frame)
{
    FSameSoFar = FSameSoFar && Index < FFrames.size() && FFrames[Index].Hash == HashOf(Frame);
    return FSameSoFar ? &FFrames[Index].Change : nullptr;
}
