// The seek index: where snapshots are taken and where not, seeks from the
// nearest one, and the budget.

#include "PlayerHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace playertest;

namespace {

// The scenes -----------------------------------------------------------------

struct TSceneOptions {
    uint16_t Magic = FlcMagic;
    int Frames = 150;
    bool WholeFirstFrame = true;  // BYTE_RUN and the whole palette; else a delta and a few colours
    int Keyframe = 0;             // a later frame that is BYTE_RUN with the whole palette
    int PaletteEvery = 3;         // frames that change a few palette entries
};

// The page after frame FrameNo: the one before with a box of its own colour
// moved on, so that every frame changes a little.
flic::Bytes NextPage(flic::Bytes Page, uint16_t Width, uint16_t Height, int FrameNo)
{
    const int X0 = (FrameNo * 5) % Width, Y0 = (FrameNo * 3) % Height;
    for (int Y = Y0; Y < std::min<int>(Height, Y0 + 4); ++Y)
        for (int X = X0; X < std::min<int>(Width, X0 + 6); ++X)
            Page[size_t(Y) * Width + X] = uint8_t(FrameNo);
    return Page;
}

// Eight palette entries from (FrameNo * 37) on, in colours of the frame.
flic::Chunk FewColours(uint16_t Magic, int FrameNo)
{
    flic::PalettePacket Packet{uint8_t(FrameNo * 37), 8, {}};
    for (int Entry = 0; Entry < 8; ++Entry)
        Packet.Rgb.insert(Packet.Rgb.end(), {uint8_t(FrameNo + Entry), uint8_t(3 * FrameNo), uint8_t(200 - Entry)});
    if (Magic == FliMagic) {
        for (uint8_t& Component : Packet.Rgb)
            Component &= 63;
        return flic::Color64({Packet});
    }
    return flic::Color256({Packet});
}

flic::Animation Scene(const TSceneOptions& Options)
{
    constexpr uint16_t Width = 24, Height = 16;
    flic::Animation Result{Options.Magic, Width, Height, Options.Magic == FliMagic ? 1u : 10u, {}, {}};
    flic::Bytes Previous(size_t(Width) * Height, 0);
    for (int FrameNo = 1; FrameNo <= Options.Frames; ++FrameNo) {
        const flic::Bytes Current = NextPage(Previous, Width, Height, FrameNo);
        flic::Frame Frame;
        if ((FrameNo == 1 && Options.WholeFirstFrame) || FrameNo == Options.Keyframe) {
            Frame.Chunks = {PaletteChunk(), flic::ByteRun(Current, Width, Height)};
        } else {
            if (FrameNo == 1 || FrameNo % Options.PaletteEvery == 0)
                Frame.Chunks.push_back(FewColours(Options.Magic, FrameNo));
            Frame.Chunks.push_back(Options.Magic == FliMagic ? flic::DeltaFli(Previous, Current, Width, Height)
                                                             : flic::DeltaFlc(Previous, Current, Width, Height));
        }
        Result.Frames.push_back(Frame);
        Previous = Current;
    }
    return Result;
}

// Bytes that are no frame, to be found past by a scan.
flic::Frame Garbage()
{
    flic::Frame Frame;
    Frame.Raw = flic::Bytes(23, 0x5A);
    return Frame;
}

// Frame FrameNo (1 = the first) of an animation without raw or prefix frames.
flic::Frame& FrameOf(flic::Animation& Animation, int FrameNo)
{
    return Animation.Frames[size_t(FrameNo - 1)];
}

// Garbage before frame 71, and a chunk of an impossible size in frame 100.
flic::Bytes WithDamage()
{
    flic::Animation Result = Scene({.Frames = 160});
    FrameOf(Result, 100).Chunks.insert(FrameOf(Result, 100).Chunks.begin(), flic::Chunk{DELTA_FLC, {1, 2}, 3});
    Result.Frames.insert(Result.Frames.begin() + 70, Garbage());
    return flic::Build(Result);
}

// The index's rules ----------------------------------------------------------

// Serves one animation from memory and counts the frame headers read from it.
class TCountingFiles final : public TFileSystem {
public:
    explicit TCountingFiles(flic::Bytes Data) : FData(std::move(Data)), FPrevious(SetFileSystem(this)) {}
    ~TCountingFiles() override { SetFileSystem(FPrevious); }
    TCountingFiles(const TCountingFiles&) = delete;
    TCountingFiles& operator=(const TCountingFiles&) = delete;

