// The seek index. A player that goes on from its snapshots must do exactly
// what one that reads from frame 1 does, step by step, through playback,
// seeks, pauses, Loop changes and stops, on real files and on made ones
// with palette changes, prefix frames, a ring frame, damage and a first
// frame that leaves the page to what was there before. And the index's own
// rules: where snapshots are taken and where not, and its budget.

#include "Exceptions.h"
#include "FliPlayerProbe.h"
#include "PlayerHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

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

flic::Frame PrefixFrame()
{
    flic::Frame Frame;
    Frame.FrameType = FrameTypePrefix;
    Frame.Trailer = flic::Bytes(30, 0xFA);
    return Frame;
}

// Frame FrameNo (1 = the first) of an animation without raw or prefix frames.
flic::Frame& FrameOf(flic::Animation& Animation, int FrameNo)
{
    return Animation.Frames[size_t(FrameNo - 1)];
}

flic::Bytes WithPrefixFrames()
{
    flic::Animation Result = Scene({});
    Result.Frames.insert(Result.Frames.begin() + 89, PrefixFrame());
    Result.Frames.insert(Result.Frames.begin(), PrefixFrame());
    return flic::Build(Result);
}

// A last frame that leads back to frame 1, which the header does not count.
flic::Bytes WithRingFrame()
{
    flic::Animation Result = Scene({.Frames = 120});
    const flic::Animation Twice = Scene({.Frames = 121});
    Result.Frames.push_back(Twice.Frames.back());
    Result.FrameCount = 120;
    return flic::Build(Result);
}

// Garbage before frame 71, and a chunk of an impossible size in frame 100.
flic::Bytes WithDamage()
{
    flic::Animation Result = Scene({.Frames = 160});
    FrameOf(Result, 100).Chunks.insert(FrameOf(Result, 100).Chunks.begin(), flic::Chunk{DELTA_FLC, {1, 2}, 3});
    Result.Frames.insert(Result.Frames.begin() + 70, Garbage());
    return flic::Build(Result);
}

// 300 frames, a chunk of an impossible size in frame 5, and a frame that
// sets the whole page and palette again at 40.
flic::Bytes WithDamageThenAWholeFrame()
{
    flic::Animation Result = Scene({.Frames = 300, .Keyframe = 40});
    FrameOf(Result, 5).Chunks.insert(FrameOf(Result, 5).Chunks.begin(), flic::Chunk{DELTA_FLC, {1, 2}, 3});
    return flic::Build(Result);
}

// Two players ----------------------------------------------------------------

// A player and what it reported: its events, GotoFrame's results and errors.
struct TRecordedPlayer {
    explicit TRecordedPlayer(size_t Budget)
    {
        Fli.SetSeekIndexBudget(Budget);
        Fli.OnFliNextFrame = [this](TFliPlayerTimer&, uint16_t FrameNo) {
            Record("next", FrameNo);
            if (InNextFrame)
                std::exchange(InNextFrame, nullptr)(*this);
        };
        Fli.OnFliPaint = [this](TFliPlayerTimer&, uint16_t FrameNo) { Record("paint", FrameNo); };
        Fli.OnFliEnd = [this](TFliPlayerTimer&, uint16_t FrameNo) { Record("end", FrameNo); };
    }
    void Record(const char* Event, uint32_t Value) { Events.push_back(Event + (" " + std::to_string(Value))); }

    TFliPlayerTimer Fli;
    std::vector<std::string> Events;
    // Runs once, inside the next OnFliNextFrame.
    std::function<void(TRecordedPlayer&)> InNextFrame;
};

bool SameFinding(const TFliFinding& A, const TFliFinding& B)
{
    return A.Kind == B.Kind && A.Frame == B.Frame && A.Chunk == B.Chunk && A.Offset == B.Offset;
}

bool SameBytes(const uint8_t* A, const uint8_t* B, size_t Size)
{
    return (A == nullptr) == (B == nullptr) && (A == nullptr || std::memcmp(A, B, Size) == 0);
}

