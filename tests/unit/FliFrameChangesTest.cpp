// Counting what each frame changes: one decoding pass with the player,
// each frame's page and colours compared with the frame before; frames it
// never shows or cannot reach are left without a count, and a file too
// costly to decode is not decoded at all.

#include "FliFrameChanges.h"
#include "PlayerHarness.h"

#include <gtest/gtest.h>

namespace {

using playertest::PaletteChunk;

constexpr uint16_t Width = 9;  // 27 pixels: not a whole number of 8-byte words
constexpr uint16_t Height = 3;

flic::Bytes PageWith(std::initializer_list<std::pair<int, uint8_t>> Pixels, flic::Bytes Page = flic::Bytes(27, 0))
{
    for (const auto& [Index, Value] : Pixels)
        Page[size_t(Index)] = Value;
    return Page;
}

flic::Frame FrameOf(std::vector<flic::Chunk> Chunks)
{
    flic::Frame Frame;
    Frame.Chunks = std::move(Chunks);
    return Frame;
}

TFliFileWalk WalkAndCount(const flic::Animation& Animation)
{
    const flic::Bytes File = flic::Build(Animation);
    TScopedMemoryFiles Files;
    Files.Add("anim.flc", File);
    TMemoryStream Stream(File);
    TFliFileWalk Walk = WalkFliFile(Stream);
    CountFrameChanges("anim.flc", Walk);
    return Walk;
}

TEST(FliFrameChanges, CountsChangedPixelsAndRealColourChangesOfEveryShownFrame)
{
    const flic::Bytes First = PageWith({{0, 1}, {7, 2}, {8, 3}, {20, 4}, {26, 5}});
    const flic::Bytes Second = PageWith({{0, 9}, {1, 9}, {8, 0}, {26, 6}}, First);
    const auto Grey = [](uint8_t Index) { return Index == 200 ? 0x808080u : playertest::IndexColor(Index); };
    flic::Animation A{FlcMagic, Width, Height, 50, uint16_t(4), {}};
    A.Frames = {
        FrameOf({PaletteChunk(), flic::Copy(First)}),
        FrameOf({flic::Copy(Second)}),
        FrameOf({PaletteChunk()}),      // the same colours again
        FrameOf({PaletteChunk(Grey)}),  // one colour changes
        FrameOf({flic::Copy(First)}),   // the ring frame: never shown
    };
    const TFliFileWalk W = WalkAndCount(A);
    EXPECT_TRUE(W.PixelsCounted);
    EXPECT_FALSE(W.PixelsGap);
    ASSERT_TRUE(W.HasRingFrame);
    const std::optional<uint64_t> Changed[] = {5, 4, 0, 0, std::nullopt};
    const bool Palette[] = {true, false, false, true, false};
    const TFliFrameKind Kinds[] = {TFliFrameKind::WholePicture, TFliFrameKind::WholePicture, TFliFrameKind::Empty,
                                   TFliFrameKind::PaletteChange, TFliFrameKind::WholePicture};
    ASSERT_EQ(W.Frames.size(), 5u);
    for (size_t Index = 0; Index < 5; ++Index) {
        SCOPED_TRACE(Index + 1);
        EXPECT_EQ(W.Frames[Index].ChangedPixels, Changed[Index]);
        EXPECT_EQ(W.Frames[Index].PaletteChanges, Palette[Index]);
        EXPECT_EQ(W.Frames[Index].Kind(), Kinds[Index]);
    }
}

// The pass reads each frame once, in order: a seek index would only copy
// pages that no seek uses.
TEST(FliFrameChanges, TakesNoSnapshotOfTheFramesItPasses)
{
    const uint64_t Before = TFliSeekIndex::SnapshotsTaken();
    const TFliFileWalk W = WalkAndCount(playertest::SolidFrames(100));
    EXPECT_TRUE(W.PixelsCounted);
    EXPECT_EQ(W.Frames.back().ChangedPixels, 32u);
    EXPECT_EQ(TFliSeekIndex::SnapshotsTaken(), Before);
}

TEST(FliFrameChanges, StopsBeforeTheFirstDamagedFrame)
{
    flic::Animation A{FlcMagic, Width, Height, 50, {}, {}};
    A.Frames = {FrameOf({PaletteChunk(), flic::Black()}), FrameOf({flic::Black()}), FrameOf({flic::Black()})};
    A.Frames[1].Chunks[0].Size = 3;
    const TFliFileWalk W = WalkAndCount(A);
    EXPECT_TRUE(W.PixelsCounted);
    EXPECT_EQ(W.PixelsGap.Reason, TFliPixelsGap::TReason::Damaged);
    EXPECT_EQ(W.PixelsGap.Counted, 1u);
    EXPECT_EQ(W.PixelsGap.Frame, 2u);
    ASSERT_EQ(W.Frames.size(), 3u);
    EXPECT_EQ(W.Frames[0].ChangedPixels, 0u);
    EXPECT_FALSE(W.Frames[1].ChangedPixels);
    EXPECT_FALSE(W.Frames[2].ChangedPixels);

    // Damage in frame 1 leaves nothing to count: the player is not opened.
    A.Frames[0].Chunks[0].Size = 3;
    const TFliFileWalk First = WalkAndCount(A);
    EXPECT_FALSE(First.PixelsCounted);
    EXPECT_EQ(First.PixelsGap.Reason, TFliPixelsGap::TReason::FirstFrame);
}

TEST(FliFrameChanges, APictureBeyondAnyRealAnimationIsNotDecoded)
{
    flic::Animation A{FlcMagic, 8192, 8192, 50, {}, {FrameOf({flic::Black()})}};
    const TFliFileWalk W = WalkAndCount(A);
    EXPECT_FALSE(W.PixelsCounted);
    EXPECT_EQ(W.PixelsGap.Reason, TFliPixelsGap::TReason::TooCostly);
    EXPECT_FALSE(W.Frames[0].ChangedPixels);
}

}  // namespace
