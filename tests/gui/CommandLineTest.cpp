// The program's command line.

#include "CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using TAction = TCommandLine::TAction;

struct TCase {
    std::vector<std::string> Args;
    TAction Action;
    std::string File;
    std::string Dir;
    int Repeat;
};

void PrintTo(const TCase& Case, std::ostream* Out)
{
    *Out << "tarvoplayer";
    for (const std::string& Arg : Case.Args)
        *Out << ' ' << Arg;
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
    testing::Values(TCase{{}, TAction::Play, "", "", 1},
                    TCase{{"clip.flc"}, TAction::Play, "clip.flc", "", 1},
                    TCase{{"--", "-odd.fli"}, TAction::Play, "-odd.fli", "", 1},
                    TCase{{"-"}, TAction::Play, "-", "", 1},
                    TCase{{"--help"}, TAction::Help, "", "", 1},
                    TCase{{"-h"}, TAction::Help, "", "", 1},
                    TCase{{"--version"}, TAction::Version, "", "", 1},
                    TCase{{"--export-frames", "out", "clip.flc"}, TAction::ExportFrames, "clip.flc", "out", 1},
                    TCase{{"--benchmark", "clip.flc"}, TAction::Benchmark, "clip.flc", "", 1},
                    TCase{{"--benchmark", "clip.flc", "--repeat", "12"}, TAction::Benchmark, "clip.flc", "", 12},
                    // Mistakes.
                    TCase{{"a.fli", "b.fli"}, TAction::Error, "", "", 1},
                    TCase{{"--frobnicate"}, TAction::Error, "", "", 1},
                    TCase{{"--version", "x"}, TAction::Error, "", "", 1},
                    TCase{{"--export-frames", "out"}, TAction::Error, "", "", 1},
                    TCase{{"--export-frames", "out", "a", "b"}, TAction::Error, "", "", 1},
                    TCase{{"--benchmark"}, TAction::Error, "", "", 1},
                    TCase{{"--benchmark", "a", "--repeat", "0"}, TAction::Error, "", "", 1},
                    TCase{{"--benchmark", "a", "--repeat", "x"}, TAction::Error, "", "", 1},
                    TCase{{"--", "a", "b"}, TAction::Error, "", "", 1}));

}  // namespace
