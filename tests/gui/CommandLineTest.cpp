// The program's command line.

#include "CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using TAction = TCommandLine::TAction;

// One command line with the result expected from it. Rows fill it by position, so a row that needs
// a late field spells out the ones before it: to pin Error, a row first writes Out, From, To and
// Loop as "", 0, 0, true. A new field therefore belongs at the end with a default; put in the
// middle, it would shift the values of the longer rows.
struct TCase {
    const char* Name;
    std::vector<std::string> Args;
    TAction Action;
    std::string File;
    std::string Dir;
    // It has no default, so each row states it; 1 is what the parser should leave when --repeat is
    // not given.
    int Repeat;
    std::string Out = "";
    // 0 stands for a bound that was not given. It cannot be mistaken for a typed one, since --from
    // 0 is itself an error. With --to=5 alone the expected pair is 0 and 5.
    int From = 0;
    int To = 0;
    // On unless --no-loop is given, so rows for other modes expect true as well.
    bool Loop = true;
    std::string Error = "";  // the message, where a case pins it
    bool Json = false;
    bool Pixels = false;
    bool FastDelays = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of TCase.
// Without it a failing row would be printed as a dump of the struct's bytes instead of its name.
void PrintTo(const TCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// A value-parameterized suite has one parameter type, which is why the window options, with their
// own row type, get a second fixture below.
class CommandLine : public testing::TestWithParam<TCase> {};

// Runs once for each row. A row that expects an error is checked for its message alone; a row that
// expects success has its remaining fields compared one by one.
TEST_P(CommandLine, IsReadAsIntended)
{
    const TCase& Case = GetParam();
    const TCommandLine Result = ParseCommandLine(Case.Args);
    // A mismatch here does not end the test, so for a row that expects success the field
    // comparisons below still run and show what else was read differently.
    EXPECT_EQ(Result.Action, Case.Action);
    if (Case.Action == TAction::Error) {
        EXPECT_FALSE(Result.Error.empty());
        // An empty Case.Error means that the wording is left open: some message must be there, but
        // it may be rephrased without touching the row.
        if (!Case.Error.empty()) {
            EXPECT_EQ(Result.Error, Case.Error);
        }
        // The other fields of an error row are only fillers. TwoFiles, for instance, has an empty
        // File although two names were typed, so comparing them would test something the row does
        // not claim.
        return;
    }
    EXPECT_EQ(Result.File, Case.File);
    EXPECT_EQ(Result.Dir, Case.Dir);
    EXPECT_EQ(Result.Repeat, Case.Repeat);
    EXPECT_EQ(Result.Out, Case.Out);
    // Both bounds are compared in each successful row, so a mode that takes no range must leave
    // them at 0.
    EXPECT_EQ(Result.From, Case.From);
    EXPECT_EQ(Result.To, Case.To);
    EXPECT_EQ(Result.Loop, Case.Loop);
    EXPECT_EQ(Result.Json, Case.Json);
    EXPECT_EQ(Result.Pixels, Case.Pixels);
    // Json, Pixels and FastDelays are compared even where a row leaves them out. An option that
    // leaked into another mode would thus fail rows that never mention it.
    EXPECT_EQ(Result.FastDelays, Case.FastDelays);
}

// The lambda at the end turns Name into the last part of the test's name, so names must be unique
// within the suite and made of letters, digits or underscores. Limits are tested on both sides:
// frame 65535 is accepted and 65536 refused. Numbers are tried both as "--to 9" and as "--to=5".
// An unknown long option is reported without its value, so --frobnicate=3 gives "unknown option
// --frobnicate", while -odd.fli is quoted whole.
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
                    TCase{"Info", {"--info", "clip.flc"}, TAction::Info, "clip.flc", "", 1},
                    // Names are kept as the bytes given, also two that differ only in bytes that are no UTF-8.
                    TCase{"NamesThatAreNoUtf8", {"--export", "a\xe9", "a\xe8"}, TAction::Export, "a\xe8", "", 1, "a\xe9"},
                    TCase{"InfoOptionsAnywhere", {"--info", "--json", "clip.flc", "--pixels"}, TAction::Info, "clip.flc", "", 1, "", 0, 0, true, "", true, true},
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
                    TCase{"InfoWithoutFile", {"--info", "--json"}, TAction::Error, "", "", 1},
                    TCase{"InfoWithTwoFiles", {"--info", "a", "b"}, TAction::Error, "", "", 1},
                    TCase{"InfoWithUnknownOption", {"--info", "a", "--repeat"}, TAction::Error, "", "", 1},

                    // The animation export.
                    TCase{"Export", {"--export", "out.gif", "clip.flc"}, TAction::Export, "clip.flc", "", 1, "out.gif"},
                    TCase{"ExportRange", {"--export", "frames", "clip.flc", "--from", "3", "--to", "9"}, TAction::Export, "clip.flc", "", 1, "frames", 3, 9},
                    TCase{"ExportOptionsFirst", {"--no-loop", "--to=5", "--export=a.gif", "clip.flc"}, TAction::Export, "clip.flc", "", 1, "a.gif", 0, 5, false},
                    TCase{"ExportLastFrame", {"--export", "a.gif", "c", "--from", "65535"}, TAction::Export, "c", "", 1, "a.gif", 65535},
                    TCase{"ExportWithoutOutAndFile", {"--export"}, TAction::Error, "", "", 1, "", 0, 0, true, "--export needs OUT and FILE"},
                    TCase{"ExportWithoutItsFile", {"--export", "a.gif"}, TAction::Error, "", "", 1, "", 0, 0, true, "--export needs OUT and FILE"},
                    TCase{"FromZero", {"--export", "a.gif", "c", "--from", "0"}, TAction::Error, "", "", 1},
                    TCase{"ToPastTheLargestFrame", {"--export", "a.gif", "c", "--to", "65536"}, TAction::Error, "", "", 1},
                    TCase{"FromNotANumber", {"--export", "a.gif", "c", "--from", "x"}, TAction::Error, "", "", 1},
                    TCase{"FromWithoutExport", {"--from", "2", "clip.flc"}, TAction::Error, "", "", 1},
                    TCase{"ExportFastDelays", {"--export", "a.gif", "c", "--fast-delays"}, TAction::Export, "c", "", 1, "a.gif", 0, 0, true, "", false, false, true},
                    TCase{"FastDelaysWithoutExport", {"c", "--fast-delays"}, TAction::Error, "", "", 1, "", 0, 0, true, "--fast-delays goes with --export"},
                    TCase{"NoLoopWithBenchmark", {"--benchmark", "clip.flc", "--no-loop"}, TAction::Error, "", "", 1, "", 0, 0, true, "--no-loop goes with --export"},
                    TCase{"RepeatWithoutBenchmark", {"clip.flc", "--repeat", "3"}, TAction::Error, "", "", 1},
                    TCase{"TwoModes", {"--export", "a.gif", "--benchmark", "c"}, TAction::Error, "", "", 1, "", 0, 0, true, "--export and --benchmark cannot be used together"},
                    TCase{"UnknownOptionAsTyped", {"-odd.fli"}, TAction::Error, "", "", 1, "", 0, 0, true, "unknown option -odd.fli"},
                    TCase{"UnknownLongOptionAsTyped", {"a.fli", "--frobnicate=3"}, TAction::Error, "", "", 1, "", 0, 0, true, "unknown option --frobnicate"},
                    TCase{"ExportFramesWithoutFile", {"--export-frames", "out"}, TAction::Error, "", "", 1, "", 0, 0, true, "--export-frames needs DIR and FILE"},
                    TCase{"RepeatMissing", {"--benchmark", "a", "--repeat"}, TAction::Error, "", "", 1, "", 0, 0, true, "--benchmark takes FILE and an optional --repeat N (N > 0)"},
                    TCase{"SeekWithRepeat", {"--benchmark", "a", "--seek", "--repeat", "2"}, TAction::Error, "", "", 1},
                    TCase{"SeedWithoutSeek", {"--benchmark", "a", "--seed", "5"}, TAction::Error, "", "", 1},
                    TCase{"SeedNotANumber", {"--benchmark", "a", "--seek", "--seed", "-5"}, TAction::Error, "", "", 1},
                    TCase{"IndexWithoutSize", {"--benchmark", "a", "--seek", "--index-mb"}, TAction::Error, "", "", 1}),
    [](const testing::TestParamInfo<TCase>& Info) { return std::string(Info.param.Name); });

