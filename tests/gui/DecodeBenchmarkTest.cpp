// The headless benchmark on damaged files: what it tells on standard error,
// and its status 1 whenever damage was met.

#include "DecodeBenchmark.h"
#include "FindingText.h"
#include "FlicWriter.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Three 4 x 2 frames, frame k filled with k.
flic::Animation ThreeFrames()
{
    flic::Animation Result{0xAF12, 4, 2, 50, {}, {}};
    for (uint8_t FrameNo = 1; FrameNo <= 3; ++FrameNo) {
        flic::Frame Frame;
        Frame.Chunks.push_back(flic::Copy(flic::Bytes(8, FrameNo)));
        Result.Frames.push_back(Frame);
    }
    return Result;
}

struct TCase {
    const char* Name;
    flic::Animation File;
    int ExitCode;
    std::string Told;  // how standard error goes on after "tarvoplayer: FILE: "
};

void PrintTo(const TCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

TCase RestDamaged()
{
    flic::Animation File = ThreeFrames();
    File.Frames.back().Raw = flic::Bytes(40, 0x5A);
    File.FrameCount = 3;
    return {"RestDamaged", File, 1, "Frame 3 cannot be read: "};
}

// The file ends where frame 4 of 4 should start: said in words, with the byte.
TCase CutShort()
{
    flic::Animation File = ThreeFrames();
    File.FrameCount = 4;
    const std::string End = GroupedNumber(int64_t(flic::Build(File).size()));
    return {"CutShort", File, 1,
            "Frame 4 cannot be read: the file ends at offset " + End + ", where the frame should start.\n"};
}

TCase FrameDamaged()
{
    flic::Animation File = ThreeFrames();
    File.Frames[1].Chunks.front().Size = 2;
    return {"FrameDamaged", File, 1, "Chunk 1 of frame 2 at offset "};
}

class DecodeBenchmark : public testing::TestWithParam<TCase> {};

TEST_P(DecodeBenchmark, TellsTheDamagedFrameOnStandardError)
{
    const TScratchFolder Scratch;
    const std::string Name = Scratch.File("damaged.flc");
    flic::WriteFile(Name, flic::Build(GetParam().File));
    testing::internal::CaptureStderr();
    const int Result = RunDecodeBenchmark(Name, 2);
    const std::string Told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Result, GetParam().ExitCode);
    EXPECT_EQ(Told.rfind("tarvoplayer: " + Name + ": " + GetParam().Told, 0), 0u) << Told;
    EXPECT_EQ(Told.find('\n'), Told.size() - 1) << "told once: " << Told;
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodeBenchmark, testing::Values(RestDamaged(), CutShort(), FrameDamaged()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
