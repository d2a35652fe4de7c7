/*
 * Tallies the colours that successive frames' changes show, and keeps each change for later
 * lookup. Take hands a frame and its predecessor to Find, on the caller's thread or on the pool;
 * Count then adds the results in frame order. Find touches no member, and the tallies change only
 * on the caller's thread, so they need no lock. Once GiveUp has run, Colours is empty and ChangeOf
 * returns nullptr.
 */
#include "GifColourSurvey.h"

#include "PoolWork.h"

#include <QHashFunctions>

#include <algorithm>
#include <utility>

namespace {

constexpr size_t TableSize = 256;

}  // namespace

TGifColourSurvey::TGifColourSurvey(size_t Threads) : FThreadCount(std::max<size_t>(Threads, 1))
{
    FThreads.setMaxThreadCount(int(FThreadCount));
}

TGifColourSurvey::~TGifColourSurvey()
{
    FThreads.waitForDone();
}

TGifColourSurvey::TFound TGifColourSurvey::Find(const TExportFrame* Before, const TExportFrame& After)
{
    TFound Found;
    Found.Surveyed.Hash = HashOf(After);
    Found.Surveyed.Change = Before ? FindChange(*Before, After) : WholeFrame(After);
    // Indices of one colour count once.
    for (size_t Index = 0; Index < 256; ++Index)
        if (Found.Surveyed.Change.Used[Index])
            Found.Shown.push_back(After.Palette[Index]);
    // Sorting brings equal colours together, since unique drops only adjacent repeats.
    std::sort(Found.Shown.begin(), Found.Shown.end());
    Found.Shown.erase(std::unique(Found.Shown.begin(), Found.Shown.end()), Found.Shown.end());
    return Found;
}

void TGifColourSurvey::Take(const TExportFrame& Frame)
{
    if (FTooMany)
        return;
    // No plan for frames of another size, nor for pictures of 16-bit
    // colours, whose images each bring a table of their own.
    if (!Frame.Indexed() ||
        (FPrevious && (Frame.Width != FPrevious->Width || Frame.Height != FPrevious->Height))) {
        GiveUp();
        return;
    }
    // One copy serves two searches: as After for this frame and as Before for the next. The shared
    // pointers in the task keep both pictures alive even when GiveUp lets go of them.
    auto After = std::make_shared<const TExportFrame>(Frame);
    if (FThreadCount == 1) {
        Count(Find(FPrevious.get(), *After));
    } else {
        FFinding.push_back(StartOnPool(FThreads, [Before = FPrevious, After] { return Find(Before.get(), *After); }));
        CountFound(false);
    }
    FPrevious = std::move(After);
}

void TGifColourSurvey::CountFound(bool All)
{
    // Each frame in hand is a copy of a picture: a few more than the
    // threads keep them busy.
    const size_t InHand = All ? 0 : 2 * FThreadCount;
    while (!FFinding.empty() && !FTooMany &&
           (FFinding.size() > InHand ||
            FFinding.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
        // Taken off the queue first, because Count may call GiveUp, which clears FFinding.
        std::future<TFound> Oldest = std::move(FFinding.front());
        FFinding.pop_front();
        try {
            Count(Oldest.get());
        } catch (const std::exception&) {
            // Out of memory, say: the export goes on as without a survey.
            GiveUp();
        }
    }
}

void TGifColourSurvey::Count(TFound Found)
{
    const bool Nothing = Found.Surveyed.Change.Nothing();
    // Stored even when nothing changed, so that positions in FFrames stay equal to frame numbers
    // from 0.
    FFrames.push_back(std::move(Found.Surveyed));
    // A frame that changes nothing becomes no image.
    if (Nothing && FUses.size() > 0)
        return;
    for (const uint32_t Colour : Found.Shown) {
        // First is used only for a new colour: the first gets 0, the next 1. A known colour keeps
        // its own.
        const auto [Use, Added] = FUses.try_emplace(Colour, TUse{0, uint32_t(FUses.size())});
        ++Use->second.Images;
    }
    if (FUses.size() > TableSize)
        GiveUp();
}

void TGifColourSurvey::GiveUp()
{
    FTooMany = true;
    FUses.clear();
    FFrames.clear();
    FFinding.clear();
    FPrevious.reset();
}

std::vector<uint32_t> TGifColourSurvey::Colours()
{
    CountFound(true);
    std::vector<std::pair<uint32_t, TUse>> Uses(FUses.begin(), FUses.end());
    // First differs for every colour, so the order does not depend on the map's: colours in 5, 3
    // and 5 images, met in that order, come out first, third, second.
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
    CountFound(true);
    // One mismatch turns this off for good, so later frames get nullptr even where their hashes
    // agree.
    FSameSoFar = FSameSoFar && Index < FFrames.size() && FFrames[Index].Hash == HashOf(Frame);
    return FSameSoFar ? &FFrames[Index].Change : nullptr;
}
