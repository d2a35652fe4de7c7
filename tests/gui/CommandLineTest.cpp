// The program's command line.

#include "CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using TAction = TCommandLine::TAction;

struct TCase {
    const char* Name;
    std::vector<std::string> Args;
    TAction Action;
    std::string File;
    std::string Dir;
    int Repeat;
};

void PrintTo(const TCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CommandLine : public testing::TestWithParam<TCase> {};

TEST_P(CommandLine, IsReadAsIntended)
{
    const TCase& Case = GetParam();
    const TCommandLine Result = ParseCommandLine(Case.Args);
    EXPECT_EQ(Result.Action, Case.Action);
    if (Case.Action == TAction::Error) {
        EXPECT_FALSE(Result.Error.empty());
        return;
    }
    EXPECT_EQ(Result.File, Case.File);
    EXPECT_EQ(Result.Dir, Case.Dir);
    EXPECT_EQ(Result.Repeat, Case.Repeat);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    testing::Values(TCase{"NoArguments", {}, TAction::Play, "", "", 1},
                    TCase{"File", {"clip.flc"}, TAction::Play, "clip.flc", "", 1},
                    TCase{"FileAfterSeparator", {"--", "-odd.fli"}, TAction::Play, "-odd.fli", "", 1},
                    TCase{"Dash", {"-"}, TAction::Play, "-", "", 1},
                    TCase{"Help", {"--help"}, TAction::Help, "", "", 1},
                    TCase{"ShortHelp", {"-h"}, TAction::Help, "", "", 1},
                    TCase{"Version", {"--version"}, TAction::Version, "", "", 1},
                    TCase{"ExportFrames", {"--export-frames", "out", "clip.flc"}, TAction::ExportFrames, "clip.flc", "out", 1},
                    TCase{"Benchmark", {"--benchmark", "clip.flc"}, TAction::Benchmark, "clip.flc", "", 1},
                    TCase{"BenchmarkRepeated", {"--benchmark", "clip.flc", "--repeat", "12"}, TAction::Benchmark, "clip.flc", "", 12},
                    // Mistakes.
                    TCase{"TwoFiles", {"a.fli", "b.fli"}, TAction::Error, "", "", 1},
                    TCase{"UnknownOption", {"--frobnicate"}, TAction::Error, "", "", 1},
                    TCase{"VersionWithArgument", {"--version", "x"}, TAction::Error, "", "", 1},
                    TCase{"ExportWithoutFile", {"--export-frames", "out"}, TAction::Error, "", "", 1},
                    TCase{"ExportWithExtraArgument", {"--export-frames", "out", "a", "b"}, TAction::Error, "", "", 1},
                    TCase{"BenchmarkWithoutFile", {"--benchmark"}, TAction::Error, "", "", 1},
                    TCase{"RepeatZero", {"--benchmark", "a", "--repeat", "0"}, TAction::Error, "", "", 1},
                    TCase{"RepeatNotANumber", {"--benchmark", "a", "--repeat", "x"}, TAction::Error, "", "", 1},
                    TCase{"TwoFilesAfterSeparator", {"--", "a", "b"}, TAction::Error, "", "", 1},
                    TCase{"SeekWithRepeat", {"--benchmark", "a", "--seek", "--repeat", "2"}, TAction::Error, "", "", 1},
                    TCase{"SeedWithoutSeek", {"--benchmark", "a", "--seed", "5"}, TAction::Error, "", "", 1},
                    TCase{"SeedNotANumber", {"--benchmark", "a", "--seek", "--seed", "-5"}, TAction::Error, "", "", 1},
                    TCase{"IndexWithoutSize", {"--benchmark", "a", "--seek", "--index-mb"}, TAction::Error, "", "", 1}),
    [](const testing::TestParamInfo<TCase>& Info) { return std::string(Info.param.Name); });

TEST(CommandLineSeek, TakesASeedAndTheIndexBudgetInAnyOrder)
{
    const TCommandLine Plain = ParseCommandLine({"--benchmark", "clip.flc", "--seek"});
    EXPECT_EQ(Plain.Action, TAction::Benchmark);
    EXPECT_TRUE(Plain.Seek);
    EXPECT_EQ(Plain.Seed, std::nullopt);
    EXPECT_EQ(Plain.IndexMiB, std::nullopt);

    const TCommandLine Full = ParseCommandLine({"--benchmark", "clip.flc", "--index-mb", "0", "--seek", "--seed", "42"});
    EXPECT_EQ(Full.Action, TAction::Benchmark);
    EXPECT_EQ(Full.File, "clip.flc");
    EXPECT_TRUE(Full.Seek);
    EXPECT_EQ(Full.Seed, 42u);
    EXPECT_EQ(Full.IndexMiB, 0u);
}

}  // namespace