// The options of the window, in any order around FILE.
struct TViewCase {
    // Also becomes the last part of the test's name, under the same rules as in TCase.
    const char* Name;
    std::vector<std::string> Args;
    // When this is Error, the fields after it are fillers and are not compared.
    TAction Action;
    std::string File;
    // 1 is the value expected without --zoom. The rows accept 3 and 8 and refuse 0 and 9.
    int Zoom;
    bool Aspect, FullScreen;
    // The only field with a default, so just the row that passes --paused successfully has to
    // state it.
    bool Paused = false;
};

// An overload of its own is needed, because the one for TCase does not apply to this type.
void PrintTo(const TViewCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CommandLineView : public testing::TestWithParam<TViewCase> {};

// Follows the same plan as the test above, but checks only the fields that the window's options
// set.
TEST_P(CommandLineView, IsReadAsIntended)
{
    const TViewCase& Case = GetParam();
    const TCommandLine Result = ParseCommandLine(Case.Args);
    // Stops the test on a wrong action and prints the parser's message, which for a row refused by
    // mistake tells why. The fields of a refused command line would add nothing.
    ASSERT_EQ(Result.Action, Case.Action) << Result.Error;
    if (Case.Action == TAction::Error) {
        EXPECT_FALSE(Result.Error.empty());
        return;
    }
    EXPECT_EQ(Result.File, Case.File);
    EXPECT_EQ(Result.Zoom, Case.Zoom);
    EXPECT_EQ(Result.Aspect, Case.Aspect);
    EXPECT_EQ(Result.FullScreen, Case.FullScreen);
    EXPECT_EQ(Result.Paused, Case.Paused);
}

// Everything after "--" is a file name, even when it looks like an option: in BeforeSeparator,
// --aspect is still read as an option and --zoom becomes the file. Window options combined with
// --info or --export-frames are errors rather than being ignored. The prefix Cases may repeat the
// one above because the fixture's name keeps the tests apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineView,
    testing::Values(TViewCase{"Defaults", {"clip.flc"}, TAction::Play, "clip.flc", 1, false, false},
                    TViewCase{"All", {"--zoom", "3", "--aspect", "--fullscreen", "clip.flc"}, TAction::Play,
                              "clip.flc", 3, true, true},
                    TViewCase{"AfterFile", {"clip.flc", "--zoom", "8"}, TAction::Play, "clip.flc", 8, false, false},
                    TViewCase{"WithoutFile", {"--fullscreen"}, TAction::Play, "", 1, false, true},
                    TViewCase{"Paused", {"--paused", "clip.flc"}, TAction::Play, "clip.flc", 1, false, false, true},
                    TViewCase{"PausedForInfoNot", {"--info", "a", "--paused"}, TAction::Error, "", 1, false, false},
                    TViewCase{"BeforeSeparator", {"--aspect", "--", "--zoom"}, TAction::Play, "--zoom", 1, true, false},
                    TViewCase{"ZoomTooLarge", {"--zoom", "9", "a"}, TAction::Error, "", 1, false, false},
                    TViewCase{"ZoomZero", {"--zoom", "0"}, TAction::Error, "", 1, false, false},
                    TViewCase{"ZoomWithoutNumber", {"a", "--zoom"}, TAction::Error, "", 1, false, false},
                    TViewCase{"ZoomNotANumber", {"--zoom", "x2"}, TAction::Error, "", 1, false, false},
                    TViewCase{"TwoFilesAroundAnOption", {"a", "--aspect", "b"}, TAction::Error, "", 1, false, false},
                    TViewCase{"ForExportNot", {"--export-frames", "out", "a", "--zoom", "2"}, TAction::Error, "", 1,
                              false, false}),
    [](const testing::TestParamInfo<TViewCase>& Info) { return std::string(Info.param.Name); });

