// One export of an animation file, frame by frame: the range it writes,
// cancelling, and the frames of a damaged file.

#include "AnimationExport.h"
#include "Exceptions.h"
#include "FileOutput.h"
#include "FlicWriter.h"
#include "GifReader.h"
#include "GifSink.h"
#include "PlayerHarness.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace {

using namespace playertest;

// Frame k of the animation fills its page with index k (IndexColor(k) on
// the screen).
std::string WriteAnimation(const TScratchFolder& Scratch, int Frames)
{
    const flic::Animation Animation = SolidFrames(Frames, 40, FlcMagic, 9, 5);
    const std::string Name = Scratch.File("anim.flc");
    flic::WriteFile(Name, flic::Build(Animation));
    return Name;
}

// The export owns the sink and the sink owns the output. From and To count from 1 and are both
// included; 0 and 0 stand for the whole animation.
std::unique_ptr<TAnimationExport> GifExport(const std::string& File, const std::string& Out, uint16_t From = 0,
                                            uint16_t To = 0)
{
    return std::make_unique<TAnimationExport>(File, From, To,
                                              std::make_unique<TGifSink>(std::make_unique<TFileOutput>(Out), true));
}

void RunToTheEnd(TAnimationExport& Export)
{
    // Step also returns false after a failure or a cancel, so the callers must look at Complete,
    // Kept or Error to learn how the export ended.
    while (Export.Step()) {
    }
}

// The frame number each screen of the GIF shows (all its pixels one colour).
std::vector<int> FramesShown(const TGifPicture& Gif)
{
    // -1 stays for a screen that is not filled with one palette colour, so a mixed picture cannot
    // pass for a frame.
    std::vector<int> Result(Gif.Screens.size(), -1);
    for (size_t I = 0; I < Result.size(); ++I)
        for (int K = 0; K < 256; ++K)
            if (Gif.Screens[I] == std::vector<uint32_t>(Gif.Screens[I].size(), IndexColor(uint8_t(K))))
                Result[I] = K;
    return Result;
}

