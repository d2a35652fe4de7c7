// The command-line modes with nobody to ask (the exports and the benchmark)
// refuse a file they cannot use, and say why in the same words in each:
// "tarvoplayer: FILE: reason". Each hostile file is made by the test.

#include "DecodeBenchmark.h"
#include "FlicWriter.h"
#include "FrameExport.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

// What a call writes on one of the standard streams.
std::string Captured(FILE* Stream, const std::function<void()>& Call)
{
    const TScratchFolder Folder;
    const std::string Name = Folder.File("captured");
    std::fflush(Stream);
    const int Saved = ::dup(::fileno(Stream));
    FILE* File = std::fopen(Name.c_str(), "w");
    ::dup2(::fileno(File), ::fileno(Stream));
    Call();
    std::fflush(Stream);
    ::dup2(Saved, ::fileno(Stream));
    ::close(Saved);
    std::fclose(File);
    std::ifstream In(Name);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// Writes the file a case names into Folder and returns its name.
using TMake = std::string (*)(const TScratchFolder& Folder);

struct TRefusedCase {
    const char* Name;
    TMake Make;
    const char* Reason;
};

void PrintTo(const TRefusedCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

std::string Write(const TScratchFolder& Folder, const std::string& Name, const flic::Bytes& Data)
{
    flic::WriteFile(Folder.File(Name), Data);
    return Folder.File(Name);
}

// One empty frame of a FLC of the given size: 144 bytes.
flic::Bytes EmptyFrame(uint16_t Width, uint16_t Height)
{
    return flic::Build(flic::Animation{0xAF12, Width, Height, 50, {}, {flic::Frame{}}});
}

const TRefusedCase RefusedCases[] = {
    {"Text",
     [](const TScratchFolder& Folder) {
         const std::string Text = "This is a text file, not an animation.\n";
         return Write(Folder, "notes.flc", flic::Bytes(Text.begin(), Text.end()));
     },
     "Not an FLI or FLC file"},
    {"RandomBytesWithAHugeSize",
     [](const TScratchFolder& Folder) {
         flic::Bytes Data(4096);
         for (size_t I = 0; I < Data.size(); ++I)
             Data[I] = uint8_t(I * 151 + 7);
         return Write(Folder, "noise.fli", Data);
     },
     "Not an FLI or FLC file"},
    {"ShorterThanAHeader", [](const TScratchFolder& Folder) { return Write(Folder, "short.flc", flic::Bytes(100, 0)); },
     "Not an FLI or FLC file"},
    {"Missing", [](const TScratchFolder& Folder) { return Folder.File("none.flc"); }, "No such file or directory"},
    {"Folder",
     [](const TScratchFolder& Folder) {
         std::filesystem::create_directory(Folder.File("folder.flc"));
         return Folder.File("folder.flc");
     },
     "Is a directory"},
    {"HugePicture", [](const TScratchFolder& Folder) { return Write(Folder, "huge.flc", EmptyFrame(65535, 16383)); },
     "Picture too large: 65535 x 16383 pixels (at most 16384 x 16384)"},
    // Nothing to show: no pixel is made up for it.
    {"NoRows", [](const TScratchFolder& Folder) { return Write(Folder, "flat.flc", EmptyFrame(64, 0)); },
     "Picture empty: 64 x 0 pixels (at least 1 x 1)"},
    {"NoColumns", [](const TScratchFolder& Folder) { return Write(Folder, "thin.flc", EmptyFrame(0, 48)); },
     "Picture empty: 0 x 48 pixels (at least 1 x 1)"},
    // Pixels of a depth nobody here reads: refused, not shown as noise.
    {"HiColourDepth24",
     [](const TScratchFolder& Folder) {
         return Write(Folder, "deep.flc", flic::Build(flic::Animation{0xAF44, 4, 2, 50, {}, {flic::Frame{}}, 24}));
     },
     "FLC of 24-bit pixels (magic 0xAF44): this program shows 8-bit pixels and 16-bit pixels in 5-5-5 or 5-6-5 only"},
    {"FlcDepth1",
     [](const TScratchFolder& Folder) {
         return Write(Folder, "mono.flc", flic::Build(flic::Animation{0xAF12, 4, 2, 50, {}, {flic::Frame{}}, 1}));
     },
     "FLC of 1-bit pixels (magic 0xAF12): this program shows 8-bit pixels and 16-bit pixels in 5-5-5 or 5-6-5 only"},
};

class HeadlessRefusal : public testing::TestWithParam<TRefusedCase> {};

TEST_P(HeadlessRefusal, EveryModeRefusesTheFileSayingWhyAndMakesNothing)
{
    const TScratchFolder Folder;
    const std::string File = GetParam().Make(Folder);
    const std::string Expected = "tarvoplayer: " + File + ": " + GetParam().Reason + "\n";
    const std::string Out = Folder.File("out");

    int Status = 0;
    const std::string Printed = Captured(stdout, [&] {
        EXPECT_EQ(Captured(stderr, [&] { Status = ExportFrames(Out, File); }), Expected) << "--export-frames";
        EXPECT_EQ(Status, 1);
        EXPECT_EQ(Captured(stderr, [&] { Status = ExportAnimation(Out + ".gif", File, 0, 0, true); }), Expected)
            << "--export";
        EXPECT_EQ(Status, 1);
        EXPECT_EQ(Captured(stderr, [&] { Status = RunDecodeBenchmark(File, 1); }), Expected) << "--benchmark";
        EXPECT_EQ(Status, 1);
    });
    EXPECT_EQ(Printed, "");
    EXPECT_FALSE(std::filesystem::exists(Out));
    EXPECT_FALSE(std::filesystem::exists(Out + ".gif"));
}

INSTANTIATE_TEST_SUITE_P(Files, HeadlessRefusal, testing::ValuesIn(RefusedCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(HeadlessExport, CountsOneFrameInTheSingular)
{
    const TScratchFolder Folder;
    const std::string File = Write(Folder, "one.flc", EmptyFrame(4, 2));
    const std::string Out = Folder.File("out");
    EXPECT_EQ(Captured(stdout, [&] { EXPECT_EQ(ExportFrames(Out, File), 0); }),
              "Exported 1 frame of " + File + " to " + Out + "\n");
}

// Names are bytes from the command line to the system: one that is no
// UTF-8 is read, and written to, as it is.
TEST(HeadlessExport, NamesThatAreNoUtf8AreUsedAsTheyAre)
{
    const TScratchFolder Folder;
    const std::string File = Write(Folder, "lat\xe9.flc", EmptyFrame(4, 2));
    const std::string Dir = Folder.File("fr\xe9mes"), Gif = Folder.File("lat\xe9.gif");
    Captured(stdout, [&] {
        EXPECT_EQ(ExportFrames(Dir, File), 0);
        EXPECT_EQ(ExportAnimation(Gif, File, 0, 0, true), 0);
        EXPECT_EQ(RunDecodeBenchmark(File, 1), 0);
    });
    EXPECT_TRUE(std::filesystem::is_regular_file(Dir + "/frame-00001.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(Gif));
}

// A folder that cannot be made is named, with the system's reason.
TEST(HeadlessExport, AFolderThatCannotBeMadeIsNamedWithItsReason)
{
    const TScratchFolder Folder;
    const std::string File = Write(Folder, "one.flc", EmptyFrame(4, 2));
    const std::string Out = Write(Folder, "taken", {1});
    EXPECT_EQ(Captured(stderr, [&] { EXPECT_EQ(ExportFrames(Out, File), 1); }),
              "tarvoplayer: " + File + ": Cannot create folder " + Out + ": Not a directory\n");
}

}  // namespace