// Looks only for the option's text, so the help may be reworded or rearranged freely as long as
// these spellings stay in it.
TEST(CommandLineHelp, ListsTheOptionsOfTheWindow)
{
    const std::string Usage = UsageText();
    for (const char* Option : {"--zoom N", "--aspect", "--fullscreen", "--paused"})
        EXPECT_NE(Usage.find(Option), std::string::npos) << Option;
}

// Seed and IndexMiB are optional values, so that "not given" can be told from a given 0.
TEST(CommandLineSeek, TakesASeedAndTheIndexBudgetInAnyOrder)
{
    const TCommandLine Plain = ParseCommandLine({"--benchmark", "clip.flc", "--seek"});
    EXPECT_EQ(Plain.Action, TAction::Benchmark);
    EXPECT_TRUE(Plain.Seek);
    EXPECT_EQ(Plain.Seed, std::nullopt);
    EXPECT_EQ(Plain.IndexMiB, std::nullopt);

    // A budget of 0 is valid and must arrive as 0, not as an empty optional. Here it also stands
    // before --seek, so the parser may not insist on having seen --seek first.
    const TCommandLine Full = ParseCommandLine({"--benchmark", "clip.flc", "--index-mb", "0", "--seek", "--seed", "42"});
    EXPECT_EQ(Full.Action, TAction::Benchmark);
    EXPECT_EQ(Full.File, "clip.flc");
    EXPECT_TRUE(Full.Seek);
    EXPECT_EQ(Full.Seed, 42u);
    EXPECT_EQ(Full.IndexMiB, 0u);
}

}  // namespace

