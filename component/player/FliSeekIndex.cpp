/*
 * Keeps copies of the page at spaced frames, sorted by frame number, so that a seek can go on from
 * the latest one at or before its target. Open takes the file's measures; Reach is then offered a
 * frame and its position, and returns a new snapshot when one is worth taking. Nearest finds a
 * snapshot for a seek, and Restored moves the index to it. Reach and Restored both end in Restart,
 * which works out when the next snapshot is due. Once the budget is full, the point whose loss
 * leaves the smallest gap gives way.
 */
#include "FliSeekIndex.h"

#include <algorithm>
#include <atomic>
#include <new>

namespace {

// Shared by all indexes; it orders no other data, so relaxed access is enough.
std::atomic<uint64_t> Taken{0};

}  // namespace

uint64_t TFliSeekIndex::SnapshotsTaken()
{
    return Taken.load(std::memory_order_relaxed);
}

void TFliSeekIndex::SetBudget(size_t Bytes)
{
    if (Bytes == FBudget)
        return;
    FBudget = Bytes;
    // Thinning may drop the snapshot the due point was counted from, so that point is worked out
    // again afterwards.
    ThinToCapacity();
    Restart(FPass, FFrame);
}

void TFliSeekIndex::Open(uint16_t Frames, int64_t FirstFrame, int64_t FileSize, size_t PageBytes, bool NoPalette)
{
    Clear();
    FFrames = Frames;
    FFirstFrame = FirstFrame;
    FFileSize = FileSize;
    FPageBytes = PageBytes;
    FNoPalette = NoPalette;
}

void TFliSeekIndex::Clear()
{
    FSnapshots.clear();
    FSnapshots.shrink_to_fit();
    Restart(TPass{}, 0);
}

size_t TFliSeekIndex::Capacity() const
{
    // Going on from frame 1 is no gain: an animation of one frame has no use
    // for snapshots, and an empty page none for a copy.
    if (FFrames < 2 || FPageBytes == 0)
        return 0;
    return FBudget / SnapshotBytes();
}

double TFliSeekIndex::Gap(TPoint From, TPoint To)
{
    // Frames and bytes add up: half an interval of each gives 0.5 + 0.5 = 1, enough for a
    // snapshot.
    return std::max(double(To.Frame) - From.Frame, 0.0) / IntervalFrames +
           std::max(double(To.Position - From.Position), 0.0) / double(IntervalBytes);
}

size_t TFliSeekIndex::After(uint32_t Frame) const
{
    // Finds the first snapshot later than Frame, so the one before it is at or before Frame: with
    // 10, 20 and 30 held, 20 gives 2.
    const auto Found = std::upper_bound(FSnapshots.begin(), FSnapshots.end(), Frame,
                                        [](uint32_t Value, const auto& Snapshot) { return Value < Snapshot->Frame; });
    return size_t(Found - FSnapshots.begin());
}

std::vector<TFliSeekIndex::TPoint> TFliSeekIndex::Points(const TPoint* Extra, size_t Insert) const
{
    std::vector<TPoint> Result;
    Result.reserve(FSnapshots.size() + 3);
    // The start and end of the file stand in as points, so every snapshot has two neighbours;
    // without Extra, snapshot i is point i + 1.
    Result.push_back({0, FFirstFrame});
    for (size_t Index = 0; Index <= FSnapshots.size(); ++Index) {
        if (Extra && Index == Insert)
            Result.push_back(*Extra);
        if (Index < FSnapshots.size())
            Result.push_back({FSnapshots[Index]->Frame, FSnapshots[Index]->Position});
    }
    Result.push_back({uint32_t(FFrames) + 1, std::max(FFileSize, Result.back().Position)});
    return Result;
}

std::pair<size_t, double> TFliSeekIndex::CheapestLoss(const std::vector<TPoint>& Points, size_t Preferred)
{
    size_t Best = Preferred;
    // Preferred must be an inner point; it wins ties, since only a strictly smaller gap replaces
    // it.
    double BestGap = Gap(Points[Preferred - 1], Points[Preferred + 1]);
    for (size_t Index = 1; Index + 1 < Points.size(); ++Index) {
        const double Loss = Gap(Points[Index - 1], Points[Index + 1]);
        if (Loss < BestGap) {
            Best = Index;
            BestGap = Loss;
        }
    }
    return {Best, BestGap};
}

