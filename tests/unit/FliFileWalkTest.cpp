// The file walk behind --info: the header's fields and speed, what the walk
// finds (prefix frame, ring frame, frames beyond or short of the declared
// count, bytes after the last frame), each kind of damage with its frame,
// offset and kind and the frames after it under their own numbers, and
// hostile headers that must cost no more than the file's size.
//
// The test frames are BLACK frames of 22 bytes (16 + a 6-byte chunk), so
// frame n of a plain file starts at 128 + 22 (n - 1).

#include "FliFileWalk.h"
#include "FlicWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ostream>

namespace {

constexpr int64_t F1 = 128;
constexpr int64_t F2 = F1 + 22;
constexpr int64_t F3 = F2 + 22;
constexpr int64_t F4 = F3 + 22;

TFliFileWalk Walk(const flic::Bytes& File)
{
    TMemoryStream Stream(File);
    return WalkFliFile(Stream);
}

flic::Frame BlackFrame()
{
    flic::Frame Frame;
    Frame.Chunks.push_back(flic::Black());
    return Frame;
}

flic::Frame Raw(flic::Bytes Bytes)
{
    flic::Frame Frame;
    Frame.Raw = std::move(Bytes);
    return Frame;
}

flic::Frame Junk(size_t Count)
{
    return Raw(flic::Bytes(Count, 0x55));
}

// Count BLACK frames; the header declares them all unless told otherwise.
flic::Bytes Blacks(int Count, std::optional<uint16_t> Declared = std::nullopt)
{
    flic::Animation A{FlcMagic, 4, 2, 50, Declared, {}};
    for (int I = 0; I < Count; ++I)
        A.Frames.push_back(BlackFrame());
    return flic::Build(A);
}

flic::Bytes Build(std::vector<flic::Frame> Frames, std::optional<uint16_t> Declared = std::nullopt)
{
    return flic::Build(flic::Animation{FlcMagic, 4, 2, 50, Declared, std::move(Frames)});
}

std::vector<int64_t> Offsets(const TFliFileWalk& W)
{
    std::vector<int64_t> Result;
    for (const TFliFrameInfo& Frame : W.Frames)
        Result.push_back(Frame.Offset);
    return Result;
}

void ExpectNumberedInOrder(const TFliFileWalk& W)
{
    for (size_t Index = 0; Index < W.Frames.size(); ++Index)
        EXPECT_EQ(W.Frames[Index].Number, Index + 1);
}

TEST(FliFileWalk, HeaderFieldsOfAnFlcAreReadAtTheirOffsets)
{
    flic::Bytes File = Blacks(1);
    const auto PutDWordAt = [&](size_t At, uint32_t Value) { std::memcpy(&File[At], &Value, 4); };
    const auto PutWordAt = [&](size_t At, uint16_t Value) { std::memcpy(&File[At], &Value, 2); };
    PutWordAt(14, 3);  // flags
    PutDWordAt(22, 771191054);
    PutDWordAt(26, 450);
    PutDWordAt(30, 771191352);
    PutDWordAt(34, 451);
    PutWordAt(38, 6);
    PutWordAt(40, 5);
    PutDWordAt(80, 128);
    PutDWordAt(84, 150);
    const TFliHeaderDetails H = Walk(File).Header;
    EXPECT_EQ(H.FileSize, File.size());
    EXPECT_EQ(H.Width, 4);
    EXPECT_EQ(H.Height, 2);
    EXPECT_EQ(H.Depth, 8);
    EXPECT_EQ(H.Flags, 3);
    EXPECT_EQ(H.Created, 771191054u);
    EXPECT_EQ(H.Creator, 450u);
    EXPECT_EQ(H.Updated, 771191352u);
    EXPECT_EQ(H.Updater, 451u);
    EXPECT_EQ(H.AspectDx, 6);
    EXPECT_EQ(H.AspectDy, 5);
    EXPECT_EQ(H.OFrame1, 128u);
    EXPECT_EQ(H.OFrame2, 150u);
}

struct SpeedCase {
    uint16_t Magic;
    uint32_t Stored;
    int64_t Speed;  // as the walk reports it stored
    bool Jiffies;
    int32_t Milliseconds;
    double FramesPerSecond;
};

TEST(FliFileWalk, SpeedAsStoredAndAsThePlayerPlaysIt)
{
    const SpeedCase Cases[] = {
        {FliMagic, 5, 5, true, 71, 14.08},
        {FliMagic, 0, 0, true, 0, 0},
        {FliMagic, 0xFFFF, -1, true, -14, 0},  // a signed 16-bit field
        {FliMagic, 0x00050005, 5, true, 71, 14.08},  // the FLI field has 16 bits
        {FlcMagic, 40, 40, false, 40, 25},
        {FlcMagic, 0, 0, false, 0, 0},
        {FlcMagic, 0x00010028, 0x00010028, false, 40, 25},  // the player reads the low half
    };
    for (const SpeedCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << std::hex << Case.Magic << " " << Case.Stored);
        flic::Animation A{Case.Magic, 4, 2, Case.Stored, std::nullopt, {BlackFrame()}};
        const TFliHeaderDetails H = Walk(flic::Build(A)).Header;
        EXPECT_EQ(H.IsFlc(), Case.Magic == FlcMagic);
        EXPECT_EQ(H.StoredSpeed, Case.Speed);
        EXPECT_EQ(H.SpeedInJiffies(), Case.Jiffies);
        EXPECT_EQ(H.IntervalMilliseconds(), Case.Milliseconds);
        EXPECT_DOUBLE_EQ(H.FramesPerSecond(), Case.FramesPerSecond);
    }
}