namespace {

// Goes through a command line with nearly all options, then one with hardly any to check the
// defaults, then a list of mistakes.
TEST(CommandLineEncode, TakesOutInputsAndItsOptions)
{
    const TCommandLine Full = ParseCommandLine({"--encode", "out.fli", "a.png", "b.png", "--fps", "15", "--palette",
                                                "game.pal", "--no-ring", "--from", "2", "--to", "3", "--round-palette"});
    ASSERT_EQ(Full.Action, TAction::Encode) << Full.Error;
    EXPECT_EQ(Full.Encode.Out, "out.fli");
    EXPECT_EQ(Full.Encode.Inputs, (std::vector<std::string>{"a.png", "b.png"}));
    // --fps is stored as a frame time in whole milliseconds: 1000 / 15 is 66.67, which rounds to
    // 67. Cutting off the fraction would give 66 and fail here.
    EXPECT_EQ(Full.Encode.Milliseconds, 67);
    EXPECT_EQ(Full.Encode.Palette, "game.pal");
    EXPECT_FALSE(Full.Encode.RingFrame);
    EXPECT_EQ(Full.Encode.From, 2);
    EXPECT_EQ(Full.Encode.To, 3);
    EXPECT_TRUE(Full.Encode.RoundPalette);

    // --speed fills the same field as --fps but is taken as it stands. 0 is allowed here, whereas
    // --fps 0, which has no frame time, is among the mistakes below.
    const TCommandLine Plain = ParseCommandLine({"--encode", "out.flc", "in.gif", "--speed", "0"});
    ASSERT_EQ(Plain.Action, TAction::Encode) << Plain.Error;
    EXPECT_EQ(Plain.Encode.Milliseconds, 0);
    EXPECT_TRUE(Plain.Encode.RingFrame);
    EXPECT_TRUE(Plain.Encode.Palette.empty());

    // Each entry breaks one rule: no input, both ways of giving the speed, a number out of range,
    // or an option that belongs to another mode.
    for (const std::vector<std::string>& Wrong :
         {std::vector<std::string>{"--encode", "out.flc"}, {"--encode", "o.flc", "a", "--speed", "5", "--fps", "5"},
          {"--encode", "o.flc", "a", "--speed", "32768"}, {"--encode", "o.flc", "a", "--fps", "0"},
          {"--encode", "o.flc", "a", "--from", "0"}, {"a.flc", "--no-ring"}, {"--export", "o.gif", "a", "--palette", "p"},
          {"--encode", "o.flc", "a", "--no-loop"}}) {
        const TCommandLine Result = ParseCommandLine(Wrong);
        // These entries have no names, so the last argument is printed to help find the one that
        // failed.
        EXPECT_EQ(Result.Action, TAction::Error) << Wrong.back();
    }
}

}  // namespace
