#pragma once
// The program's command line:
//   tarvoplayer [--zoom N] [--aspect] [--fullscreen] [--paused] [--no-settings] [FILE]
//   tarvoplayer --export OUT FILE [--from N] [--to M] [--no-loop] [--fast-delays]
//   tarvoplayer --export-frames DIR FILE
//   tarvoplayer --encode OUT INPUT... [--speed MS | --fps N] [--palette FILE] [--no-ring]
//               [--from N] [--to M] [--round-palette]
//   tarvoplayer --benchmark FILE [--repeat N]
//   tarvoplayer --benchmark FILE --seek [--seed S] [--index-mb MB]
//   tarvoplayer --info FILE [--json] [--pixels | --headers-only]
//   tarvoplayer --thumbnail FILE OUT SIZE
//   tarvoplayer --version | --help
// and whether there is a display to open the window on.

#include "FlicEncode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TCommandLine {
    enum class TAction { Play, Export, ExportFrames, Encode, Benchmark, Info, Thumbnail, Version, Help, Error };
    TAction Action = TAction::Play;
    std::string File;   // the animation; "" to start without one
    std::string Dir;    // --export-frames
    std::string Out;    // --export: a .gif file, or else a folder of PNG frames; --thumbnail: the PNG file
    uint16_t From = 0;  // --export --from; 0 for the first frame
    uint16_t To = 0;    // --export --to; 0 for the last frame
    bool Loop = true;   // --export: false with --no-loop
    bool FastDelays = false;  // --export --fast-delays: GIF delays below 2 hundredths kept
    int Repeat = 1;     // --benchmark
    // How the window shows the animation (Play).
    int Zoom = 1;             // --zoom N, 1 to 8
    bool ZoomSet = false;     // --zoom was given: it wins over the zoom remembered
    bool Aspect = false;      // --aspect: true pixel aspect
    bool FullScreen = false;  // --fullscreen
    bool Paused = false;      // --paused: FILE opens stopped on frame 1 instead of playing
    bool NoSettings = false;  // --no-settings: start from the defaults, remember nothing
    int Size = 0;             // --thumbnail: the square the picture fits
    bool Json = false;    // --info: one JSON document instead of text
    bool Pixels = false;  // --info: decode to count changed pixels
    bool HeadersOnly = false;  // --info: read the headers, not the frames' data
    // --benchmark --seek: random access; the seed of its frames (chosen at
    // random when not given) and the seek index's budget in MiB.
    bool Seek = false;
    std::optional<uint32_t> Seed;
    std::optional<uint32_t> IndexMiB;
    TEncodeRequest Encode;  // --encode
    std::string Error;  // what is wrong with the command line
};

// Args are the arguments after the program's name.
TCommandLine ParseCommandLine(const std::vector<std::string>& Args);

std::string UsageText();

// Whether the environment names a display (or a Qt platform that needs none).
bool HaveDisplay();