bool SameSurface(const TDibSection& A, const TDibSection& B)
{
    return A.Width == B.Width && A.Height == B.Height &&
           std::memcmp(A.ColorTable.data(), B.ColorTable.data(), sizeof A.ColorTable) == 0 &&
           SameBytes(A.Bits, B.Bits, size_t(A.Stride) * A.Rows());
}

// The same steps on two players on one clock, one with the seek index and
// one without; after each step they must not differ in anything one can see.
class TTwins {
public:
    TRecordedPlayer Indexed{TFliSeekIndex::DefaultBudget};
    TRecordedPlayer Plain{0};

    void Load(const flic::Bytes& File)
    {
        Files.Add("twins.flc", File);
        Step("load", [](TRecordedPlayer& P) { P.Fli.SetFileName("twins.flc"); });
    }

    void Step(const std::string& What, const std::function<void(TRecordedPlayer&)>& Action)
    {
        Done.push_back(What);
        for (TRecordedPlayer* Player : {&Indexed, &Plain}) {
            try {
                Action(*Player);
            } catch (const Exception& Error) {
                Player->Events.push_back(std::string("error ") + Error.what());
            }
        }
    }

    void Tick(uint32_t Milliseconds)
    {
        Clock.Advance(Milliseconds);
        Step("tick +" + std::to_string(Milliseconds), [](TRecordedPlayer& P) { P.Fli.Timer().Tick(); });
    }

    void GotoFrame(uint16_t FrameNo)
    {
        Step("goto " + std::to_string(FrameNo),
             [FrameNo](TRecordedPlayer& P) { P.Record("goto", P.Fli.GotoFrame(FrameNo)); });
    }

    // What differs between the two players, or "" when nothing does.
    std::string Difference() const
    {
        const TFliPlayerTimer& A = Indexed.Fli;
        const TFliPlayerTimer& B = Plain.Fli;
        const std::pair<const char*, bool> Checks[] = {
            {"events", Indexed.Events == Plain.Events},
            {"state", A.State() == B.State()},
            {"current frame", A.CurrentFrame() == B.CurrentFrame()},
            {"decoded frame", TFliPlayerProbe::DecodedFrame(A) == TFliPlayerProbe::DecodedFrame(B)},
            {"need decode", TFliPlayerProbe::NeedDecode(A) == TFliPlayerProbe::NeedDecode(B)},
            {"stream position", TFliPlayerProbe::StreamPosition(A) == TFliPlayerProbe::StreamPosition(B)},
            {"page",
             SameBytes(A.Page(), B.Page(), size_t(TFliPlayerProbe::PageWidth(A)) * TFliPlayerProbe::PageHeight(A))},
            {"palette block", std::memcmp(&A.PaletteBlock(), &B.PaletteBlock(), sizeof(TPaletteBlock)) == 0},
            {"surface", SameSurface(*A.Dib().Bitmap, *B.Dib().Bitmap)},
            {"screen", SameSurface(A.Screen(), B.Screen())},
            {"damage", SameFinding(A.FileDamage(), B.FileDamage())},
        };
        for (const auto& [What, Same] : Checks)
            if (!Same)
                return What;
        return "";
    }

    // The last steps, for a failure's message.
    std::string History() const
    {
        std::string Result;
        for (size_t Index = Done.size() > 12 ? Done.size() - 12 : 0; Index < Done.size(); ++Index)
            Result += "\n  " + std::to_string(Index) + ": " + Done[Index];
        return Result;
    }

    TManualClock Clock;
    TScopedMemoryFiles Files;
    std::vector<std::string> Done;
};

