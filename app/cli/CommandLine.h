#pragma once
// The program's command line:
//   tarvoplayer [FILE]
//   tarvoplayer --export-frames DIR FILE
//   tarvoplayer --benchmark FILE [--repeat N]
//   tarvoplayer --benchmark FILE --seek [--seed S] [--index-mb MB]
//   tarvoplayer --version | --help
// and whether there is a display to open the window on.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TCommandLine {
    enum class TAction { Play, ExportFrames, Benchmark, Version, Help, Error };
    TAction Action = TAction::Play;
    std::string File;   // the animation; "" to start without one
    std::string Dir;    // --export-frames
    int Repeat = 1;     // --benchmark
    // --benchmark --seek: random access; the seed of its frames (chosen at
    // random when not given) and the seek index's budget in MiB.
    bool Seek = false;
    std::optional<uint32_t> Seed;
    std::optional<uint32_t> IndexMiB;
    std::string Error;  // what is wrong with the command line
};

// Args are the arguments after the program's name.
TCommandLine ParseCommandLine(const std::vector<std::string>& Args);

std::string UsageText();

// Whether the environment names a display (or a Qt platform that needs none).
bool HaveDisplay();
