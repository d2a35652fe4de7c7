// Small files that ask for much work cost only what they hold: a file of a
// few bytes that claims a large picture commits almost none of its page or
// surface, and a frame of many BLACK chunks clears only what its other
// chunks wrote. Memory the system has not committed is what a page no
// frame has touched costs; the pictures are large enough that the
// allocator hands out fresh, lazily zeroed memory for them.

#include "FliPlayerTimer.h"
#include "FlicWriter.h"
#include "ResidentMemory.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// One frame of the given chunks.
flic::Bytes OneFrame(uint16_t Width, uint16_t Height, std::vector<flic::Chunk> Chunks)
{
    flic::Frame Frame;
    Frame.Chunks = std::move(Chunks);
    return flic::Build(flic::Animation{FlcMagic, Width, Height, 50, {}, {Frame}});
}

// DELTA_FLC: the first two pixels of the top row and of the bottom row to
// Value.
flic::Chunk Corners(uint16_t Height, uint8_t Value)
{
    flic::Bytes Data;
    flic::PutWord(Data, 2);  // lines
    flic::PutWord(Data, 1);  // packets
    Data.insert(Data.end(), {0, 1, Value, Value});
    flic::PutWord(Data, uint16_t(-(Height - 2)));  // skip to the bottom row
    flic::PutWord(Data, 1);
    Data.insert(Data.end(), {0, 1, Value, Value});
    return flic::Raw(7, Data);
}

// Opens Name and shows frame 1, paused, so that the page holds it alone.
void ShowFirstFrame(TFliPlayerTimer& Fli, const std::string& Name)
{
    Fli.SetBounds(64, 48);
    Fli.SetFileName(Name);
    Fli.Play();
    Fli.Pause();
    ASSERT_TRUE(Fli.GotoFrame(1));
}

TEST(FliHostileCost, ALargePictureThatNoFrameDrawsOnCommitsAlmostNoMemory)
{
    constexpr uint16_t Side = MaxPictureSide;
    constexpr size_t Bytes = size_t(Side) * Side;
    TScopedMemoryFiles Files;
    Files.Add("empty.flc", OneFrame(Side, Side, {}));
    TFliPlayerTimer Fli;
    ShowFirstFrame(Fli, "empty.flc");

    EXPECT_LT(ResidentBytes(Fli.Page(), Bytes), Bytes / 100);
    EXPECT_LT(ResidentBytes(Fli.Dib().Bits, Bytes), Bytes / 100);
    EXPECT_EQ(Fli.Page()[Bytes - 1], 0);
    EXPECT_EQ(Fli.Dib().Bitmap->PictureRow(Side - 1)[Side - 1], 0);
}

TEST(FliHostileCost, BlackChunksClearOnlyWhatTheFrameWroteSinceTheLastOne)
{
    constexpr uint16_t Side = 8192;
    constexpr size_t Bytes = size_t(Side) * Side;
    std::vector<flic::Chunk> Chunks;
    for (int Round = 1; Round <= 64; ++Round)
        Chunks.insert(Chunks.end(), {Corners(Side, uint8_t(Round)), flic::Black(), flic::Black()});
    Chunks.push_back(Corners(Side, 99));
    TScopedMemoryFiles Files;
    Files.Add("blacks.flc", OneFrame(Side, Side, Chunks));
    TFliPlayerTimer Fli;
    ShowFirstFrame(Fli, "blacks.flc");

    EXPECT_LT(ResidentBytes(Fli.Page(), Bytes), Bytes / 100);
    const uint8_t* Page = Fli.Page();
    const size_t Bottom = Bytes - Side;
    EXPECT_EQ(std::count(Page, Page + Bytes, 0), std::ptrdiff_t(Bytes - 4));
    for (const size_t At : {size_t(0), size_t(1), Bottom, Bottom + 1})
        EXPECT_EQ(Page[At], 99) << "page byte " << At;
    const TDibSection& Surface = *Fli.Dib().Bitmap;
    EXPECT_TRUE(std::equal(Page, Page + Side, Surface.PictureRow(0)));
    EXPECT_TRUE(std::equal(Page + Bottom, Page + Bytes, Surface.PictureRow(Side - 1)));
}

}  // namespace