TEST(AnimationExport, WritesTheFramesOfItsRange)
{
    TScratchFolder Scratch;
    const std::string File = WriteAnimation(Scratch, 6);
    const std::string Out = Scratch.File("part.gif");
    const auto Export = GifExport(File, Out, 2, 4);
    EXPECT_EQ(Export->Total(), 3u);
    RunToTheEnd(*Export);
    EXPECT_TRUE(Export->Complete());
    EXPECT_EQ(Export->Written(), 3u);
    EXPECT_EQ(FramesShown(ReadGif(Out)), (std::vector<int>{2, 3, 4}));

    // Written over the first result, so the old file must be replaced and not added to.
    const auto All = GifExport(File, Out);
    RunToTheEnd(*All);
    EXPECT_EQ(FramesShown(ReadGif(Out)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// The export reads each frame once, in order: a seek index would only copy
// pages that no seek uses.
TEST(AnimationExport, TakesNoSnapshotOfTheFramesItWrites)
{
    TScratchFolder Scratch;
    const std::string File = WriteAnimation(Scratch, 100);
    // The counter belongs to the class and earlier exports or players may have raised it, so the
    // test compares before and after instead of expecting 0.
    const uint64_t Before = TFliSeekIndex::SnapshotsTaken();
    const auto Export = GifExport(File, Scratch.File("all.gif"));
    RunToTheEnd(*Export);
    EXPECT_EQ(Export->Written(), 100u);
    EXPECT_EQ(TFliSeekIndex::SnapshotsTaken(), Before);
}

TEST(AnimationExport, ARangeBeyondTheAnimationIsRefusedBeforeAnyOutput)
{
    TScratchFolder Scratch;
    const std::string File = WriteAnimation(Scratch, 6);
    // Sink and output are built as arguments before the export sees the range; the check below
    // therefore also shows that building them creates no file yet.
    EXPECT_THROW(GifExport(File, Scratch.File("x.gif"), 0, 7), Exception);
    EXPECT_FALSE(std::filesystem::exists(Scratch.File("x.gif")));
}

// Cancelled, or dropped unfinished: the file of that name stays as it was.
TEST(AnimationExport, AnExportNotFinishedLeavesWhatWasThere)
{
    for (const bool Cancelled : {true, false}) {
        SCOPED_TRACE(Cancelled ? "cancelled" : "dropped");
        TScratchFolder Scratch;
        const std::string File = WriteAnimation(Scratch, 6);
        const std::string Out = Scratch.File("kept.gif");
        // The temporary stream closes at the end of the statement, so the three bytes are written
        // out before the export starts.
        std::ofstream(Out) << "old";
        {
            // Lives in a block of its own: in the dropped case its destructor must do the tidying
            // before the folder is looked at.
            const auto Export = GifExport(File, Out);
            ASSERT_TRUE(Export->Step());
            ASSERT_TRUE(Export->Step());
            if (Cancelled) {
                Export->Cancel();
                EXPECT_TRUE(Export->Ended());
                EXPECT_FALSE(Export->Kept());
                // A further Step after cancelling reports the end instead of going on.
                EXPECT_FALSE(Export->Step());
            }
        }
        // A leftover partial file under another name would show up in this list.
        EXPECT_EQ(FolderEntries(Scratch.Path()), (std::vector<std::string>{"anim.flc", "kept.gif"}));
        EXPECT_EQ(std::filesystem::file_size(Out), 3u);
    }
}

// What the output says of itself: in a frame, or when it is completed.
struct TOutputLog {
    // The flags live outside the output because the sink takes ownership of it.
    bool Committed = false;
    bool Discarded = false;
};

// A disk that is full after Writes writes (the GIF writer stores each
// frame in one); Commit fails when CommitFails.
class TFullOutput final : public TByteOutput {
public:
    TFullOutput(int Writes, bool CommitFails, TOutputLog& Log) : FWrites(Writes), FCommitFails(CommitFails), FLog(Log)
    {
    }
    void Open() override {}
    void Write(const uint8_t* /*Data*/, size_t /*Size*/) override
    {
        // Tests before it counts down: with 2, two writes pass and the third throws.
        if (FWrites-- == 0)
            throw EOutputError("Cannot write", "full.gif", "No space left on device");
    }
    void Commit() override
    {
        if (FCommitFails)
            throw EOutputError("Cannot write", "full.gif", "Input/output error");
        FLog.Committed = true;
    }
    void Discard() noexcept override { FLog.Discarded = true; }

private:
    int FWrites;
    bool FCommitFails;
    TOutputLog& FLog;
};

TEST(AnimationExport, AnOutputThatFailsIsDroppedAndTheErrorSaysWhy)
{
    struct TCase {
        const char* Name;
        int Writes;
        bool CommitFails;
        uint32_t Written;
        const char* Error;
    };
    // In the first case the step for frame 4 fails, so frames 1 to 3 count as written although the
    // output is dropped. In the second all 6 are written and just Commit fails.
    const TCase Cases[] = {
        {"the disk fills on the third write (frame 4: with one coder, the image of each frame is written with the next)", 2, false, 3, "Cannot write full.gif: No space left on device"},
        {"the completed file cannot be put in place", 100, true, 6, "Cannot write full.gif: Input/output error"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TScratchFolder Scratch;
        // Must be declared before Export, which can reach it through the output until it is
        // destroyed.
        TOutputLog Log;
        // The 1 at the end asks for one coder, which fixes the frame at which the third write
        // falls.
        TAnimationExport Export(WriteAnimation(Scratch, 6), 0, 0,
                                std::make_unique<TGifSink>(std::make_unique<TFullOutput>(Case.Writes, Case.CommitFails, Log),
                                                           true, TGifDelays::TRule::Honoured, 1));
        RunToTheEnd(Export);
        EXPECT_EQ(Export.Written(), Case.Written);
        EXPECT_EQ(Export.Error(), Case.Error);
        EXPECT_FALSE(Export.Kept());
        EXPECT_FALSE(Export.Complete());
        EXPECT_TRUE(Log.Discarded);
        EXPECT_FALSE(Log.Committed);
    }
}

TEST(AnimationExport, ADamagedFileKeepsTheFramesThatCouldBeShownAndSaysWhereItStopped)
{
    struct TCase {
        const char* Name;
        std::function<void(flic::Animation&)> Damage;
        TFliFindingKind EndedBy;
    };
    const TCase Cases[] = {
        {"cut short after frame 3", [](flic::Animation& A) { A.Frames.resize(3); }, TFliFindingKind::FileEnds},
        {"frame 4 no frame, and none after it",
         [](flic::Animation& A) {
             A.Frames.resize(4);
             A.Frames[3].FrameType = 0x1234;
         },
         TFliFindingKind::NoFrameHeader},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TScratchFolder Scratch;
        flic::Animation Animation = SolidFrames(5, 40, FlcMagic, 9, 5);
        // Set before the damage so that the header still announces five frames when fewer are
        // stored.
        Animation.FrameCount = 5;
        Case.Damage(Animation);
        flic::WriteFile(Scratch.File("anim.flc"), flic::Build(Animation));
        const std::string Out = Scratch.File("damaged.gif");
        const auto Export = GifExport(Scratch.File("anim.flc"), Out);
        RunToTheEnd(*Export);
        EXPECT_FALSE(Export->Complete());
        // A damaged input still gives a kept file, with Complete false; a failing output gives
        // none.
        EXPECT_TRUE(Export->Kept());
        EXPECT_EQ(Export->Written(), 3u);
        EXPECT_EQ(Export->EndedBy().Kind, Case.EndedBy);
        EXPECT_EQ(Export->EndedBy().Frame, 4u);
        // Both cases stop where frame 4 should begin: after the 128-byte file header and three
        // intact frames, 979 bytes together.
        EXPECT_EQ(Export->EndedBy().Offset, 1107);
        EXPECT_FALSE(Export->Error().empty());
        EXPECT_EQ(FramesShown(ReadGif(Out)), (std::vector<int>{1, 2, 3}));
    }
}

TEST(AnimationExport, NoFrameShownLeavesWhatWasThere)
{
    TScratchFolder Scratch;
    const std::string File = Scratch.File("empty.flc");
    flic::Animation Animation = SolidFrames(1, 40);
    // The header announces three frames and none follows, so the file is the 128-byte header
    // alone.
    Animation.FrameCount = 3;
    Animation.Frames.clear();
    flic::WriteFile(File, flic::Build(Animation));
    const std::string Out = Scratch.File("kept.gif");
    std::ofstream(Out) << "old";
    const auto Export = GifExport(File, Out);
    RunToTheEnd(*Export);
    EXPECT_EQ(Export->Written(), 0u);
    EXPECT_EQ(Export->EndedBy().Kind, TFliFindingKind::FileEnds);
    EXPECT_EQ(Export->EndedBy().Frame, 1u);
    EXPECT_EQ(Export->EndedBy().Offset, 128);
    // With no frame written there is no result to keep, and the old file stays in place.
    EXPECT_FALSE(Export->Kept());
    EXPECT_EQ(FolderEntries(Scratch.Path()), (std::vector<std::string>{"empty.flc", "kept.gif"}));
    EXPECT_EQ(std::filesystem::file_size(Out), 3u);
}

TEST(AnimationExport, AMissingFileIsRefused)
{
    TScratchFolder Scratch;
    // Caught by hand, not with EXPECT_THROW, because the message is checked too.
    try {
        GifExport(Scratch.File("none.flc"), Scratch.File("x.gif"));
        ADD_FAILURE() << "no error";
    } catch (const Exception& Error) {
        EXPECT_EQ(Error.Message(), "Cannot open file " + Scratch.File("none.flc"));
    }
    EXPECT_FALSE(std::filesystem::exists(Scratch.File("x.gif")));
}

}  // namespace