// Random steps, the same for both players: mostly ticks and seeks (back and
// forth, some out of range, some from within the event of a frame a tick
// shows), now and then a pause or resume, a change of Loop, a new Play, or a
// frame shown while stopped.
void RunSteps(TTwins& Twins, uint32_t Seed, int Steps)
{
    std::mt19937 Random(Seed);
    const auto Pick = [&Random](uint32_t Count) { return uint32_t(Random() % Count); };
    Twins.Step("play", [](TRecordedPlayer& P) { P.Fli.Play(); });
    ASSERT_EQ(Twins.Difference(), "") << Twins.History();
    for (int Step = 0; Step < Steps; ++Step) {
        const uint32_t Frames = Twins.Plain.Fli.Header().Frames;
        const uint32_t Choice = Pick(20);
        if (Choice < 8) {
            Twins.Tick(Pick(4) == 0 ? 0 : Pick(60));
        } else if (Choice < 14) {
            Twins.GotoFrame(uint16_t(Pick(Frames + 2)));
        } else if (Choice < 15) {
            const auto FrameNo = uint16_t(Pick(Frames + 2));
            Twins.Step("goto " + std::to_string(FrameNo) + " in the next frame's event", [FrameNo](TRecordedPlayer& P) {
                P.InNextFrame = [FrameNo](TRecordedPlayer& Q) { Q.Record("goto", Q.Fli.GotoFrame(FrameNo)); };
            });
            Twins.Tick(Pick(60));
        } else if (Choice < 17) {
            const bool Pausing = Twins.Plain.Fli.State() == FliPlaying;
            Twins.Step(Pausing ? "pause" : "resume",
                       [Pausing](TRecordedPlayer& P) { Pausing ? P.Fli.Pause() : P.Fli.Resume(); });
        } else if (Choice < 19) {
            Twins.Step("loop", [](TRecordedPlayer& P) { P.Fli.Loop = !P.Fli.Loop; });
        } else if (Pick(2) == 0) {
            Twins.Step("play", [](TRecordedPlayer& P) { P.Fli.Play(); });
        } else {
            const auto FrameNo = uint16_t(1 + Pick(Frames + 1));
            Twins.Step("stop, show " + std::to_string(FrameNo), [FrameNo](TRecordedPlayer& P) {
                P.Fli.Stop();
                P.Record("show", P.Fli.ShowFrame(FrameNo));
            });
        }
        ASSERT_EQ(Twins.Difference(), "") << "after step " << Step << Twins.History();
    }
}

struct TEquivalenceCase {
    const char* Name;
    std::function<flic::Bytes()> File;
};
void PrintTo(const TEquivalenceCase& Case, std::ostream* Out) { *Out << Case.Name; }

class SeekIndexEquivalence : public ::testing::TestWithParam<TEquivalenceCase> {};

TEST_P(SeekIndexEquivalence, SeeksFromSnapshotsAsFromFrameOne)
{
    TTwins Twins;
    Twins.Load(GetParam().File());
    for (uint32_t Seed = 1; Seed <= 3; ++Seed)
        RunSteps(Twins, Seed, 400);
}

const TEquivalenceCase EquivalenceCases[] = {
    {"FlcWithPaletteChanges", [] { return flic::Build(Scene({})); }},
    {"FliWithPaletteChanges", [] { return flic::Build(Scene({.Magic = FliMagic})); }},
    {"PrefixFrames", WithPrefixFrames},
    {"RingFrame", WithRingFrame},
    {"DamagedFrames", WithDamage},
    {"DamageThenAWholeFrame", WithDamageThenAWholeFrame},
    // The page and palette depend on what the player showed before it read
    // frame 1 again: no snapshot can stand for them ...
    {"FirstFrameNotWhole", [] { return flic::Build(Scene({.WholeFirstFrame = false})); }},
    // ... until a later frame sets both whole.
    {"KeyframeLater", [] { return flic::Build(Scene({.WholeFirstFrame = false, .Keyframe = 45})); }},
    {"ShorterThanAnInterval", [] { return flic::Build(Scene({.Frames = 20})); }},
    {"OneFrame", [] { return flic::Build(Scene({.Frames = 1})); }},
};