void TFliSeekIndex::ThinToCapacity()
{
    while (FSnapshots.size() > Capacity()) {
        // Built anew each round, as a removal widens the gaps beside it.
        const std::vector<TPoint> All = Points();
        const size_t Lost = CheapestLoss(All, 1).first;
        FSnapshots.erase(FSnapshots.begin() + std::ptrdiff_t(Lost - 1));
    }
}

void TFliSeekIndex::Restart(TPass Pass, uint32_t Frame, bool WaitForNext)
{
    FPass = Pass;
    FFrame = Frame;
    // Due at the next snapshot held, to step past it, or an interval after
    // the last one, whichever comes first.
    const size_t Next = After(Frame);
    FDueFrame = uint32_t(FFrames) + 1;
    FDuePosition = INT64_MAX;
    if (Next < FSnapshots.size()) {
        FDueFrame = FSnapshots[Next]->Frame;
        FDuePosition = FSnapshots[Next]->Position;
    }
    // After a snapshot was turned down, the last one held may lie over an interval back, which
    // would make the following frames due at once.
    if (WaitForNext)
        return;
    const TPoint Last = Next > 0 ? TPoint{FSnapshots[Next - 1]->Frame, FSnapshots[Next - 1]->Position}
                                 : TPoint{0, FFirstFrame};
    FDueFrame = std::min(FDueFrame, Last.Frame + IntervalFrames);
    FDuePosition = std::min(FDuePosition, Last.Position + IntervalBytes);
}

// The result stays owned by the index, and a later call may drop it; its page is not filled in
// here.
TFliSnapshot* TFliSeekIndex::Reach(uint16_t Frame, int64_t Position)
{
    const size_t Next = After(Frame);
    const TPoint Here{Frame, Position};
    const TPoint Last = Next > 0 ? TPoint{FSnapshots[Next - 1]->Frame, FSnapshots[Next - 1]->Position}
                                 : TPoint{0, FFirstFrame};
    // Stepping past a snapshot held, or not yet an interval on from it.
    if (Last.Frame == Frame || Frame < 2 || Gap(Last, Here) < 1 || Capacity() == 0) {
        Restart(FPass, Frame, Capacity() == 0);
        return nullptr;
    }
    std::unique_ptr<uint8_t[]> Page;
    size_t Insert = Next;
    if (FSnapshots.size() >= Capacity()) {
        // Full: this one is taken only where it closes a larger gap than
        // the loss of another opens. Its page is the one given up.
        const std::vector<TPoint> All = Points(&Here, Next);
        // The newcomer is point Next + 1 and is preferred, so on a tie the held snapshots stay.
        const size_t Lost = CheapestLoss(All, Next + 1).first;
        if (Lost == Next + 1) {
            Restart(FPass, Frame, true);
            return nullptr;
        }
        // Points after the newcomer sit one further on: with Next = 2, point 2 is snapshot 1 and
        // point 4 is snapshot 2.
        const size_t LostSnapshot = Lost < Next + 1 ? Lost - 1 : Lost - 2;
        Page = std::move(FSnapshots[LostSnapshot]->Page);
        FSnapshots.erase(FSnapshots.begin() + std::ptrdiff_t(LostSnapshot));
        // Erasing an earlier snapshot moves the insertion place down by one; After's binary search
        // needs the order kept.
        if (LostSnapshot < Next)
            --Insert;
    } else {
        // A failed allocation costs only this snapshot and raises nothing.
        Page.reset(new (std::nothrow) uint8_t[FPageBytes]);
        if (!Page) {
            Restart(FPass, Frame, true);
            return nullptr;
        }
    }
    auto Snapshot = std::make_unique<TFliSnapshot>();
    Snapshot->Frame = Frame;
    Snapshot->Position = Position;
    Snapshot->Page = std::move(Page);
    TFliSnapshot* Result = Snapshot.get();
    FSnapshots.insert(FSnapshots.begin() + std::ptrdiff_t(Insert), std::move(Snapshot));
    Taken.fetch_add(1, std::memory_order_relaxed);
    Restart(FPass, Frame);
    return Result;
}

const TFliSnapshot* TFliSeekIndex::Nearest(uint16_t Frame) const
{
    const size_t Next = After(Frame);
    // Null when no snapshot lies at or before Frame.
    return Next > 0 ? FSnapshots[Next - 1].get() : nullptr;
}

void TFliSeekIndex::Restored(const TFliSnapshot& Snapshot)
{
    TPass Pass;
    Pass.Page = true;
    Pass.Palette.set();
    Restart(Pass, Snapshot.Frame);
}
