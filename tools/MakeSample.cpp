// Makes the sample animation and the benchmark animations:
//   tarvo_make_sample demo FILE          the demo of samples/demo.flc
//   tarvo_make_sample bench-flc FILE     640 x 480 FLC, 300 frames of moving shapes
//   tarvo_make_sample bench-hd FILE      1280 x 720 FLC, 150 frames of moving shapes
//   tarvo_make_sample bench-fli FILE     320 x 200 FLI, 2000 frames of moving shapes
//   tarvo_make_sample bench-long FILE    320 x 200 FLI, 8700 frames (about 100 MB)
//   tarvo_make_sample bench-seek FILE    640 x 480 FLC, 10000 frames of moving shapes (about 750 MB)
//   tarvo_make_sample bench-hicolour FILE 640 x 480 FLC of 16-bit pixels (5-5-5), 300 frames of moving shapes
//   tarvo_make_sample hicolour-555 FILE  37 x 23 FLC of 16-bit pixels (5-5-5), 16 frames through its chunk types
//   tarvo_make_sample hicolour-565 FILE  37 x 23 hi-colour FLC (magic 0xAF44) of depth 16 (5-6-5), likewise
//   tarvo_make_sample hicolour-15 FILE   33 x 20 hi-colour FLC (magic 0xAF44) of depth 15 (5-5-5), likewise
//   tarvo_make_sample seed-555 FILE      7 x 5 FLC of 16-bit pixels, 8 frames through its chunk types (fuzz seed)
//   tarvo_make_sample seed-565 FILE      7 x 5 hi-colour FLC (magic 0xAF44) of depth 16, likewise
//   tarvo_make_sample hostile-types FILE 6500 frames of 33 empty chunks, the types running through all 65,536 (1.4 MB)
//   tarvo_make_sample hostile-wide FILE  3 frames of 65,535 empty chunks of as many types (1.2 MB)
// The output depends on nothing but the program, so it can be made again
// byte for byte. For the benchmark animations it also prints the share of
// pixels that change from one frame to the next.

#include "HostileFiles.h"
#include "SampleScenes.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

struct TBenchKind {
    const char* Name;
    uint16_t Magic;
    uint16_t Width;
    uint16_t Height;
    int Frames;
};

constexpr TBenchKind BenchKinds[] = {
    {"bench-flc", 0xAF12, 640, 480, 300},
    {"bench-hd", 0xAF12, 1280, 720, 150},
    {"bench-fli", 0xAF11, 320, 200, 2000},
    {"bench-long", 0xAF11, 320, 200, 8700},
    {"bench-seek", 0xAF12, 640, 480, 10000},
};

// Animations of 16-bit pixels (SampleScenes.h).
struct THiColourKind {
    const char* Name;
    uint16_t Magic;
    uint16_t Depth;
    uint16_t Width;
    uint16_t Height;
    int Frames;
    bool EveryChunkType;
};

constexpr THiColourKind HiColourKinds[] = {
    {"bench-hicolour", 0xAF12, 16, 640, 480, 300, false},
    {"hicolour-555", 0xAF12, 16, 37, 23, 16, true},
    {"hicolour-565", 0xAF44, 16, 37, 23, 16, true},
    {"hicolour-15", 0xAF44, 15, 33, 20, 16, true},
    {"seed-555", 0xAF12, 16, 7, 5, 8, true},
    {"seed-565", 0xAF44, 16, 7, 5, 8, true},
};

// Files that ask much of --info: chunks of many types (HostileFiles.h).
struct THostileKind {
    const char* Name;
    int Frames;
    int ChunksPerFrame;
};

constexpr THostileKind HostileKinds[] = {
    {"hostile-types", 6500, 33},
    {"hostile-wide", 3, 65535},
};

int Usage()
{
    std::fprintf(stderr, "usage: tarvo_make_sample demo|bench-flc|bench-hd|bench-fli|bench-long|bench-seek|"
                         "bench-hicolour|hicolour-555|hicolour-565|hicolour-15|seed-555|seed-565|hostile-types|hostile-wide FILE\n");
    return 2;
}

void PrintChangedShares(std::vector<double> Shares)
{
    if (Shares.empty())
        return;
    std::sort(Shares.begin(), Shares.end());
    std::printf("pixels changed per frame: min %.1f %%, median %.1f %%, max %.1f %%\n", 100 * Shares.front(),
                100 * Shares[Shares.size() / 2], 100 * Shares.back());
}

}  // namespace

int main(int Argc, char** Argv)
{
    if (Argc != 3)
        return Usage();
    const std::string Kind = Argv[1];
    const std::string FileName = Argv[2];
    try {
        flic::Animation Animation;
        std::vector<double> Shares;
        const auto Bench = std::find_if(std::begin(BenchKinds), std::end(BenchKinds),
                                        [&Kind](const TBenchKind& Candidate) { return Kind == Candidate.Name; });
        const auto HiColour = std::find_if(std::begin(HiColourKinds), std::end(HiColourKinds),
                                           [&Kind](const THiColourKind& Candidate) { return Kind == Candidate.Name; });
        const auto Hostile = std::find_if(std::begin(HostileKinds), std::end(HostileKinds),
                                          [&Kind](const THostileKind& Candidate) { return Kind == Candidate.Name; });
        if (Kind == "demo")
            Animation = samples::Demo();
        else if (Bench != std::end(BenchKinds))
            Animation = samples::MovingShapes(Bench->Magic, Bench->Width, Bench->Height, Bench->Frames, &Shares);
        else if (HiColour != std::end(HiColourKinds))
            Animation = samples::HiColourShapes(HiColour->Magic, HiColour->Depth, HiColour->Width, HiColour->Height,
                                                HiColour->Frames, HiColour->EveryChunkType);
        else if (Hostile != std::end(HostileKinds))
            Animation = flic::ManyChunkTypes(Hostile->Frames, Hostile->ChunksPerFrame);
        else
            return Usage();
        const flic::Bytes File = flic::Build(Animation);
        flic::WriteFile(FileName, File);
        std::printf("%s: %u x %u, %zu frames, %zu bytes\n", FileName.c_str(), Animation.Width, Animation.Height,
                    Animation.Frames.size(), File.size());
        PrintChangedShares(std::move(Shares));
        return 0;
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "tarvo_make_sample: %s\n", Error.what());
        return 1;
    }
}