// Files the player plays without fault, and what the walk finds in them.
struct LayoutCase {
    const char* Name;
    flic::Bytes File;
    uint32_t FramesFound;
    std::vector<int64_t> Offsets;  // of every frame found, the ring frame too
    bool RingFrame;
    int64_t BytesAfter;
};

std::ostream& operator<<(std::ostream& Out, const LayoutCase& Case)
{
    return Out << Case.Name;
}

flic::Frame Prefix(std::optional<int32_t> Size = std::nullopt)
{
    flic::Frame Frame = BlackFrame();
    Frame.FrameType = FrameTypePrefix;
    Frame.Size = Size;
    return Frame;
}

// The last frame one byte past the end of the file, whose chunks all fit.
flic::Bytes PadByteLeftOut()
{
    flic::Frame Last = BlackFrame();
    Last.Trailer = {0};
    flic::Bytes File = Build({BlackFrame(), Last});
    File.pop_back();
    return File;
}

// The last chunk claims the file's last byte, which a writer left out: its
// frame is whole all the same (what the chunk's data lacks is for its
// decoder to tell).
flic::Bytes LastChunkWithoutItsLastByte()
{
    flic::Frame Frame;
    Frame.Chunks.push_back(flic::Raw(BLACK, {0, 0, 0, 0}));
    flic::Bytes File = Build({BlackFrame(), Frame});
    File.pop_back();
    return File;
}

const LayoutCase LayoutCases[] = {
    {"Plain", Blacks(3), 3, {F1, F2, F3}, false, 0},
    {"PrefixFrame", Build({Prefix(), BlackFrame(), BlackFrame()}), 2, {F2, F3}, false, 0},
    {"RingFrame", Blacks(4, 3), 3, {F1, F2, F3, F4}, true, 0},
    {"HeaderDeclaresFewerFrames", Blacks(4, 2), 4, {F1, F2, F3, F4}, false, 0},
    {"HeaderDeclaresNoFrames", Blacks(2, 0), 2, {F1, F2}, false, 0},
    {"BytesAfterTheLastFrame", Build({BlackFrame(), BlackFrame(), Junk(10)}), 2, {F1, F2}, false, 10},
    // Past the declared frames a damaged frame is only bytes after the end.
    {"DamageAfterTheDeclaredFrames", Build({BlackFrame(), Junk(7), BlackFrame()}, 1), 1, {F1}, false, 29},
    {"PadByteLeftOut", PadByteLeftOut(), 2, {F1, F2}, false, 0},
    {"LastChunkWithoutItsLastByte", LastChunkWithoutItsLastByte(), 2, {F1, F2}, false, 0},
};

