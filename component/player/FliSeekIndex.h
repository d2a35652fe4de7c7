#pragma once
// The seek index: snapshots of the frame reader's state, taken while frames
// are read in order, from which a seek goes on instead of reading the
// animation again from frame 1.
//
// A snapshot is taken when a frame read in order is a fixed distance past the
// last one held: a number of frames, or of bytes of the file, whichever comes
// first. The snapshots share a memory budget; when it is full, the one whose
// loss leaves the smallest gap gives way (or the new one is not taken), so
// the snapshots thin out evenly over the file.
//
// A snapshot must equal what reading from frame 1 gives, whatever was on the
// page and in the palette block before. So one is taken only once the frames
// read since frame 1 have set the whole page and every palette entry. Damage
// starts that count again: a snapshot after damage waits until the frames
// after it have set the whole page and every palette entry anew, so that
// what it holds never rests on how a damaged frame was read.

#include "FliChunkDecoders.h"
#include "FliFrameCursor.h"
#include "UniDIB.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Where the reader stands after reading frame Frame: what its next read
// depends on. (The frame and chunk headers are read afresh by that read.)
struct TFliSnapshot {
    uint16_t Frame = 0;
    int64_t Position = 0;  // where the next frame starts
    TFliCursorPlace Place;
    TPaletteBlock Palette{};
    std::unique_ptr<uint8_t[]> Page;
};

class TFliSeekIndex {
public:
    static constexpr size_t DefaultBudget = size_t(64) << 20;
    // The distance between snapshots, in frames and in bytes of the file.
    static constexpr uint32_t IntervalFrames = 32;
    static constexpr int64_t IntervalBytes = int64_t(8) << 20;

    // The bytes the snapshots may take; 0 switches the index off. A smaller
    // budget thins the snapshots held at once.
    size_t Budget() const { return FBudget; }
    void SetBudget(size_t Bytes);

    // A file has been opened: Frames frames, frame 1 at FirstFrame, FileSize
    // bytes, pages of PageBytes; with NoPalette, pages of colours that no
    // palette entry needs setting for. Nothing is held yet.
    void Open(uint16_t Frames, int64_t FirstFrame, int64_t FileSize, size_t PageBytes, bool NoPalette = false);
    // The file is closed: every snapshot is released.
    void Clear();

    size_t Count() const { return FSnapshots.size(); }
    const TFliSnapshot& Snapshot(size_t Index) const { return *FSnapshots[Index]; }
    size_t MemoryUsed() const { return FSnapshots.size() * SnapshotBytes(); }
    // What one snapshot of the open file takes.
    size_t SnapshotBytes() const { return FPageBytes + sizeof(TFliSnapshot); }

    // What the reader tells while it reads: frame 1 is about to be read;
    // a chunk set the whole page, or these palette entries; damage was met.
    void BeginPass() { Restart(NewPass(), 0); }
    void WholePageSet() { FPass.Page = true; }
    void PaletteEntriesSet(const TPaletteEntrySet& Entries) { FPass.Palette |= Entries; }
    void PassDamaged() { FPass = NewPass(); }

    // After a frame is read: whether the index wants to hear of it. Cheap,
    // for every frame.
    bool Due(uint16_t Frame, int64_t Position) const
    {
        return FPass.Usable() && (Frame >= FDueFrame || Position >= FDuePosition);
    }
    // When Due: the snapshot for Frame to be filled in, with its page
    // allocated, or nullptr when none is to be taken there.
    TFliSnapshot* Reach(uint16_t Frame, int64_t Position);

    // Snapshots taken by every index of the process so far, for tests that
    // a player was read without one.
    static uint64_t SnapshotsTaken();

    // The snapshot nearest before or at Frame, or nullptr.
    const TFliSnapshot* Nearest(uint16_t Frame) const;
    // The reader has gone on from Snapshot, one of those held.
    void Restored(const TFliSnapshot& Snapshot);

private:
    struct TPass {
        bool Page = false;
        TPaletteEntrySet Palette;

        bool NoPalette = false;

        bool Usable() const { return Page && (NoPalette || Palette.all()); }
    };
    // A place in the file: a frame read and where the next one starts.
    struct TPoint {
        uint32_t Frame = 0;
        int64_t Position = 0;
    };

    TPass NewPass() const { return TPass{false, {}, FNoPalette}; }
    size_t Capacity() const;
    // What reading from From to To costs, in intervals: decoding costs by
    // the frame and by the byte.
    static double Gap(TPoint From, TPoint To);
    // The first snapshot after Frame.
    size_t After(uint32_t Frame) const;
    // The origin before frame 1, the snapshots (with Extra among them, when
    // given, at index Insert) and the end of the file.
    std::vector<TPoint> Points(const TPoint* Extra = nullptr, size_t Insert = 0) const;
    // Of Points' inner ones, the one whose loss leaves the smallest gap, and
    // that gap; Preferred wins a tie.
    static std::pair<size_t, double> CheapestLoss(const std::vector<TPoint>& Points, size_t Preferred);
    void ThinToCapacity();
    // The reader stands at Frame; with WaitForNext, no snapshot is wanted
    // before the next one held.
    void Restart(TPass Pass, uint32_t Frame, bool WaitForNext = false);

    size_t FBudget = DefaultBudget;
    uint16_t FFrames = 0;
    int64_t FFirstFrame = 0;
    int64_t FFileSize = 0;
    size_t FPageBytes = 0;
    bool FNoPalette = false;
    // In frame order.
    std::vector<std::unique_ptr<TFliSnapshot>> FSnapshots;
    TPass FPass;
    uint32_t FFrame = 0;  // where the reader stands, as last told
    uint32_t FDueFrame = UINT32_MAX;
    int64_t FDuePosition = INT64_MAX;
};
