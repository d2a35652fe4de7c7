// Decoding speed on the generator's benchmark animations: a 640 x 480 FLC
// (BYTE_RUN, then DELTA_FLC) and a 320 x 200 FLI (BYTE_RUN, then
// DELTA_FLI), about a quarter of the pixels changing per frame. Items per
// second are frames per second.
//
// Chunks: the decoders alone over every chunk of every frame.
// Player: the component reading the file from memory and showing each
// frame with GotoFrame (read, decode, move into the surface, paint).

#include "FileSystem.h"
#include "FliChunkDecoders.h"
#include "FliFileLayout.h"
#include "FliPlayerTimer.h"
#include "SampleScenes.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct TChunkRef {
    uint16_t Type;
    const uint8_t* Data;
    size_t Size;
};

const flic::Bytes& File(int Which)
{
    static const flic::Bytes Flc = flic::Build(samples::MovingShapes(FlcMagic, 640, 480, 60));
    static const flic::Bytes Fli = flic::Build(samples::MovingShapes(FliMagic, 320, 200, 60));
    return Which == 0 ? Flc : Fli;
}

// The chunks of every frame in file order; the writer's files are sound.
std::vector<std::vector<TChunkRef>> Frames(const flic::Bytes& Bytes)
{
    std::vector<std::vector<TChunkRef>> Result;
    size_t At = FliHeaderSize;
    for (unsigned Frame = 0; Frame < ReadWordLE(&Bytes[6]); ++Frame) {
        const size_t FrameSize = ReadDWordLE(&Bytes[At]);
        const unsigned Chunks = ReadWordLE(&Bytes[At + 6]);
        size_t ChunkAt = At + FliFrameHeaderSize;
        Result.emplace_back();
        for (unsigned Chunk = 0; Chunk < Chunks; ++Chunk) {
            const size_t ChunkSize = ReadDWordLE(&Bytes[ChunkAt]);
            Result.back().push_back({ReadWordLE(&Bytes[ChunkAt + 4]), &Bytes[ChunkAt + FliChunkHeaderSize],
                                     ChunkSize - FliChunkHeaderSize});
            ChunkAt += ChunkSize;
        }
        At += FrameSize;
    }
    return Result;
}

void DecodeChunk(const TChunkRef& Chunk, TPageView Page, PALETTEENTRY (&Palette)[256])
{
    const TChunkReader Data(Chunk.Data, Chunk.Size);
    switch (Chunk.Type) {
        case COLOR_256: FliDecoders::ColorPackets(Data, Palette, 0); break;
        case COLOR_64: FliDecoders::ColorPackets(Data, Palette, 2); break;
        case BYTE_RUN: FliDecoders::ByteRun(Data, Page); break;
        case DELTA_FLI: FliDecoders::DeltaFli(Data, Page); break;
        case DELTA_FLC: FliDecoders::DeltaFlc(Data, Page); break;
        default: break;
    }
}

void Chunks(benchmark::State& State, int Which)
{
    const flic::Bytes& Bytes = File(Which);
    const auto All = Frames(Bytes);
    const uint16_t Width = ReadWordLE(&Bytes[8]);
    const uint16_t Height = ReadWordLE(&Bytes[10]);
    std::vector<uint8_t> Page(size_t(Width) * Height);
    PALETTEENTRY Palette[256] = {};
    for (auto _ : State) {
        for (const auto& Frame : All)
            for (const TChunkRef& Chunk : Frame)
                DecodeChunk(Chunk, TPageView(Page.data(), Width, Height), Palette);
        benchmark::DoNotOptimize(Page.data());
    }
    State.SetItemsProcessed(int64_t(State.iterations()) * int64_t(All.size()));
}

void Player(benchmark::State& State, int Which)
{
    TMemoryFileSystem Files;
    Files.Add("bench", File(Which));
    const TFileSystem* Previous = SetFileSystem(&Files);
    TFliPlayerTimer Fli;
    Fli.SetFileName("bench");
    Fli.Play();
    Fli.Pause();
    const uint16_t Count = Fli.Header().Frames;
    for (auto _ : State)
        for (uint16_t FrameNo = 1; FrameNo <= Count; ++FrameNo)
            Fli.GotoFrame(FrameNo);
    State.SetItemsProcessed(int64_t(State.iterations()) * Count);
    Fli.Stop();
    SetFileSystem(Previous);
}

BENCHMARK_CAPTURE(Chunks, Flc640x480, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chunks, Fli320x200, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Player, Flc640x480, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Player, Fli320x200, 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