class FliFileLayoutWalk : public testing::TestWithParam<LayoutCase> {};

TEST_P(FliFileLayoutWalk, FindsEveryFrameAndNoDamage)
{
    const LayoutCase& Case = GetParam();
    const TFliFileWalk W = Walk(Case.File);
    EXPECT_EQ(W.Status, TFliFileStatus::Sound);
    EXPECT_FALSE(W.FirstDamage);
    EXPECT_EQ(W.FileSize, int64_t(Case.File.size()));
    EXPECT_EQ(W.FramesFound, Case.FramesFound);
    EXPECT_EQ(Offsets(W), Case.Offsets);
    EXPECT_EQ(W.HasRingFrame, Case.RingFrame);
    EXPECT_EQ(W.BytesAfterLastFrame, Case.BytesAfter);
    ExpectNumberedInOrder(W);
    for (const TFliFrameInfo& Frame : W.Frames)
        EXPECT_EQ(Frame.ChunkCount(BLACK), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, FliFileLayoutWalk, testing::ValuesIn(LayoutCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FliFileWalk, PrefixFrameIsListedWithTheFrameItPrecedes)
{
    const TFliFileWalk W = Walk(Build({Prefix(), BlackFrame()}));
    ASSERT_EQ(W.PrefixFrames.size(), 1u);
    EXPECT_EQ(W.PrefixFrames[0].Offset, F1);
    EXPECT_EQ(W.PrefixFrames[0].Size, 22);
    EXPECT_EQ(W.PrefixFrames[0].BeforeFrame, 1u);
    ASSERT_EQ(W.Frames.size(), 1u);
    EXPECT_EQ(W.Frames[0].Size, 22);
}

// Damaged files: the first damage, and the frames found around it.
struct DamageCase {
    const char* Name;
    flic::Bytes File;
    uint32_t Frame;
    int64_t Offset;
    TFliFindingKind Kind;
    std::vector<int64_t> Offsets;  // of the frames found, numbered 1, 2, ...
    int64_t BytesAfter = 0;
};

std::ostream& operator<<(std::ostream& Out, const DamageCase& Case)
{
    return Out << Case.Name;
}

flic::Frame WithChunkSize(int32_t Size, int Chunks = 1)
{
    flic::Frame Frame;
    for (int I = 0; I < Chunks; ++I)
        Frame.Chunks.push_back(flic::Black());
    Frame.Chunks.back().Size = Size;
    return Frame;
}

flic::Frame WithFrameSize(int32_t Size)
{
    flic::Frame Frame = BlackFrame();
    Frame.Size = Size;
    return Frame;
}

flic::Frame WithChunkCount(uint16_t Count, size_t TrailerBytes)
{
    flic::Frame Frame = BlackFrame();
    Frame.ChunkCount = Count;
    Frame.Trailer = flic::Bytes(TrailerBytes, 0);
    return Frame;
}

flic::Bytes Between(flic::Frame Damaged, std::optional<uint16_t> Declared = std::nullopt)
{
    return Build({BlackFrame(), std::move(Damaged), BlackFrame()}, Declared);
}

const DamageCase DamageCases[] = {
    // A damaged chunk costs its frame; the next frame follows at the frame's end.
    {"ChunkSmallerThanItsHeader", Between(WithChunkSize(3)), 2, F2 + 16, TFliFindingKind::ImpossibleChunkSize,
     {F1, F2, F3}},
    {"ChunkLargerThanTheRestOfItsFrame", Between(WithChunkSize(9000, 2)), 2, F2 + 22,
     TFliFindingKind::ImpossibleChunkSize, {F1, F2, F3 + 6}},
    {"NegativeChunkSize", Between(WithChunkSize(INT_MIN)), 2, F2 + 16, TFliFindingKind::ImpossibleChunkSize,
     {F1, F2, F3}},
    {"ChunkHeaderDoesNotFit", Between(WithChunkCount(2, 4)), 2, F3, TFliFindingKind::ChunkHeaderCut,
     {F1, F2, F3 + 4}},
    // A frame header with an impossible size uses up its number.
    {"FrameSmallerThanItsHeader", Between(WithFrameSize(12)), 2, F2, TFliFindingKind::ImpossibleFrameSize,
     {F1, F2, F3}},
    {"NegativeFrameSize", Between(WithFrameSize(-16)), 2, F2, TFliFindingKind::ImpossibleFrameSize, {F1, F2, F3}},
    {"FrameBeyondTheFile", Between(WithFrameSize(INT_MAX)), 2, F2, TFliFindingKind::ImpossibleFrameSize,
     {F1, F2, F3}},
    // With nothing after it, the bytes after its header are after the last frame.
    {"FrameBeyondTheFileWithNothingAfterIt", Build({BlackFrame(), WithFrameSize(INT_MAX), Junk(30)}), 2, F2,
     TFliFindingKind::ImpossibleFrameSize, {F1, F2}, 6 + 30},
    // Bytes that are no frame header: the frame found after them takes the number.
    {"GarbageShorterThanAFrameHeader", Between(Junk(7)), 2, F2, TFliFindingKind::NoFrameHeader, {F1, F2 + 7}},
    {"PrefixFrameSmallerThanItsHeader", Build({Prefix(8), BlackFrame(), BlackFrame()}), 1, F1,
     TFliFindingKind::ImpossiblePrefixSize, {F2, F3}},
    {"NoFrameHeaderInTheRestOfTheFile", Build({BlackFrame(), Junk(30)}, 2), 2, F2, TFliFindingKind::NoFrameHeader,
     {F1}, 30},
    // The header declares more frames than the file holds.
    {"FileEndsBeforeTheDeclaredFrames", Blacks(2, 4), 3, F3, TFliFindingKind::FileEnds, {F1, F2}},
    {"FewerBytesLeftThanAFrameHeader", Build({BlackFrame(), Junk(7)}, 2), 2, F2, TFliFindingKind::FileEnds, {F1}, 7},
};

class FliDamageWalk : public testing::TestWithParam<DamageCase> {};

TEST_P(FliDamageWalk, TellsTheFirstDamageAndNumbersTheFramesAsThePlayerDoes)
{
    const DamageCase& Case = GetParam();
    const TFliFileWalk W = Walk(Case.File);
    EXPECT_EQ(W.Status, TFliFileStatus::Damaged);
    ASSERT_TRUE(W.FirstDamage);
    EXPECT_EQ(W.FirstDamage->Frame, Case.Frame);
    EXPECT_EQ(W.FirstDamage->Offset, Case.Offset);
    EXPECT_EQ(W.FirstDamage->Kind, Case.Kind);
    EXPECT_EQ(Offsets(W), Case.Offsets);
    EXPECT_EQ(W.BytesAfterLastFrame, Case.BytesAfter);
    ExpectNumberedInOrder(W);
    EXPECT_EQ(W.DamagedFrames(), Case.Frame <= W.Frames.size() ? 1u : 0u);
    if (Case.Frame <= W.Frames.size()) {
        EXPECT_EQ(W.Frames[Case.Frame - 1].Damage->Kind, Case.Kind);
        EXPECT_EQ(W.Frames[Case.Frame - 1].Damage->Offset, Case.Offset);
        EXPECT_EQ(W.Frames[Case.Frame - 1].Kind(), TFliFrameKind::Damaged);
        // A copy, as the window's check of the frames' data takes, keeps it.
        const TFliFileWalk Copy = W;
        EXPECT_EQ(Copy.Frames[Case.Frame - 1].Damage->Offset, Case.Offset);
        EXPECT_EQ(Copy.DamagedFrames(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FliDamageWalk, testing::ValuesIn(DamageCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FliFileWalk, ChunksAreTalliedByTypeAndTheFrameKindFollowsThem)
{
    struct KindCase {
        std::vector<flic::Chunk> Chunks;
        std::vector<std::pair<uint16_t, uint32_t>> Tally;
        TFliFrameKind Kind;
    };
    const flic::Chunk Palette = flic::Color256({});
    const flic::Chunk Stamp = flic::Raw(18, {});
    const KindCase Cases[] = {
        {{Palette, flic::Raw(BYTE_RUN, {})}, {{COLOR_256, 1}, {BYTE_RUN, 1}}, TFliFrameKind::WholePicture},
        {{flic::Black(), Stamp, flic::Black()}, {{BLACK, 2}, {18, 1}}, TFliFrameKind::WholePicture},
        {{flic::Copy({})}, {{FLI_COPY, 1}}, TFliFrameKind::WholePicture},
        {{flic::Color64({}), flic::Raw(DELTA_FLC, {})}, {{COLOR_64, 1}, {DELTA_FLC, 1}}, TFliFrameKind::PaletteChange},
        {{flic::Raw(DELTA_FLI, {}), Stamp}, {{DELTA_FLI, 1}, {18, 1}}, TFliFrameKind::Delta},
        {{Stamp}, {{18, 1}}, TFliFrameKind::Empty},
        {{}, {}, TFliFrameKind::Empty},
    };
    std::vector<flic::Frame> Frames;
    for (const KindCase& Case : Cases) {
        Frames.emplace_back();
        Frames.back().Chunks = Case.Chunks;
    }
    const TFliFileWalk W = Walk(Build(Frames));
    ASSERT_EQ(W.Frames.size(), std::size(Cases));
    for (size_t Index = 0; Index < std::size(Cases); ++Index) {
        SCOPED_TRACE(Index);
        const TFliFrameInfo& Frame = W.Frames[Index];
        std::vector<std::pair<uint16_t, uint32_t>> Tally;
        for (const TFliChunkTally& Entry : Frame.Chunks)
            Tally.emplace_back(Entry.ChunkType, Entry.Count);
        EXPECT_EQ(Tally, Cases[Index].Tally);
        EXPECT_EQ(Frame.Kind(), Cases[Index].Kind);
        EXPECT_EQ(Frame.PaletteChanges, Frame.ChunkCount(COLOR_256) + Frame.ChunkCount(COLOR_64) > 0);
        EXPECT_FALSE(Frame.ChangedPixels);
    }
}

// In a file of 16-bit pixels the hi-colour types count as their kin, and a
// palette chunk changes no palette.
TEST(FliFileWalk, HiColourFramesAreToldByTheirChunksWithNoPaletteChange)
{
    flic::Animation Animation{FlcHiColourMagic, 4, 2, 40, {}, {}, 16};
    const flic::Chunk Palette = flic::Color256({});
    for (const uint16_t Type : {PIXEL_RUN, PIXEL_COPY, PIXEL_DELTA}) {
        Animation.Frames.emplace_back();
        Animation.Frames.back().Chunks = {Palette, flic::Raw(Type, {})};
    }
    const TFliFileWalk W = Walk(flic::Build(Animation));
    ASSERT_EQ(W.Frames.size(), 3u);
    const TFliFrameKind Kinds[] = {TFliFrameKind::WholePicture, TFliFrameKind::WholePicture, TFliFrameKind::Delta};
    for (size_t Index = 0; Index < 3; ++Index) {
        EXPECT_EQ(W.Frames[Index].Kind(), Kinds[Index]) << Index;
        EXPECT_FALSE(W.Frames[Index].PaletteChanges) << Index;
    }
}

TEST(FliFileWalk, ShortFilesAndOtherMagicsAreUnreadable)
{
    flic::Bytes Swapped = Blacks(1);
    Swapped[4] = 0xAF;
    Swapped[5] = 0x11;
    const std::pair<flic::Bytes, TFliFileCheck> Cases[] = {
        {flic::Bytes(57, 0), TFliFileCheck::TooShort},
        {Swapped, TFliFileCheck::NotFlic},
    };
    for (const auto& [File, Check] : Cases) {
        const TFliFileWalk W = Walk(File);
        EXPECT_EQ(W.Status, TFliFileStatus::Unreadable);
        EXPECT_EQ(W.Check, Check);
        EXPECT_TRUE(W.Frames.empty());
    }
}

// Hostile headers: the walk's work and memory follow the file, not what its
// headers claim, and nothing outside the file is read (the memory stream
// would raise).
TEST(FliFileWalk, AHeaderClaiming65535FramesInATinyFileEndsAtTheFilesEnd)
{
    const TFliFileWalk W = Walk(Blacks(1, 65535));
    EXPECT_EQ(W.FramesFound, 1u);
    ASSERT_TRUE(W.FirstDamage);
    EXPECT_EQ(W.FirstDamage->Kind, TFliFindingKind::FileEnds);
    EXPECT_EQ(W.FirstDamage->Frame, 2u);
    EXPECT_EQ(W.FirstDamage->Offset, F2);
}

TEST(FliFileWalk, FrameTypesEveryTwoBytesCostOneFrameNumberEach)
{
    // Each pair reads as a frame header of negative size: it uses up a
    // number, and the next is found two bytes on.
    flic::Bytes Pairs;
    for (int I = 0; I < 3000; ++I)
        flic::PutWord(Pairs, FrameTypeFrame);
    const TFliFileWalk W = Walk(Build({Raw(Pairs)}, 65535));
    EXPECT_EQ(W.Status, TFliFileStatus::Damaged);
    // One frame for each pair with a whole frame header from 4 bytes before it.
    EXPECT_EQ(W.FramesFound, (Pairs.size() - FliFrameHeaderSize) / 2 + 1);
    EXPECT_EQ(W.DamagedFrames(), W.FramesFound);
}

TEST(FliFileWalk, FramesAfterTheDeclaredOnesStopAtTheLastFrameNumber)
{
    flic::Bytes Empty;  // 70000 empty frames of 16 bytes
    for (int I = 0; I < 70000; ++I) {
        flic::PutDWord(Empty, 16);
        flic::PutDWord(Empty, FrameTypeFrame);
        flic::PutDWord(Empty, 0);
        flic::PutDWord(Empty, 0);
    }
    const TFliFileWalk W = Walk(Build({Raw(Empty)}, 0));
    EXPECT_EQ(W.Frames.size(), 65536u);
    EXPECT_EQ(W.BytesAfterLastFrame, (70000 - 65536) * 16);
}

// A stream that asks its walk to stop once it has been read Reads times,
// as the window does when the file is closed under a running walk.
class TStoppingStream final : public TStream {
public:
    TStoppingStream(const flic::Bytes& File, int Reads) : FFile(File), FReadsLeft(Reads) {}

    void ReadBuffer(void* Buffer, int64_t Count) override
    {
        if (--FReadsLeft == 0)
            Stop.request_stop();
        FFile.ReadBuffer(Buffer, Count);
    }
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override { return FFile.Seek(Offset, Origin); }
    int64_t Position() const override { return FFile.Position(); }
    int64_t Size() const override { return FFile.Size(); }

    std::stop_source Stop;

private:
    TMemoryStream FFile;
    int FReadsLeft;
};

TEST(FliFileWalk, AWalkToldToStopEndsAtTheNextFrame)
{
    // 2000 frames declared, and 2000 frames after the declared ones (as a
    // header declaring none has them); the walk reads 512 bytes at a time.
    const struct {
        const char* Name;
        flic::Bytes File;
        int Reads;
    } Cases[] = {
        {"before the first frame", Blacks(2000), 1},
        {"among the declared frames", Blacks(2000), 3},
        {"among the frames after them", Blacks(2000, 0), 3},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TStoppingStream Stream(Case.File, Case.Reads);
        const TFliFileWalk W = WalkFliFile(Stream, Stream.Stop.get_token());
        EXPECT_TRUE(W.Stopped);
        // At most the frames of the reads before the stop, and one more.
        EXPECT_LE(W.Frames.size(), size_t(Case.Reads * 512 / 22 + 1));
        for (size_t Index = 0; Index < W.Frames.size(); ++Index)
            EXPECT_EQ(W.Frames[Index].Number, Index + 1);
    }
    EXPECT_FALSE(Walk(Blacks(2000)).Stopped) << "a walk nobody stops reads to the end";
}

}  // namespace
