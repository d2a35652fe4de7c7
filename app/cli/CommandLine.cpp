#include "CommandLine.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

using TAction = TCommandLine::TAction;

TCommandLine Fail(std::string Error)
{
    TCommandLine Result;
    Result.Action = TAction::Error;
    Result.Error = std::move(Error);
    return Result;
}

bool IsOption(std::string_view Arg)
{
    return Arg.size() > 1 && Arg.front() == '-';
}

// A whole positive number, or 0 when Text is none.
int PositiveNumber(const std::string& Text)
{
    if (Text.empty() || Text.size() > 9 || Text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::atoi(Text.c_str());
}

// A whole number of up to nine digits, or nothing when Text is none.
std::optional<uint32_t> WholeNumber(const std::string& Text)
{
    if (Text.empty() || Text.size() > 9 || Text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return uint32_t(std::atoi(Text.c_str()));
}

// The options after --benchmark FILE; false for one it does not take.
bool ReadBenchmarkOptions(const std::vector<std::string>& Options, TCommandLine& Result)
{
    bool Repeated = false;
    for (size_t Index = 0; Index < Options.size(); ++Index) {
        const std::string& Option = Options[Index];
        if (Option == "--seek") {
            Result.Seek = true;
            continue;
        }
        const std::string Value = Index + 1 < Options.size() ? Options[++Index] : std::string();
        if (Option == "--repeat" && PositiveNumber(Value) > 0) {
            Result.Repeat = PositiveNumber(Value);
            Repeated = true;
        } else if (Option == "--seed" && WholeNumber(Value)) {
            Result.Seed = WholeNumber(Value);
        } else if (Option == "--index-mb" && WholeNumber(Value)) {
            Result.IndexMiB = WholeNumber(Value);
        } else {
            return false;
        }
    }
    // The repeat belongs to the decoding benchmark, seed and index to seeking.
    return Result.Seek ? !Repeated : !Result.Seed && !Result.IndexMiB;
}

TCommandLine ParseBenchmark(const std::vector<std::string>& Args)
{
    TCommandLine Result;
    Result.Action = TAction::Benchmark;
    if (Args.size() < 2)
        return Fail("--benchmark needs FILE");
    Result.File = Args[1];
    if (!ReadBenchmarkOptions(std::vector<std::string>(Args.begin() + 2, Args.end()), Result))
        return Fail("--benchmark takes FILE and an optional --repeat N (N > 0), "
                    "or FILE --seek [--seed S] [--index-mb MB]");
    return Result;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& Args)
{
    TCommandLine Result;
    if (Args.empty())
        return Result;
    const std::string& First = Args.front();
    if (First == "--help" || First == "-h") {
        Result.Action = TAction::Help;
    } else if (First == "--version") {
        Result.Action = TAction::Version;
    } else if (First == "--export-frames") {
        if (Args.size() != 3)
            return Fail("--export-frames needs DIR and FILE");
        Result.Action = TAction::ExportFrames;
        Result.Dir = Args[1];
        Result.File = Args[2];
        return Result;
    } else if (First == "--benchmark") {
        return ParseBenchmark(Args);
    } else {
        // FILE, or "-- FILE" for a name that begins with "-".
        const bool Separated = First == "--";
        const size_t Files = Args.size() - (Separated ? 1 : 0);
        if (Files > 1)
            return Fail("only one FILE can be opened");
        if (!Separated && IsOption(First))
            return Fail("unknown option " + First);
        Result.File = Files == 1 ? Args.back() : std::string();
        return Result;
    }
    if (Args.size() > 1)
        return Fail(First + " takes no arguments");
    return Result;
}

std::string UsageText()
{
    return "Usage: tarvoplayer [FILE]\n"
           "       tarvoplayer --export-frames DIR FILE\n"
           "       tarvoplayer --benchmark FILE [--repeat N]\n"
           "       tarvoplayer --benchmark FILE --seek [--seed S] [--index-mb MB]\n"
           "       tarvoplayer --version | --help\n"
           "\n"
           "Plays the FLI or FLC animation FILE in a window.\n"
           "\n"
           "  --export-frames DIR FILE  write every frame of FILE as DIR/frame-00001.png, ...\n"
           "                            and exit; needs no display\n"
           "  --benchmark FILE          decode every frame of FILE N times (default 1) as fast\n"
           "                            as possible and print the frame rate\n"
           "  --benchmark FILE --seek    after one pass through FILE, go to 1000 frames chosen at\n"
           "                            random (from seed S) and print the time per seek; MB is\n"
           "                            the seek index's memory (default 64, 0 for none)\n"
           "  --version                 print the version and exit\n"
           "  --help                    print this text and exit\n";
}

bool HaveDisplay()
{
    for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* Value = std::getenv(Name);
        if (Value && *Value)
            return true;
    }
    return false;
}