    bool FileExists(const std::string&) const override { return true; }
    std::unique_ptr<TStream> OpenRead(const std::string&) const override
    {
        return std::make_unique<TCountingStream>(FData, FFrameHeaders);
    }
    // Frame headers read since the last call.
    int TakeFrameHeaders() { return std::exchange(FFrameHeaders, 0); }

private:
    class TCountingStream final : public TStream {
    public:
        TCountingStream(const flic::Bytes& Data, int& FrameHeaders) : FStream(Data), FFrameHeaders(FrameHeaders) {}
        void ReadBuffer(void* Buffer, int64_t Count) override
        {
            FStream.ReadBuffer(Buffer, Count);
            const auto* Bytes = static_cast<const uint8_t*>(Buffer);
            if (Count == FliFrameHeaderSize && ReadWordLE(Bytes + 4) == FrameTypeFrame)
                ++FFrameHeaders;
        }
        int64_t Seek(int64_t Offset, TSeekOrigin Origin) override { return FStream.Seek(Offset, Origin); }
        int64_t Position() const override { return FStream.Position(); }
        int64_t Size() const override { return FStream.Size(); }

    private:
        TMemoryStream FStream;
        int& FFrameHeaders;
    };

    flic::Bytes FData;
    mutable int FFrameHeaders = 0;
    const TFileSystem* FPrevious;
};

// A paused player of File that has read every frame in order once.
class TAfterOnePass {
public:
    explicit TAfterOnePass(const flic::Bytes& File) : Files(File)
    {
        Fli.SetFileName("counted.flc");
        Fli.Play();
        Fli.Pause();
        Fli.GotoFrame(Fli.Header().Frames);
        Files.TakeFrameHeaders();
    }
    std::vector<uint16_t> SnapshotFrames() const
    {
        std::vector<uint16_t> Result;
        for (size_t Index = 0; Index < Fli.SeekIndex().Count(); ++Index)
            Result.push_back(Fli.SeekIndex().Snapshot(Index).Frame);
        return Result;
    }
    // The frames GotoFrame(FrameNo) reads, which must show that frame.
    int FramesReadToShow(uint16_t FrameNo)
    {
        EXPECT_TRUE(Fli.GotoFrame(FrameNo));
        return Files.TakeFrameHeaders();
    }

