// A tool's own player: by default it waits before frame 1 with its timer off
// and no index, and only the tool moves it on; a tool that ticks it by hand
// (the decode benchmark) gets it playing, one that seeks (the seek
// benchmark) keeps the index it asks for.

#include "FliReadInOrder.h"
#include "FliPlayerProbe.h"
#include "PlayerHarness.h"

#include <gtest/gtest.h>

using namespace playertest;

namespace {

TEST(FliReadInOrder, WaitsBeforeFrame1UntilTheToolMovesIt)
{
    THarness H;
    H.Files.Add("tool.flc", flic::Build(SolidFrames(4)));
    OpenToReadInOrder(H.Fli, "tool.flc");
    EXPECT_EQ(H.Fli.State(), FliPaused);
    EXPECT_EQ(H.Fli.Width(), 0);
    EXPECT_EQ(H.Fli.SeekIndexBudget(), 0u);
    // A tick arriving from a modal loop inside the tool's work reads nothing.
    H.Clock.Advance(1000);
    H.Tick();
    EXPECT_EQ(TFliPlayerProbe::DecodedFrame(H.Fli), 0);
    ASSERT_TRUE(H.Fli.GotoFrame(3));
    EXPECT_EQ(H.Fli.Page()[0], 3);
    EXPECT_EQ(H.Fli.SeekIndex().Count(), 0u);
}

TEST(FliReadInOrder, TickedPlaysAndSeekingKeepsItsIndex)
{
    THarness H;
    H.Files.Add("tool.flc", flic::Build(SolidFrames(4)));
    H.Fli.SpeedOverride = -1;  // every tick due
    OpenToReadInOrder(H.Fli, "tool.flc", {.SeekIndexBudget = 1 << 20, .Ticked = true});
    EXPECT_EQ(H.Fli.State(), FliPlaying);
    EXPECT_EQ(H.Fli.SeekIndexBudget(), size_t(1) << 20);
    H.Tick();
    EXPECT_EQ(H.Fli.CurrentFrame(), 1);
    H.Tick();
    EXPECT_EQ(H.Fli.CurrentFrame(), 2);
    EXPECT_EQ(H.Fli.Width(), 0);
}

}  // namespace