INSTANTIATE_TEST_SUITE_P(Scenes, SeekIndexEquivalence, ::testing::ValuesIn(EquivalenceCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(SeekIndexEquivalenceOnCorpus, SeeksFromSnapshotsAsFromFrameOne)
{
    const std::string Folder = CorpusFolder();
    if (Folder.empty())
        GTEST_SKIP() << "the shared corpus is not there";
    for (const char* Name : {"a.fli", "2422.flc", "hopper.fli", "hopper_palette_chunk_second.fli",
                             "crash-5762152299364352.fli", "fli_overflow.fli"}) {
        SCOPED_TRACE(Name);
        TTwins Twins;
        Twins.Load(flic::ReadFile(Folder + "/" + Name));
        RunSteps(Twins, 7, 300);
    }
}

// The window's keys, each a GotoFrame: Home, Left, Right and End, paused and
// playing, before and after a pass has filled the index. Left on frame 1
// asks for frame 0, and the End after it must still show the last frame as
// a player reading from frame 1 shows it.
TEST(SeekIndexEquivalenceOnKeys, EndAfterSteppingBackShowsTheLastFrame)
{
    const std::vector<std::vector<std::string>> Sequences = {
        {"home", "left", "end"}, {"right", "home", "left", "end"}, {"end", "home", "left", "end"}};
    for (const uint16_t Magic : {FlcMagic, FliMagic})
        for (const bool Playing : {false, true})
            for (const bool Filled : {false, true})
                for (const std::vector<std::string>& Keys : Sequences) {
                    SCOPED_TRACE(::testing::PrintToString(Keys) + (Magic == FliMagic ? " FLI" : " FLC") +
                                 (Playing ? " playing" : " paused") + (Filled ? " after a pass" : ""));
                    TTwins Twins;
                    Twins.Load(flic::Build(Scene({.Magic = Magic})));
                    Twins.Step("play", [Playing](TRecordedPlayer& P) {
                        P.Fli.Play();
                        if (!Playing)
                            P.Fli.Pause();
                    });
                    const uint16_t Last = Twins.Plain.Fli.Header().Frames;
                    if (Filled) {
                        Twins.GotoFrame(Last);
                        Twins.GotoFrame(70);
                    }
                    for (const std::string& Key : Keys) {
                        const uint16_t Current = Twins.Plain.Fli.CurrentFrame();
                        Twins.GotoFrame(Key == "home"   ? 1
                                        : Key == "end"  ? Last
                                        : Key == "left" ? uint16_t(Current - 1)
                                                        : uint16_t(Current + 1));
                        ASSERT_EQ(Twins.Difference(), "") << Twins.History();
                    }
                    TRecordedPlayer Reference(0);
                    Reference.Fli.SetFileName("twins.flc");
                    ASSERT_TRUE(Reference.Fli.ShowFrame(Last));
                    EXPECT_EQ(Twins.Indexed.Fli.CurrentFrame(), Last);
                    EXPECT_TRUE(SameSurface(Twins.Indexed.Fli.Screen(), Reference.Fli.Screen()));
                }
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
    const uint64_t TakenBefore = TFliSeekIndex::SnapshotsTaken();
    TAfterOnePass Player(flic::Build(Scene({.Frames = 100})));
    EXPECT_EQ(Player.SnapshotFrames(), (Frames{32, 64, 96}));
    EXPECT_EQ(TFliSeekIndex::SnapshotsTaken(), TakenBefore + 3);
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

// After damage, snapshots wait for the frames after it to set the whole
// page and every palette entry again; until then none is taken.
TEST(SeekIndex, TakesSnapshotsAgainFromTheFirstWholeFrameAfterDamage)
{
    TAfterOnePass Damaged(WithDamage());
    EXPECT_EQ(Damaged.SnapshotFrames(), (Frames{32, 64}));
    EXPECT_TRUE(Damaged.Fli.FileDamage());
    EXPECT_EQ(Damaged.FramesReadToShow(90), 90 - 64);

    TAfterOnePass Player(WithDamageThenAWholeFrame());
    EXPECT_EQ(Player.Fli.FileDamage().Frame, 5u);
    EXPECT_EQ(Player.SnapshotFrames(), (Frames{40, 72, 104, 136, 168, 200, 232, 264, 296}));
    // The next pass meets the same damage and keeps the same snapshots.
    Player.FramesReadToShow(20);
    Player.FramesReadToShow(Player.Fli.Header().Frames);
    EXPECT_EQ(Player.SnapshotFrames(), (Frames{40, 72, 104, 136, 168, 200, 232, 264, 296}));
    EXPECT_EQ(Player.FramesReadToShow(250), 250 - 232);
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
