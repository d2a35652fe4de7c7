// The random-access benchmark: what it prints, with the seek index and
// without, and what it tells when there is nothing to go to.

#include "FlicWriter.h"
#include "SeekBenchmark.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// Frames 8 x 4 FLC frames, frame k filled with k.
std::string WriteFrames(const TScratchFolder& Scratch, int Frames)
{
    // With Frames at 0 the loop below adds nothing, which gives the test of an empty file its
    // input.
    flic::Animation Animation{0xAF12, 8, 4, 50, {}, {}};
    for (int FrameNo = 1; FrameNo <= Frames; ++FrameNo) {
        flic::Frame Frame;
        // Only the first frame carries a palette: a FLIC palette stays in force until a later
        // frame changes it.
        if (FrameNo == 1)
            Frame.Chunks.push_back(flic::FullPalette256(flic::Bytes(768, 7)));
        // 32 bytes are the 8 x 4 pixels, one byte each. The cast wraps past 255, so frame 256
        // would be filled with 0.
        Frame.Chunks.push_back(flic::Copy(flic::Bytes(32, uint8_t(FrameNo))));
        Animation.Frames.push_back(Frame);
    }
    const std::string Name = Scratch.File("frames.flc");
    flic::WriteFile(Name, flic::Build(Animation));
    return Name;
}

struct TRun {
    int ExitCode;
    std::string Out;
    std::string Err;
};

// Runs the benchmark in this process with both output streams captured. An empty Seed leaves the
// choice of seed to the benchmark, and an empty IndexMiB leaves the index at its default size.
TRun Benchmark(const std::string& FileName, std::optional<uint32_t> Seed, std::optional<uint32_t> IndexMiB)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The 50 is the number of seeks, which the tests find again as "seeks=50".
    const int ExitCode = RunSeekBenchmark(FileName, Seed, IndexMiB, 50);
    // Both captures have to be ended before the next run, since GoogleTest allows one capture per
    // stream at a time.
    std::string Out = testing::internal::GetCapturedStdout();
    return {ExitCode, std::move(Out), testing::internal::GetCapturedStderr()};
}

TEST(SeekBenchmark, PrintsTheSeedTheSeeksAndTheIndex)
{
    const TScratchFolder Scratch;
    const std::string Name = WriteFrames(Scratch, 100);
    const std::string Number = "[0-9]+\\.[0-9]+";
    const TRun Indexed = Benchmark(Name, 42, std::nullopt);
    EXPECT_EQ(Indexed.ExitCode, 0) << Indexed.Err;
    // regex_match must cover the whole output, so an extra or missing line fails as well. Times
    // and sizes vary from run to run and match any decimal number; the counts are fixed: 100
    // frames give 99 steps back.
    EXPECT_TRUE(std::regex_match(
        Indexed.Out, std::regex("seed=42\nseeks=50 seconds=" + Number + " per_seek_ms=" + Number + "\n" +
                                "median_ms=" + Number + " p99_ms=" + Number + " worst_ms=" + Number +
                                " cpu_median_ms=" + Number + " cpu_p99_ms=" + Number + " cpu_worst_ms=" + Number + "\nsteps_back=99 step_back_median_ms=" + Number +
                                " step_back_worst_ms=" + Number + " step_back_cpu_median_ms=" + Number +
                                "\npass_seconds=" + Number +
                                " snapshots=3 index_mib=" + Number + " peak_rss_mib=" + Number + "\n")))
        << Indexed.Out;

    // An index of 0 MiB means no snapshots, and the seeks must still succeed.
    const TRun Plain = Benchmark(Name, 42, 0);
    EXPECT_EQ(Plain.ExitCode, 0);
    EXPECT_NE(Plain.Out.find(" snapshots=0 index_mib=0.0 "), std::string::npos) << Plain.Out;
    // A seed not given is chosen, and printed.
    EXPECT_TRUE(std::regex_search(Benchmark(Name, std::nullopt, std::nullopt).Out, std::regex("^seed=[0-9]+\n")));
}

TEST(SeekBenchmark, TellsWhenThereIsNothingToGoTo)
{
    const TScratchFolder Scratch;
    const TRun Missing = Benchmark(Scratch.File("missing.flc"), 1, std::nullopt);
    EXPECT_EQ(Missing.ExitCode, 1);
    // Not even the seed line may come out when the file can't be opened.
    EXPECT_EQ(Missing.Out, "");
    EXPECT_EQ(Missing.Err, "tarvoplayer: " + Scratch.File("missing.flc") + ": No such file or directory\n");

    const TRun Empty = Benchmark(WriteFrames(Scratch, 0), 1, std::nullopt);
    EXPECT_EQ(Empty.ExitCode, 1);
    EXPECT_NE(Empty.Err.find("no frames"), std::string::npos) << Empty.Err;
}

TEST(SeekBenchmark, ADamagedFileEndsWithStatus1)
{
    const TScratchFolder Scratch;
    flic::Animation Animation{0xAF12, 8, 4, 50, {}, {}};
    for (int FrameNo = 1; FrameNo <= 20; ++FrameNo) {
        flic::Frame Frame;
        Frame.Chunks.push_back(flic::Copy(flic::Bytes(32, uint8_t(FrameNo))));
        Animation.Frames.push_back(Frame);
    }
    // A chunk's size includes its own 6-byte header, so 2 is impossible.
    Animation.Frames[4].Chunks.front().Size = 2;  // frame 5's only chunk
    const std::string Name = Scratch.File("damaged.flc");
    flic::WriteFile(Name, flic::Build(Animation));
    const TRun Damaged = Benchmark(Name, 1, std::nullopt);
    EXPECT_EQ(Damaged.ExitCode, 1);
    // rfind from position 0 tests only the start of the text, leaving the offset's value open.
    EXPECT_EQ(Damaged.Err.rfind("tarvoplayer: " + Name + ": Chunk 1 of frame 5 at offset ", 0), 0u) << Damaged.Err;
    // The seeks are still reported, so only the status and the error text tell of the damage.
    EXPECT_NE(Damaged.Out.find("seeks=50 "), std::string::npos) << Damaged.Out;
}

}  // namespace