    TCountingFiles Files;
    TFliPlayerTimer Fli;
};

using Frames = std::vector<uint16_t>;

TEST(SeekIndex, TakesASnapshotEveryIntervalAndSeeksFromTheNearestBefore)
{
    TAfterOnePass Player(flic::Build(Scene({.Frames = 100})));
    EXPECT_EQ(Player.SnapshotFrames(), (Frames{32, 64, 96}));
    EXPECT_EQ(Player.Fli.SeekIndex().MemoryUsed(), 3 * Player.Fli.SeekIndex().SnapshotBytes());
    EXPECT_EQ(Player.FramesReadToShow(70), 6);   // back: from 64
    EXPECT_EQ(Player.FramesReadToShow(64), 0);   // back onto a snapshot
    EXPECT_EQ(Player.FramesReadToShow(66), 2);   // forward from the page's frame
    EXPECT_EQ(Player.FramesReadToShow(99), 3);   // forward, but 96 is nearer
    EXPECT_EQ(Player.FramesReadToShow(20), 20);  // none before it: from frame 1
    EXPECT_EQ(Player.FramesReadToShow(1), 1);    // frame 1 is always read again

    // Playing on through the wrap takes no second snapshot of a frame.
    Player.Fli.Resume();
    for (int Tick = 0; Tick < 250; ++Tick)
        Player.Fli.Timer().Tick();
    EXPECT_EQ(Player.SnapshotFrames(), (Frames{32, 64, 96}));

    // Without a budget, there is no index.
    Player.Fli.SetSeekIndexBudget(0);
    EXPECT_EQ(Player.Fli.SeekIndex().Count(), 0u);
    Player.Fli.GotoFrame(40);
    Player.Files.TakeFrameHeaders();
    EXPECT_EQ(Player.FramesReadToShow(38), 38);
}

TEST(SeekIndex, TakesNoSnapshotInAPassOnceItMetDamage)
{
    TAfterOnePass Player(WithDamage());
    EXPECT_EQ(Player.SnapshotFrames(), (Frames{32, 64}));
    EXPECT_TRUE(Player.Fli.FileDamage());
    // Nor in the next pass, which meets the same damage.
    Player.FramesReadToShow(20);
    Player.FramesReadToShow(Player.Fli.Header().Frames);
    EXPECT_EQ(Player.SnapshotFrames(), (Frames{32, 64}));
    EXPECT_EQ(Player.FramesReadToShow(90), 90 - 64);
}

TEST(SeekIndex, WaitsForAPassToSetTheWholePageAndPalette)
{
    EXPECT_EQ(TAfterOnePass(flic::Build(Scene({.WholeFirstFrame = false}))).SnapshotFrames(), Frames{});
    EXPECT_EQ(TAfterOnePass(flic::Build(Scene({.WholeFirstFrame = false, .Keyframe = 45}))).SnapshotFrames(),
              (Frames{45, 77, 109, 141}));
}

TEST(SeekIndex, HasNoUseInAnAnimationShorterThanAnInterval)
{
    for (const int Count : {1, 2, 31}) {
        TAfterOnePass Player(flic::Build(Scene({.Frames = Count})));
        EXPECT_EQ(Player.SnapshotFrames(), Frames{}) << Count << " frames";
        EXPECT_EQ(Player.FramesReadToShow(1), 1);
    }
}

// The gaps between neighbouring snapshots, from before frame 1 to past the
// last frame.
Frames Gaps(const Frames& Snapshots, uint16_t Last)
{
    Frames Result;
    uint16_t Before = 0;
    for (const uint16_t Frame : Snapshots) {
        Result.push_back(uint16_t(Frame - Before));
        Before = Frame;
    }
    Result.push_back(uint16_t(Last + 1 - Before));
    return Result;
}

TEST(SeekIndex, KeepsWithinItsBudgetThinningEvenly)
{
    TCountingFiles Files(flic::Build(Scene({.Frames = 1000})));
    TFliPlayerTimer Fli;
    Fli.SetFileName("counted.flc");
    Fli.Play();
    const size_t Snapshot = Fli.SeekIndex().SnapshotBytes();
    Fli.SetSeekIndexBudget(10 * Snapshot + Snapshot / 2);
    Fli.Pause();
    Fli.GotoFrame(1000);
    const auto SnapshotFrames = [&Fli] {
        Frames Result;
        for (size_t Index = 0; Index < Fli.SeekIndex().Count(); ++Index)
            Result.push_back(Fli.SeekIndex().Snapshot(Index).Frame);
        return Result;
    };
    const Frames Full = SnapshotFrames();
    EXPECT_EQ(Full.size(), 10u) << ::testing::PrintToString(Full);
    EXPECT_LE(Fli.SeekIndex().MemoryUsed(), Fli.SeekIndexBudget());
    // 1000 frames over 11 gaps: about 91 each, in whole intervals of 32.
    for (const uint16_t Gap : Gaps(Full, 1000))
        EXPECT_TRUE(Gap >= 64 && Gap <= 128) << ::testing::PrintToString(Full);

    // A second pass finds nothing better to hold.
    Fli.GotoFrame(1);
    Fli.GotoFrame(1000);
    EXPECT_EQ(SnapshotFrames(), Full);

    // A smaller budget thins at once.
    Fli.SetSeekIndexBudget(4 * Snapshot);
    const Frames Thinned = SnapshotFrames();
    EXPECT_EQ(Thinned.size(), 4u) << ::testing::PrintToString(Thinned);
    for (const uint16_t Gap : Gaps(Thinned, 1000))
        EXPECT_TRUE(Gap >= 128 && Gap <= 320) << ::testing::PrintToString(Thinned);

    // Less than one snapshot's worth holds none.
    Fli.SetSeekIndexBudget(Snapshot - 1);
    EXPECT_EQ(Fli.SeekIndex().Count(), 0u);
    Fli.GotoFrame(1);
    Fli.GotoFrame(1000);
    EXPECT_EQ(Fli.SeekIndex().Count(), 0u);
}

TEST(SeekIndex, IsReleasedWhenPlaybackEndsWithoutLoop)
{
    THarness H;
    H.Load(Scene({.Frames = 40}));
    H.Fli.Loop = false;
    H.Fli.SpeedOverride = -1;
    H.Fli.Play();
    while (H.Fli.State() == FliPlaying && H.Fli.SeekIndex().Count() == 0)
        H.Tick();
    EXPECT_EQ(H.Fli.SeekIndex().Count(), 1u);
    while (H.Fli.State() == FliPlaying)
        H.Tick();
    EXPECT_EQ(H.TakeEvents().back(), "paint 0");
    EXPECT_EQ(H.Fli.SeekIndex().Count(), 0u);
    EXPECT_EQ(H.Fli.SeekIndex().MemoryUsed(), 0u);
}

}  // namespace
