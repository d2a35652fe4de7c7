// The frame reader, through the player: the end of the animation, prefix
// frames, damage that costs one frame or ends playback, the chunk buffer,
// and files that are cut short or lack their last pad byte; and on its own
// at the end.

#include "FliPlayerProbe.h"
#include "PlayerHarness.h"

#include "Exceptions.h"
#include "FliFileWalk.h"
#include "FliFrameChanges.h"
#include "FrameSequence.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace playertest;
using Events = std::vector<std::string>;

namespace {

// A frame of the 8 x 4 test animations filled with Value.
flic::Frame Solid(uint8_t Value)
{
    flic::Frame Frame;
    Frame.Chunks.push_back(flic::Copy(Page(8, 4, [Value](int, int) { return Value; })));
    return Frame;
}

// Raw bytes in the file: a frame header with the given fields, or garbage.
flic::Frame RawFrameHeader(int32_t Size, uint16_t FrameType, uint16_t Chunks)
{
    flic::Bytes Bytes;
    flic::PutDWord(Bytes, uint32_t(Size));
    flic::PutWord(Bytes, FrameType);
    flic::PutWord(Bytes, Chunks);
    Bytes.resize(16, 0);
    flic::Frame Frame;
    Frame.Raw = Bytes;
    return Frame;
}

flic::Frame Garbage(size_t Count)
{
    flic::Frame Frame;
    Frame.Raw = flic::Bytes(Count, 0x5A);
    return Frame;
}

// The one value every pixel of the page holds, or -1 when they differ.
int PageValue(const TFliPlayerTimer& Fli)
{
    const uint8_t* Page = Fli.Page();
    const size_t Size = size_t(TFliPlayerProbe::PageWidth(Fli)) * TFliPlayerProbe::PageHeight(Fli);
    for (size_t I = 1; I < Size; ++I)
        if (Page[I] != Page[0])
            return -1;
    return Page[0];
}

flic::Animation Animation(std::vector<flic::Frame> Frames, uint16_t FrameCount)
{
    flic::Animation Result{FlcMagic, 8, 4, 50, FrameCount, std::move(Frames)};
    Result.Frames.front().Chunks.insert(Result.Frames.front().Chunks.begin(), PaletteChunk());
    return Result;
}

TEST(FliFrameReader, AfterTheLastFrameEndsWithoutLoop)
{
    THarness H;
    H.Load(SolidFrames(3));
    H.Fli.Loop = false;
    H.Fli.Play();
    ASSERT_TRUE(H.Fli.GotoFrame(3));
    H.TakeEvents();
    H.Tick();  // shows frame 3, and the read after it passes the end
    EXPECT_EQ(H.TakeEvents(), (Events{"next 3", "end 4", "paint 0"}));
    EXPECT_EQ(H.Fli.State(), FliStopped);
}

TEST(FliFrameReader, AfterTheLastFrameWrapsToFrameOneWithLoop)
{
    THarness H;
    H.Load(SolidFrames(3));
    H.Fli.Play();
    ASSERT_TRUE(H.Fli.GotoFrame(3));
    H.Tick();
    EXPECT_EQ(TFliPlayerProbe::DecodedFrame(H.Fli), 1);
    EXPECT_EQ(PageValue(H.Fli), 1);
    EXPECT_EQ(H.Fli.State(), FliPlaying);
}

TEST(FliFrameReader, ZeroFramesWithLoopReadsFrameOneAgainAndAgain)
{
    flic::Animation Zero = SolidFrames(2);
    Zero.FrameCount = 0;
    THarness H;
    H.Load(Zero);
    H.Fli.Play();
    for (int Tick = 0; Tick < 3; ++Tick) {
        H.Tick();
        H.Clock.Advance(100);
        EXPECT_EQ(TFliPlayerProbe::DecodedFrame(H.Fli), 1);
        EXPECT_EQ(PageValue(H.Fli), 1);
    }
}

TEST(FliFrameReader, SkipsOnePrefixFrame)
{
    flic::Animation A = SolidFrames(2);
    flic::Frame Prefix;
    Prefix.FrameType = 0xF100;
    Prefix.Trailer = flic::Bytes(84, 0xFA);  // 100 bytes in all, full of 0xFA
    A.Frames.insert(A.Frames.begin(), Prefix);
    THarness H;
    H.Load(A);
    H.Fli.Play();
    ASSERT_TRUE(H.Fli.GotoFrame(1));
    EXPECT_EQ(PageValue(H.Fli), 1);
    ASSERT_TRUE(H.Fli.GotoFrame(2));
    EXPECT_EQ(PageValue(H.Fli), 2);
}

// Damage after frame 1. It costs one frame at most: a damaged frame takes
// frame number 2 and the intact frames after it keep their own numbers;
// bytes that are no frame take no number. Frame k is filled with k.
struct DamageCase {
    const char* Name;
    std::vector<flic::Frame> Damage;
    bool TakesANumber;
    int DamagedFrameShows;  // what frame 2 shows when it is the damaged one
};

std::ostream& operator<<(std::ostream& Out, const DamageCase& Case)
{
    return Out << Case.Name;
}

flic::Frame WithChunkSize(flic::Frame Frame, int32_t ChunkSize)
{
    Frame.Chunks.front().Size = ChunkSize;
    return Frame;
}

flic::Frame WithChunkCount(flic::Frame Frame, uint16_t Count)
{
    Frame.ChunkCount = Count;
    return Frame;
}

flic::Frame WithFrameSize(flic::Frame Frame, int32_t Size)
{
    Frame.Size = Size;
    return Frame;
}

flic::Frame WithChunk(flic::Frame Frame, flic::Chunk Chunk)
{
    Frame.Chunks.push_back(std::move(Chunk));
    return Frame;
}

const DamageCase DamageCases[] = {
    {"GarbageOfOddLength", {Garbage(13)}, false, 0},
    // Shorter than a frame header: the header read over it holds the next
    // frame's type bytes.
    {"ShortGarbage", {Garbage(5)}, false, 0},
    {"OneByteOfGarbage", {Garbage(1)}, false, 0},
    {"BadFrameType", {RawFrameHeader(16, 0x1234, 0)}, false, 0},
    {"SecondPrefixFrame", {RawFrameHeader(16, 0xF100, 0), RawFrameHeader(16, 0xF100, 0)}, false, 0},
    {"PrefixSmallerThanItsHeader", {RawFrameHeader(4, 0xF100, 0)}, false, 0},
    {"FrameSmallerThanItsHeader", {RawFrameHeader(8, 0xF1FA, 0)}, true, 1},
    {"NegativeFrameSize", {RawFrameHeader(-64, 0xF1FA, 0)}, true, 1},
    {"FrameRunningPastTheFile", {WithFrameSize(Solid(9), 100000)}, true, 1},
    {"ChunkSmallerThanItsHeader", {WithChunkSize(Solid(9), 2)}, true, 1},
    {"ChunkLargerThanItsFrame", {WithChunkSize(Solid(9), 1000)}, true, 1},
    {"MoreChunksThanTheFrameHolds", {WithChunkCount(Solid(9), 2)}, true, 9},
    {"DamagedChunkAfterAnIntactOne", {WithChunk(Solid(9), flic::Chunk{18, {}, 3})}, true, 9},
    {"FrameSizeShorterThanItsChunks", {WithFrameSize(Solid(9), 30)}, true, 1},
};

class FliDamagedFrame : public ::testing::TestWithParam<DamageCase> {
protected:
    // Frame 1, the damage, and the intact frames after it.
    void SetUp() override
    {
        const DamageCase& Case = GetParam();
        Last = Case.TakesANumber ? 4 : 3;
        std::vector<flic::Frame> Frames{Solid(1)};
        Frames.insert(Frames.end(), Case.Damage.begin(), Case.Damage.end());
        for (int FrameNo = Last - 1; FrameNo <= Last; ++FrameNo)
            Frames.push_back(Solid(uint8_t(FrameNo)));
        const flic::Animation File = Animation(Frames, uint16_t(Last));
        DamageStart = int64_t(flic::Build(Animation({Solid(1)}, 1)).size());
        H.Load(File);
    }

