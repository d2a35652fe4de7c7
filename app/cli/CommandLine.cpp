#include "CommandLine.h"

#include "FliPlayerTimer.h"

#include <cstdlib>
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

TCommandLine ParseBenchmark(const std::vector<std::string>& Args)
{
    TCommandLine Result;
    Result.Action = TAction::Benchmark;
    if (Args.size() < 2)
        return Fail("--benchmark needs FILE");
    Result.File = Args[1];
    if (Args.size() == 2)
        return Result;
    if (Args.size() != 4 || Args[2] != "--repeat" || PositiveNumber(Args[3]) == 0)
        return Fail("--benchmark takes FILE and an optional --repeat N (N > 0)");
    Result.Repeat = PositiveNumber(Args[3]);
    return Result;
}

// FILE, or "-- FILE" for a name that begins with "-", with the options of
// the window before or after it.
TCommandLine ParsePlay(const std::vector<std::string>& Args)
{
    TCommandLine Result;
    size_t Files = 0;
    for (size_t At = 0; At < Args.size(); ++At) {
        const std::string& Arg = Args[At];
        if (Arg == "--zoom") {
            const int Zoom = At + 1 < Args.size() ? PositiveNumber(Args[++At]) : 0;
            if (Zoom < 1 || Zoom > TFliPlayerTimer::MaxZoom)
                return Fail("--zoom takes a whole number from 1 to " + std::to_string(TFliPlayerTimer::MaxZoom));
            Result.Zoom = Zoom;
        } else if (Arg == "--aspect") {
            Result.Aspect = true;
        } else if (Arg == "--fullscreen") {
            Result.FullScreen = true;
        } else if (Arg == "--") {
            Files += Args.size() - At - 1;
            if (At + 1 < Args.size())
                Result.File = Args.back();
            break;
        } else if (IsOption(Arg)) {
            return Fail("unknown option " + Arg);
        } else {
            ++Files;
            Result.File = Arg;
        }
    }
    if (Files > 1)
        return Fail("only one FILE can be opened");
    return Result;
}

// --info FILE with --json and --pixels in any order after it.
TCommandLine ParseInfo(const std::vector<std::string>& Args)
{
    TCommandLine Result;
    Result.Action = TAction::Info;
    for (size_t Index = 1; Index < Args.size(); ++Index) {
        const std::string& Arg = Args[Index];
        if (Arg == "--json")
            Result.Json = true;
        else if (Arg == "--pixels")
            Result.Pixels = true;
        else if (Result.File.empty() && !IsOption(Arg))
            Result.File = Arg;
        else
            return Fail("--info takes FILE and the options --json and --pixels");
    }
    if (Result.File.empty())
        return Fail("--info needs FILE");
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
    } else if (First == "--info") {
        return ParseInfo(Args);
    } else {
        return ParsePlay(Args);
    }
    if (Args.size() > 1)
        return Fail(First + " takes no arguments");
    return Result;
}

std::string UsageText()
{
    return "Usage: tarvoplayer [--zoom N] [--aspect] [--fullscreen] [FILE]\n"
           "       tarvoplayer --export-frames DIR FILE\n"
           "       tarvoplayer --benchmark FILE [--repeat N]\n"
           "       tarvoplayer --info FILE [--json] [--pixels]\n"
           "       tarvoplayer --version | --help\n"
           "\n"
           "Plays the FLI or FLC animation FILE in a window.\n"
           "\n"
           "  --zoom N                  show each pixel as an N x N block (1 to 8)\n"
           "  --aspect                  show the pixels as tall as the animation was made for\n"
           "                            (320 x 200 on a 4:3 screen: 320 x 240)\n"
           "  --fullscreen              start in full screen (F11 or Escape leaves it)\n"
           "  --export-frames DIR FILE  write every frame of FILE as DIR/frame-00001.png, ...\n"
           "                            and exit; needs no display\n"
           "  --benchmark FILE          decode every frame of FILE N times (default 1) as fast\n"
           "                            as possible and print the frame rate\n"
           "  --info FILE               describe what FILE holds: header, frames, damage; exit\n"
           "                            status 0 sound, 1 damaged, 2 unreadable; needs no display\n"
           "    --json                  as one JSON document\n"
           "    --pixels                also decode every frame to count the pixels it changes\n"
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