    // What frame FrameNo must show.
    uint32_t Expected(int FrameNo) const
    {
        const bool Damaged = GetParam().TakesANumber && FrameNo == 2;
        return IndexColor(uint8_t(Damaged ? GetParam().DamagedFrameShows : FrameNo));
    }

    THarness H;
    int Last = 0;
    int64_t DamageStart = 0;  // where frame 1 ends
};

TEST_P(FliDamagedFrame, CostsOnlyItselfAndTheAnimationLoops)
{
    H.Fli.Play();
    for (int Pass = 1; Pass <= 2; ++Pass)
        for (int FrameNo = 1; FrameNo <= Last; ++FrameNo) {
            SCOPED_TRACE("pass " + std::to_string(Pass) + ", frame " + std::to_string(FrameNo));
            ASSERT_NO_THROW(H.Tick());
            H.Clock.Advance(50);
            ASSERT_EQ(H.Fli.State(), FliPlaying);
            EXPECT_EQ(H.Fli.CurrentFrame(), FrameNo);
            EXPECT_EQ(H.Screen(), Expected(FrameNo));
        }
    // Playback went on past it; the host can tell the user where it was.
    const TFliFinding& Damage = H.Fli.FileDamage();
    EXPECT_EQ(Damage.Frame, 2u);
    EXPECT_GE(Damage.Offset, DamageStart);
    EXPECT_FALSE(IsInChunkFinding(Damage.Kind));
}

TEST_P(FliDamagedFrame, StepsThroughWhilePausedAndStaysPaused)
{
    H.Fli.Play();
    H.Fli.Pause();
    for (int FrameNo = 1; FrameNo <= Last; ++FrameNo) {
        SCOPED_TRACE("frame " + std::to_string(FrameNo));
        ASSERT_TRUE(H.Fli.GotoFrame(uint16_t(FrameNo)));
        EXPECT_EQ(H.Screen(), Expected(FrameNo));
        EXPECT_EQ(H.Fli.State(), FliPaused);
    }
    ASSERT_TRUE(H.Fli.GotoFrame(1));
    EXPECT_EQ(H.Fli.State(), FliPaused);
}

INSTANTIATE_TEST_SUITE_P(Cases, FliDamagedFrame, ::testing::ValuesIn(DamageCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// What a finding is, for comparing: its kind, frame, chunk and offset.
std::string Describe(const TFliFinding& Finding)
{
    if (!Finding)
        return "sound";
    return "kind " + std::to_string(int(Finding.Kind)) + " frame " + std::to_string(Finding.Frame) + " chunk " +
           std::to_string(Finding.Chunk) + " at " + std::to_string(Finding.Offset);
}

// Frame by frame, what the player finds in File's frame structure, and at
// the end why it could read no further.
std::vector<std::string> PlayerFindings(const flic::Bytes& File)
{
    THarness H;
    H.Files.Add("agree.flc", File);
    H.Fli.SetFileName("agree.flc");
    H.Fli.Play();
    H.Fli.Pause();
    std::vector<std::string> Result;
    for (uint32_t FrameNo = 1; FrameNo <= H.Fli.Header().Frames; ++FrameNo) {
        try {
            H.Fli.GotoFrame(uint16_t(FrameNo));
        } catch (const EFliUnreadable& Error) {
            Result.push_back("ends: " + Describe(Error.Finding()));
            return Result;
        }
        TFliFinding First;
        for (const TFliFinding& Finding : H.Fli.FrameFindings())
            if (!IsInChunkFinding(Finding.Kind) && !First)
                First = Finding;
        Result.push_back(Describe(First));
    }
    return Result;
}

// The same as the header walk tells it.
std::vector<std::string> WalkFindings(const flic::Bytes& File)
{
    TMemoryStream Stream(File);
    const TFliFileWalk Walk = WalkFliFile(Stream);
    std::vector<std::string> Result;
    for (uint32_t FrameNo = 1; FrameNo <= Walk.Header.Frames && FrameNo <= Walk.Frames.size(); ++FrameNo)
        Result.push_back(Describe(Walk.Frames[FrameNo - 1].Damage));
    if (Result.size() < Walk.Header.Frames)
        Result.push_back("ends: " + Describe(Walk.Findings.empty() ? TFliFinding{} : Walk.Findings.back()));
    return Result;
}

// The last chunk claims a final pad byte that the file lacks.
flic::Bytes PadByteMissingAfterTheLastChunk()
{
    flic::Frame PadClaimed = Solid(2);
    PadClaimed.Chunks.front().Size = 6 + 32 + 1;
    PadClaimed.Size = 16 + 6 + 32 + 1;
    return flic::Build(Animation({Solid(1), PadClaimed}, 2));
}

// A prefix frame that lacks its final pad byte, and no frame after it.
flic::Bytes PrefixFrameWithoutItsPadByte()
{
    flic::Frame Prefix = RawFrameHeader(16 + 3, FrameTypePrefix, 0);
    Prefix.Raw->resize(16 + 2, 0);
    return flic::Build(Animation({Solid(1), Prefix}, 2));
}

flic::Bytes ImpossibleFrameWithNothingAfterIt()
{
    return flic::Build(Animation({Solid(1), RawFrameHeader(100000, FrameTypeFrame, 0), Garbage(40)}, 3));
}

// The files of the damage table, and the three on which the player and
// the walk once disagreed.
std::vector<std::pair<std::string, flic::Bytes>> DamagedFiles()
{
    std::vector<std::pair<std::string, flic::Bytes>> Files;
    for (const DamageCase& Case : DamageCases) {
        std::vector<flic::Frame> Frames{Solid(1)};
        Frames.insert(Frames.end(), Case.Damage.begin(), Case.Damage.end());
        Frames.push_back(Solid(3));
        Files.emplace_back(Case.Name, flic::Build(Animation(Frames, Case.TakesANumber ? 3 : 2)));
    }
    Files.emplace_back("PadByteMissingAfterTheLastChunk", PadByteMissingAfterTheLastChunk());
    Files.emplace_back("PrefixFrameWithoutItsPadByte", PrefixFrameWithoutItsPadByte());
    Files.emplace_back("ImpossibleFrameWithNothingAfterIt", ImpossibleFrameWithNothingAfterIt());
    return Files;
}

TEST(FliFrameCursor, ThePlayerAndTheHeaderWalkFindTheSameDamageInTheSameFrames)
{
    for (const auto& [Name, File] : DamagedFiles()) {
        SCOPED_TRACE(Name);
        EXPECT_EQ(PlayerFindings(File), WalkFindings(File));
    }
}

// A second frame of the 8 x 4 animations whose one chunk's data the
// decoders clip or run short of: one for each kind of finding inside a
// chunk.
struct TInChunkCase {
    const char* Name;
    flic::Chunk Chunk;
    TFliFindingKind Kind;
};

const TInChunkCase InChunkCases[] = {
    // A run of 10 where a row has 8 pixels.
    {"RunPastRightEdge", flic::Raw(BYTE_RUN, {1, 10, 2, 1, 0xF8, 2, 2, 2, 2, 2, 2, 2, 2, 1, 8, 2, 1, 8, 2}),
     TFliFindingKind::RunPastRightEdge},
    // Skips 6 lines of the 4, then one line of no packets.
    {"LinesPastLastLine", flic::Raw(DELTA_FLC, {1, 0, 0xFA, 0xFF, 0, 0}), TFliFindingKind::LinesPastLastLine},
    // Starts at line 9, with one line.
    {"StartLineBelowPicture", flic::Raw(DELTA_FLI, {9, 0, 1, 0, 0, 0}), TFliFindingKind::StartLineBelowPicture},
    // Promises 3 lines and holds none.
    {"DataEndsEarly", flic::Raw(DELTA_FLC, {3, 0}), TFliFindingKind::DataEndsEarly},
    {"PictureNotFilled", flic::Raw(FLI_COPY, flic::Bytes(20, 2)), TFliFindingKind::PictureNotFilled},
    {"DataPastPicture", flic::Raw(FLI_COPY, flic::Bytes(40, 2)), TFliFindingKind::DataPastPicture},
};

// What one reading says of a frame: the kinds of what it found in the
// frame's structure and inside its chunks, and the picture it shows.
struct TFrameReading {
    std::string Structure;
    std::string Data;
    std::vector<uint8_t> Picture;

    bool operator==(const TFrameReading&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TFrameReading& Reading)
{
    return Out << "{" << Reading.Structure << " | " << Reading.Data << " | " << Reading.Picture.size() << " px}";
}

std::string KindAndFrame(const TFliFinding& Finding)
{
    return Finding ? std::to_string(int(Finding.Kind)) + "@" + std::to_string(Finding.Frame) : "";
}

// The player, the full check of the data, the header walk and the export's
// frames, each read on its own, frame by frame: the same frames damaged,
// under the same numbers, by the same kinds, and every frame the same
// picture; a frame none can read ends all of them at the same place.
void ExpectEveryReadingAgrees(const flic::Bytes& File)
{
    THarness H;
    H.Files.Add("agree.flc", File);
    H.Fli.SetFileName("agree.flc");
    H.Fli.Play();
    H.Fli.Pause();
    const uint32_t Frames = H.Fli.Header().Frames;
    std::vector<TFrameReading> Player;
    for (uint32_t FrameNo = 1; FrameNo <= Frames; ++FrameNo) {
        try {
            H.Fli.GotoFrame(uint16_t(FrameNo));
        } catch (const EFliUnreadable&) {
            break;
        }
        TFrameReading Reading;
        for (const TFliFinding& Finding : H.Fli.FrameFindings())
            (IsInChunkFinding(Finding.Kind) ? Reading.Data : Reading.Structure) += KindAndFrame(Finding) + " ";
        Reading.Picture.assign(H.Fli.Page(), H.Fli.Page() + 8 * 4);
        Player.push_back(Reading);
    }

    TMemoryStream Stream(File);
    TFliFileWalk Walk = WalkFliFile(Stream);
    DecodeFrames("agree.flc", Walk, {.CheckData = true});
    TFrameSequence Sequence("agree.flc");
    std::vector<TFrameReading> Others;
    for (uint32_t FrameNo = 1; FrameNo <= Player.size() && FrameNo <= Walk.Frames.size(); ++FrameNo) {
        const TFliFrameInfo& Frame = Walk.Frames[FrameNo - 1];
        TFrameReading Reading;
        // The first of a frame's structure is what the walk keeps.
        const std::string First = KindAndFrame(Frame.Damage);
        Reading.Structure = First.empty() ? "" : First + " ";
        for (const TFliFinding& Finding : Frame.DataFindings)
            Reading.Data += KindAndFrame(Finding) + " ";
        TExportFrame Exported;
        Sequence.Show(uint16_t(FrameNo), Exported);
        Reading.Picture = Exported.Pixels;
        Others.push_back(Reading);
    }
    for (TFrameReading& Reading : Player) {
        // The player notes every finding of a frame's structure; the walk the first.
        const size_t Space = Reading.Structure.find(' ');
        if (Space != std::string::npos)
            Reading.Structure.resize(Space + 1);
    }
    EXPECT_EQ(Player, Others);
    EXPECT_EQ(Walk.FramesChecked, Player.size()) << "the check reads as far as the player";
}

// The files of the damage table, the three on which the player and the
// walk once disagreed, and one of each kind of damage inside a chunk.
TEST(EveryReading, AgreesOnWhichFramesAreDamagedAndWhatEachFrameShows)
{
    std::vector<std::pair<std::string, flic::Bytes>> Files = DamagedFiles();
    for (const TInChunkCase& Case : InChunkCases) {
        flic::Frame Clipped;
        Clipped.Chunks = {Case.Chunk};
        Files.emplace_back(Case.Name, flic::Build(Animation({Solid(1), Clipped, Solid(3)}, 3)));
    }
    for (const auto& [Name, File] : Files) {
        SCOPED_TRACE(Name);
        ExpectEveryReadingAgrees(File);
    }
    // Each in-chunk file is found with its kind, in frame 2, and no other.
    for (const TInChunkCase& Case : InChunkCases) {
        SCOPED_TRACE(Case.Name);
        flic::Frame Clipped;
        Clipped.Chunks = {Case.Chunk};
        const flic::Bytes File = flic::Build(Animation({Solid(1), Clipped, Solid(3)}, 3));
        THarness H;
        H.Files.Add("kind.flc", File);
        TMemoryStream Stream(File);
        TFliFileWalk Walk = WalkFliFile(Stream);
        DecodeFrames("kind.flc", Walk, {.CheckData = true});
        ASSERT_EQ(Walk.Frames.size(), 3u);
        ASSERT_EQ(Walk.Frames[1].DataFindings.size(), 1u);
        EXPECT_EQ(Walk.Frames[1].DataFindings[0].Kind, Case.Kind);
        EXPECT_TRUE(Walk.Frames[0].DataFindings.empty() && Walk.Frames[2].DataFindings.empty());
        EXPECT_FALSE(Walk.FirstDamage) << "no damage to the frame structure";
    }
}

// What both now say of those three files.
TEST(FliFrameCursor, APadByteLeftOutIsNoDamageAndNothingAfterDamageIsSaid)
{
    EXPECT_EQ(WalkFindings(PadByteMissingAfterTheLastChunk()), (std::vector<std::string>{"sound", "sound"}));

    TMemoryStream PrefixStream(PrefixFrameWithoutItsPadByte());
    const TFliFileWalk Prefix = WalkFliFile(PrefixStream);
    ASSERT_EQ(Prefix.PrefixFrames.size(), 1u);
    EXPECT_EQ(Prefix.PrefixFrames[0].Offset, int64_t(flic::Build(Animation({Solid(1)}, 1)).size()));
    ASSERT_TRUE(Prefix.FirstDamage);
    EXPECT_EQ(Prefix.FirstDamage->Kind, TFliFindingKind::FileEnds);
    EXPECT_EQ(Prefix.FirstDamage->Frame, 2u);

    TMemoryStream LostStream(ImpossibleFrameWithNothingAfterIt());
    const TFliFileWalk Lost = WalkFliFile(LostStream);
    ASSERT_EQ(Lost.Findings.size(), 2u);
    EXPECT_EQ(Lost.Findings[0].Kind, TFliFindingKind::ImpossibleFrameSize);
    EXPECT_EQ(Lost.Findings[1].Kind, TFliFindingKind::NoFrameAfter);
    EXPECT_EQ(Lost.Findings[1].Frame, 3u);
    EXPECT_EQ(Lost.BytesAfterLastFrame, 40) << "the bytes after the damaged frame's header";
}

// Where the rest of the file holds no frame, the frame that cannot be read
// ends playback with an error that names it; the last frame shown stays.
TEST(FliFrameReader, DamageWithNoFrameAfterItEndsPlaybackNamingTheFrame)
{
    const int64_t Damage = int64_t(flic::Build(Animation({Solid(1)}, 1)).size());
    THarness H;
    H.Load(Animation({Solid(1), RawFrameHeader(16, 0x1234, 0), Garbage(40)}, 2));
    H.Fli.Play();
    // The tick that shows frame 1 reads frame 2 ahead.
    try {
        H.Tick();
        ADD_FAILURE() << "no error";
    } catch (const EFliDamaged& Error) {
        const TFliFinding& Found = Error.Finding();
        EXPECT_EQ(Found.Kind, TFliFindingKind::NoFrameHeader);
        EXPECT_EQ(Found.Frame, 2u);
        EXPECT_EQ(Found.Offset, Damage);
        EXPECT_EQ(Found.Value, 0x1234u);
        EXPECT_EQ(Found.Next, -1) << "no frame follows";
    }
    EXPECT_EQ(H.Fli.State(), FliStopped);
    EXPECT_FALSE(H.Fli.HasStream());
    EXPECT_EQ(H.Screen(), IndexColor(1)) << "frame 1 is painted before the error goes on";
}

// A file that ends before a frame header does stops playback with the
// stream's read error, as ever; the error also says where the file ends,
// for the modes that tell it in words.
TEST(FliFrameReader, AFileThatEndsBeforeAFrameDoesSaysWhere)
{
    const int64_t Start = int64_t(flic::Build(Animation({Solid(1)}, 1)).size());
    const struct {
        const char* Name;
        std::vector<flic::Frame> Frames;
        int64_t Left;
    } Cases[] = {
        {"before the frame", {Solid(1)}, 0},
        {"inside its header", {Solid(1), Garbage(10)}, 10},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        THarness H;
        H.Load(Animation(Case.Frames, 2));
        H.Fli.Play();
        try {
            H.Tick();  // shows frame 1, reads frame 2 ahead
            ADD_FAILURE() << "no error";
        } catch (const EFliFileEnds& Error) {
            EXPECT_STREQ(Error.what(), "Stream read error");
            EXPECT_EQ(Error.Finding().Kind, TFliFindingKind::FileEnds);
            EXPECT_EQ(Error.Finding().Frame, 2u);
            EXPECT_EQ(Error.Finding().Offset, Start);
            EXPECT_EQ(Error.Finding().Available, Case.Left);
        }
        EXPECT_EQ(H.Fli.State(), FliStopped);
    }
}

// A frame whose size cannot be right takes its number; when no frame
// follows it, it is the frame after it that cannot be read, unless that
// one would be frame 1 again.
TEST(FliFrameReader, ImpossibleFrameWithNothingAfterItEndsPlaybackOnlyWhenAFrameIsMissing)
{
    const std::vector<flic::Frame> Frames{Solid(1), RawFrameHeader(8, 0xF1FA, 0), Garbage(40)};
    THarness Looping;
    Looping.Load(Animation(Frames, 2));
    Looping.Fli.Play();
    Looping.Fli.Pause();
    for (const uint16_t FrameNo : {1, 2, 1, 2})
        ASSERT_TRUE(Looping.Fli.GotoFrame(FrameNo));
    EXPECT_EQ(Looping.Fli.FileDamage().Frame, 2u);

    THarness Missing;
    Missing.Load(Animation(Frames, 3));
    Missing.Fli.Play();
    ASSERT_TRUE(Missing.Fli.GotoFrame(2));
    try {
        Missing.Fli.GotoFrame(3);
        ADD_FAILURE() << "frame 3 was read";
    } catch (const EFliDamaged& Error) {
        EXPECT_EQ(Error.Finding().Kind, TFliFindingKind::NoFrameAfter);
        EXPECT_EQ(Error.Finding().Frame, 3u);
    }
    EXPECT_EQ(Missing.Fli.State(), FliStopped);
}

TEST(FliFrameReader, SkipsWhatNoChunkCoversAndCountsEmptyFrames)
{
    flic::Frame Padded = Solid(1);
    Padded.Trailer = flic::Bytes(12, 0xFA);
    flic::Frame Empty;  // no chunks, Size 16
    THarness H;
    H.Load(Animation({Padded, Empty, Solid(3)}, 3));
    H.Fli.Play();
    ASSERT_TRUE(H.Fli.GotoFrame(2));
    EXPECT_EQ(PageValue(H.Fli), 1) << "an empty frame changes nothing";
    ASSERT_TRUE(H.Fli.GotoFrame(3));
    EXPECT_EQ(PageValue(H.Fli), 3);
}

// The chunk buffer grows when a chunk's data would fill it, to that size
// plus 1000, and never shrinks while the file is open.
struct BufferCase {
    std::vector<size_t> DataSizes;  // chunks of an ignored type, then frame 1
    int32_t Expected;
};

std::ostream& operator<<(std::ostream& Out, const BufferCase& Case)
{
    Out << "chunks of";
    for (size_t Size : Case.DataSizes)
        Out << " " << Size;
    return Out << " bytes";
}

class FliChunkBuffer : public ::testing::TestWithParam<BufferCase> {};

TEST_P(FliChunkBuffer, GrowsOnlyForChunksThatWouldFillIt)
{
    flic::Frame Frame = Solid(1);
    for (size_t Size : GetParam().DataSizes)
        Frame.Chunks.push_back(flic::Raw(18, flic::Bytes(Size, 0)));
    THarness H;
    H.Load(Animation({Frame}, 1));
    H.Fli.Play();
    EXPECT_EQ(TFliPlayerProbe::ChunkBufferSize(H.Fli), 60000);
    ASSERT_TRUE(H.Fli.GotoFrame(1));
    EXPECT_EQ(TFliPlayerProbe::ChunkBufferSize(H.Fli), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FliChunkBuffer,
                         ::testing::Values(BufferCase{{59999}, 60000}, BufferCase{{60000}, 61000},
                                           BufferCase{{64000}, 65000}, BufferCase{{70000, 100, 69000}, 71000}));

// Writers leave out the file's last byte when it pads the last chunk: the
// chunk claims it, and the frame is whole all the same.
TEST(FliFrameReader, LastChunkWithoutItsPadByteShowsItsFrameWhole)
{
    THarness H;
    H.Files.Add("short.flc", PadByteMissingAfterTheLastChunk());
    H.Fli.SetFileName("short.flc");
    H.Fli.Play();
    H.Fli.Pause();
    for (const uint16_t FrameNo : {1, 2, 1, 2}) {
        ASSERT_TRUE(H.Fli.GotoFrame(FrameNo));
        EXPECT_EQ(PageValue(H.Fli), FrameNo);
        EXPECT_TRUE(H.Fli.FrameFindings().empty());
    }
    EXPECT_FALSE(H.Fli.FileDamage());
}

TEST(FliFrameReader, FileWithoutItsLastPadByteShowsEveryFrameAndWraps)
{
    flic::Frame Last = Solid(2);
    Last.Trailer = {0};
    flic::Bytes File = flic::Build(Animation({Solid(1), Last}, 2));
    File.pop_back();
    THarness H;
    H.Files.Add("short.flc", File);
    H.Fli.SetFileName("short.flc");
    H.Fli.Play();
    ASSERT_TRUE(H.Fli.GotoFrame(2));
    EXPECT_EQ(PageValue(H.Fli), 2);
    ASSERT_TRUE(H.Fli.GotoFrame(1));
    EXPECT_EQ(PageValue(H.Fli), 1);
}

// A file cut short inside a frame: that frame runs past the end of the
// file and is left out. Cut in its last frame, the animation still loops;
// cut in an earlier one, the frame after it cannot be read.
TEST(FliFrameReader, FileCutShortInsideAFrameCostsThatFrame)
{
    flic::Bytes File = flic::Build(SolidFrames(2));
    File.resize(File.size() - 5);
    THarness H;
    H.Files.Add("cut.flc", File);
    H.Fli.SetFileName("cut.flc");
    H.Fli.Play();
    H.Fli.Pause();
    for (const uint16_t FrameNo : {1, 2, 1, 2}) {
        ASSERT_TRUE(H.Fli.GotoFrame(FrameNo));
        EXPECT_EQ(H.Screen(), IndexColor(1)) << "frame " << FrameNo;
    }
    EXPECT_EQ(H.Fli.FileDamage().Frame, 2u);

    flic::Bytes Longer = flic::Build(SolidFrames(3));
    Longer.resize(flic::Build(SolidFrames(2)).size() - 5);
    H.Files.Add("cut3.flc", Longer);
    H.Fli.SetFileName("cut3.flc");
    H.Fli.Play();
    ASSERT_TRUE(H.Fli.GotoFrame(2));
    EXPECT_THROW(H.Fli.GotoFrame(3), EFliDamaged);
    EXPECT_EQ(H.Fli.State(), FliStopped);
    EXPECT_FALSE(H.Fli.HasStream());
    H.Fli.Paint();
    EXPECT_EQ(H.Screen(), IndexColor(1)) << "the last frame shown stays";
}

TEST(FliFrameReader, FrameAsLargeAsItsChunkBeyondTheFileIsLeftOutWithoutAnAllocation)
{
    flic::Frame Huge = Solid(1);
    Huge.Chunks.push_back(flic::Chunk{18, {}, 0x7FFF0000});
    Huge.Size = 0x7FFFFFFF;
    THarness H;
    H.Load(Animation({Huge}, 1));
    H.Fli.Play();
    EXPECT_TRUE(H.Fli.GotoFrame(1));
    EXPECT_EQ(TFliPlayerProbe::ChunkBufferSize(H.Fli), 60000);
    EXPECT_EQ(H.Fli.FileDamage().Frame, 1u);
}

TEST(FliFrameReader, PaletteEntriesPersistAcrossFramesAndFiles)
{
    const flic::Chunk Entry5 = flic::Color256({{5, 1, {10, 20, 30}}});
    const flic::Chunk Entry6 = flic::Color64({{6, 1, {1, 2, 3}}});
    flic::Frame First = Solid(5);
    First.Chunks.insert(First.Chunks.begin(), Entry5);
    THarness H;
    H.Files.Add("a.flc", flic::Build(flic::Animation{FlcMagic, 8, 4, 50, {}, {First, Solid(6)}}));
    flic::Frame Other = Solid(5);
    Other.Chunks.insert(Other.Chunks.begin(), Entry6);
    H.Files.Add("b.flc", flic::Build(flic::Animation{FlcMagic, 8, 4, 50, {}, {Other}}));

    H.Fli.SetFileName("a.flc");
    H.Fli.Play();
    ASSERT_TRUE(H.Fli.GotoFrame(2));
    H.Fli.SetFileName("b.flc");
    H.Fli.Play();
    ASSERT_TRUE(H.Fli.GotoFrame(1));
    const PALETTEENTRY* Entries = H.Fli.PaletteBlock().palPalEntry;
    EXPECT_EQ((std::array{Entries[5].peRed, Entries[5].peGreen, Entries[5].peBlue}), (std::array<uint8_t, 3>{10, 20, 30}));
    EXPECT_EQ((std::array{Entries[6].peRed, Entries[6].peGreen, Entries[6].peBlue}), (std::array<uint8_t, 3>{4, 8, 12}));
    EXPECT_EQ(H.Screen(), 0x0A141Eu) << "the surface has the palette";
}

TEST(FliFrameReader, OddWidthFlcKeepsItsLastColumn)
{
    // Frame 2 changes only the last column, which DELTA_FLC carries in its
    // last-pixel words.
    const uint16_t Width = 5;
    const uint16_t Height = 3;
    const flic::Bytes First = Page(Width, Height, [](int X, int Y) { return uint8_t(X + 4 * Y); });
    const flic::Bytes Second = Page(Width, Height, [](int X, int Y) { return uint8_t(X == 4 ? 200 + Y : X + 4 * Y); });
    flic::Frame One;
    One.Chunks = {PaletteChunk(), flic::ByteRun(First, Width, Height)};
    flic::Frame Two;
    Two.Chunks = {flic::DeltaFlc(First, Second, Width, Height)};
    THarness H;
    H.Load(flic::Animation{FlcMagic, Width, Height, 50, {}, {One, Two}});
    H.Fli.Play();
    ASSERT_TRUE(H.Fli.GotoFrame(2));
    EXPECT_EQ(flic::Bytes(H.Fli.Page(), H.Fli.Page() + First.size()), Second);
    EXPECT_EQ(H.Fli.State(), FliPlaying);
}

// Another program cuts the file short while it plays. The next frame meets
// the cut in its header, read into a buffer, or in its data, decoded where
// the file is mapped: either way the lost pages are no crash, the frame is
// one read error, the player stops and the last frame shown stays.
TEST(FliFrameReader, FileCutShortUnderThePlayerIsOneReadErrorAndStops)
{
    // Frames of 64000 bytes, so that the cuts remove whole memory pages.
    auto Build = [](int Frames) { return flic::Build(SolidFrames(Frames, 50, FlcMagic, 320, 200)); };
    const flic::Bytes File = Build(6);
    const int64_t PageSize = ::sysconf(_SC_PAGESIZE);
    const int64_t FourthFrame = int64_t(Build(3).size());
    const int64_t FourthFrameData = FourthFrame + FliFrameHeaderSize + FliChunkHeaderSize;
    // Just after the file header; a little before the fourth frame, within
    // the memory page that holds its header; inside its data, at a page's
    // start.
    const int64_t Cuts[] = {FliHeaderSize, FourthFrame - 4, (FourthFrameData + 2 * PageSize) / PageSize * PageSize};
    for (const int64_t Cut : Cuts) {
        SCOPED_TRACE("cut at " + std::to_string(Cut));
        const TScratchFolder Folder;
        const std::string Name = Folder.File("cut.flc");
        flic::WriteFile(Name, File);
        TManualClock Clock;
        TFliPlayerTimer Fli;
        Fli.SetFileName(Name);
        Fli.Play();
        ASSERT_TRUE(Fli.GotoFrame(3));
        ASSERT_EQ(::truncate(Name.c_str(), Cut), 0);

        int Errors = 0;
        for (int Tick = 0; Tick < 4; ++Tick) {
            Clock.Advance(100);
            try {
                Fli.Timer().Tick();
            } catch (const EReadError& Error) {
                ++Errors;
                EXPECT_STREQ(Error.what(), "Stream read error");
            }
        }
        EXPECT_EQ(Errors, 1);
        EXPECT_EQ(Fli.State(), FliStopped);
        EXPECT_FALSE(Fli.HasStream());
        Fli.Paint();
        EXPECT_EQ(GetPixelRgb(Fli.Screen(), 0, 0), IndexColor(3));
    }
}

}  // namespace

// Data inside a chunk that the decoder clipped is kept with its frame,
// placed in the file, shows as clipped, and is no damage to the file: the
// host is not told, and the next frame starts without findings.
TEST(FliFrameReader, ClippedChunkDataIsKeptWithItsFrameAndIsNoDamage)
{
    flic::Frame Clipped = Solid(2);
    // An unknown chunk first, so that the chunk's place counts every chunk.
    Clipped.Chunks.insert(Clipped.Chunks.begin(), flic::Raw(18, {1, 2}));
    // Line 1 of an 8-pixel picture: a run of 11 from column 0.
    Clipped.Chunks.push_back(flic::Raw(DELTA_FLC, {1, 0, 0xFF, 0xFF, 1, 0, 0, 0xF5, 7, 7}));
    const flic::Animation File = Animation({Solid(1), Clipped, Solid(3)}, 3);
    const flic::Bytes Bytes = flic::Build(File);
    THarness H;
    H.Load(File);
    H.Fli.Play();
    H.Fli.Pause();
    ASSERT_TRUE(H.Fli.GotoFrame(2));
    ASSERT_EQ(H.Fli.FrameFindings().size(), 1u);
    const TFliFinding& Finding = H.Fli.FrameFindings()[0];
    EXPECT_EQ(Finding.Kind, TFliFindingKind::RunPastRightEdge);
    EXPECT_EQ(Finding.Frame, 2u);
    EXPECT_EQ(Finding.Chunk, 3u);
    EXPECT_EQ(Finding.ChunkType, DELTA_FLC);
    EXPECT_EQ(Finding.Line, 1);
    EXPECT_EQ(Finding.Claimed, 22 - 8);
    EXPECT_EQ(Finding.Available, 8);
    // The chunk (6 + 10 bytes) ends frame 2; frame 3 is 16 + 6 + 32 bytes.
    EXPECT_EQ(Finding.Offset, int64_t(Bytes.size()) - 54 - 16);
    EXPECT_EQ(flic::Bytes(Bytes.begin() + Finding.Offset, Bytes.begin() + Finding.Offset + 6),
              (flic::Bytes{16, 0, 0, 0, DELTA_FLC, 0}));
    // Shown clipped: rows 1 and 2 each get their 8 pixels, row 3 the rest.
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 8; ++X)
            EXPECT_EQ(H.Fli.Page()[Y * 8 + X], Y == 1 || Y == 2 || (Y == 3 && X < 6) ? 7 : 2) << X << ", " << Y;
    EXPECT_FALSE(H.Fli.FileDamage());
    ASSERT_TRUE(H.Fli.GotoFrame(3));
    EXPECT_TRUE(H.Fli.FrameFindings().empty());
}

// The reading part on its own, without a player: a file in memory read frame
// after frame, wrapped, rewound and gone on from a snapshot.

namespace {

std::unique_ptr<TStream> InMemory(const flic::Animation& Animation)
{
    return std::make_unique<TMemoryStream>(flic::Build(Animation));
}

int ReaderPageValue(const TFliFrameReader& Reader)
{
    const size_t Size = size_t(Reader.PageWidth()) * Reader.PageHeight();
    for (size_t I = 1; I < Size; ++I)
        if (Reader.Page()[I] != Reader.Page()[0])
            return -1;
    return Reader.Page()[0];
}

}  // namespace

TEST(FliFrameReaderAlone, ReadsInOrderWrapsAfterTheLastFrameAndRewinds)
{
    TFliFrameReader Reader;
    Reader.Open(InMemory(SolidFrames(3)));
    ASSERT_TRUE(Reader.Prepare());
    EXPECT_EQ(Reader.DecodedFrame(), 0);
    EXPECT_EQ(ReaderPageValue(Reader), 0) << "a new page is cleared";
    std::vector<int> Seen;
    std::vector<bool> PaletteChanges;
    for (int Read = 0; Read < 5; ++Read) {
        Reader.ReadNextFrame();
        Seen.push_back(Reader.DecodedFrame() * 10 + ReaderPageValue(Reader));
        PaletteChanges.push_back(Reader.TakePaletteChange());
        EXPECT_TRUE(Reader.FrameFindings().empty());
    }
    EXPECT_EQ(Seen, (std::vector<int>{11, 22, 33, 11, 22}));
    EXPECT_EQ(PaletteChanges, (std::vector<bool>{true, false, false, true, false}));
    EXPECT_EQ(Reader.PaletteBlock().palPalEntry[7].peRed, 7);
    Reader.Rewind();
    EXPECT_EQ(Reader.DecodedFrame(), 0);
    Reader.ReadNextFrame();
    EXPECT_EQ(Reader.DecodedFrame(), 1);
    EXPECT_EQ(ReaderPageValue(Reader), 1);
    Reader.Close();
    EXPECT_FALSE(Reader.IsOpen());
    EXPECT_EQ(Reader.Page(), nullptr);
    EXPECT_EQ(Reader.Header().Frames, 3) << "the header outlives the file";
}

TEST(FliFrameReaderAlone, RefusesAnEmptyPictureAndClosesClean)
{
    TFliFrameReader Reader;
    flic::Animation Empty = SolidFrames(1);
    Empty.Width = 0;
    EXPECT_THROW(Reader.Open(InMemory(Empty)), EFliPictureSize);
    EXPECT_EQ(Reader.Header().Width, 0);
    Reader.Close();
    EXPECT_FALSE(Reader.IsOpen());
}

TEST(FliFrameReaderAlone, GoesOnFromASnapshotToTheSamePageAsReadingFromFrameOne)
{
    const flic::Animation Frames = SolidFrames(300, 50, FlcMagic, 64, 64);
    TFliFrameReader Reader;
    Reader.Open(InMemory(Frames));
    ASSERT_TRUE(Reader.Prepare());
    for (int FrameNo = 1; FrameNo <= 300; ++FrameNo)
        Reader.ReadNextFrame();
    ASSERT_GT(Reader.SeekIndex().Count(), 1u);
    const uint16_t Snapshot = Reader.SeekIndex().Snapshot(1).Frame;
    Reader.Rewind();
    Reader.TakePaletteChange();
    ASSERT_TRUE(Reader.GoOnFromSnapshot(Snapshot + 1));
    EXPECT_EQ(Reader.DecodedFrame(), Snapshot);
    EXPECT_EQ(ReaderPageValue(Reader), uint8_t(Snapshot));
    EXPECT_TRUE(Reader.TakePaletteChange()) << "the snapshot's palette waits for its transfer";
    EXPECT_FALSE(Reader.GoOnFromSnapshot(Snapshot + 1)) << "no snapshot is nearer than the page";
    Reader.ReadNextFrame();
    EXPECT_EQ(ReaderPageValue(Reader), uint8_t(Snapshot + 1));
}
