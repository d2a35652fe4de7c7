// Decoding speed on the generator's benchmark animations (moving shapes over
// a texture, a quarter to a third of the pixels changing per frame): a
// 640 x 480 and a 1280 x 720 FLC (BYTE_RUN, then DELTA_FLC), a 320 x 200
// FLI (BYTE_RUN, then DELTA_FLI), and for DecodeTransfer a 640 x 480 FLC of
// 16-bit pixels. Items per second are frames per second.
//
// Chunks: the decoders alone over every chunk of every frame; PlainChunks
// the same with the vector path switched off, as on a processor without it.
// DecodeTransfer: the component playing the file from memory as fast as it
// can, as `tarvoplayer --benchmark` does: each iteration is one timer tick
// that moves a decoded frame into the surface and reads the next; the
// control has no area, so nothing is painted.
// MemcpyPage: one page-sized memcpy, the floor for a transfer of the whole
// page, from a page in cache and from pages spread over more memory than
// the caches near the core hold.
// Player: the component reading the file from memory and showing each
// frame with GotoFrame (read, decode, move into the surface, paint).

#include "FliChunkDecoders.h"
#include "FliFileLayout.h"
#include "FliPlayerTimer.h"
#include "FliVectorPackets.h"
#include "SampleScenes.h"
#include "TestDoubles.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

struct TChunkRef {
    uint16_t Type;
    const uint8_t* Data;
    size_t Size;
};

enum TWhich { Flc640x480, Flc1280x720, Fli320x200, HiColour640x480 };

const flic::Bytes& File(int Which)
{
    static const flic::Bytes Flc = flic::Build(samples::MovingShapes(FlcMagic, 640, 480, 60));
    static const flic::Bytes Hd = flic::Build(samples::MovingShapes(FlcMagic, 1280, 720, 30));
    static const flic::Bytes Fli = flic::Build(samples::MovingShapes(FliMagic, 320, 200, 60));
    static const flic::Bytes HiColour = flic::Build(samples::HiColourShapes(FlcMagic, 16, 640, 480, 60, false));
    return Which == Flc640x480 ? Flc : Which == Flc1280x720 ? Hd : Which == Fli320x200 ? Fli : HiColour;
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

void PlainChunks(benchmark::State& State, int Which)
{
    const bool Was = FliVectorPackets::SetEnabled(false);
    Chunks(State, Which);
    FliVectorPackets::SetEnabled(Was);
}

void Player(benchmark::State& State, int Which)
{
    TScopedMemoryFiles Files;
    Files.Add("bench", File(Which));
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
}

// Each iteration one timer tick that shows a frame, in a control the size
// of the picture at Zoom; Zoom 0: the control has no area, nothing is painted.
void TickShowing(benchmark::State& State, int Which, int32_t Zoom)
{
    TScopedMemoryFiles Files;
    Files.Add("bench", File(Which));
    TFliPlayerTimer Fli;
    Fli.SetFileName("bench");
    Fli.SpeedOverride = -1;  // every tick shows a frame
    Fli.SetZoom(Zoom);
    Fli.Play();
    const TPictureScale Picture = Fli.DisplayScale();
    Fli.SetBounds(Zoom > 0 ? Picture.Width : 0, Zoom > 0 ? Picture.Height : 0);
    int64_t Shown = 0;
    Fli.OnFliNextFrame = [&Shown](TFliPlayerTimer&, uint16_t) { ++Shown; };
    for (auto _ : State)
        Fli.Timer().Tick();
    if (Shown != int64_t(State.iterations()))
        State.SkipWithError("not every tick showed a frame");
    State.SetItemsProcessed(Shown);
}

void DecodeTransfer(benchmark::State& State, int Which)
{
    TickShowing(State, Which, 0);
}

// A frame shown on the screen under the control, at a zoom: decode,
// transfer, and the paint of what changed, the picture Zoom times its size.
void Shown(benchmark::State& State, int Which, int32_t Zoom)
{
    TickShowing(State, Which, Zoom);
}

// Arguments: width, height, and how many pages to cycle through (1: the
// page stays in cache; many: each copy reads and writes cold memory).
void MemcpyPage(benchmark::State& State)
{
    const size_t Bytes = size_t(State.range(0)) * size_t(State.range(1));
    const size_t Pages = size_t(State.range(2));
    std::vector<std::vector<uint8_t>> From(Pages, std::vector<uint8_t>(Bytes, 1));
    std::vector<std::vector<uint8_t>> To(Pages, std::vector<uint8_t>(Bytes, 0));
    size_t Next = 0;
    for (auto _ : State) {
        std::memcpy(To[Next].data(), From[Next].data(), Bytes);
        benchmark::DoNotOptimize(To[Next].data());
        benchmark::ClobberMemory();
        Next = Next + 1 == Pages ? 0 : Next + 1;
    }
    State.SetItemsProcessed(State.iterations());
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Bytes));
}

BENCHMARK_CAPTURE(Chunks, Flc640x480, Flc640x480)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chunks, Flc1280x720, Flc1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chunks, Fli320x200, Fli320x200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainChunks, Flc640x480, Flc640x480)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainChunks, Flc1280x720, Flc1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainChunks, Fli320x200, Fli320x200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeTransfer, Flc640x480, Flc640x480)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DecodeTransfer, Flc1280x720, Flc1280x720)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DecodeTransfer, Fli320x200, Fli320x200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DecodeTransfer, HiColour640x480, HiColour640x480)->Unit(benchmark::kMicrosecond);
// 96 pages of 640 x 480 and 32 of 1280 x 720 (twice, source and
// destination) are far more than the caches next to the core; a 640 x 480
// page of 16-bit pixels is as large as a 1280 x 480 one of 8-bit pixels.
BENCHMARK(MemcpyPage)
    ->ArgNames({"w", "h", "pages"})
    ->Args({640, 480, 1})
    ->Args({640, 480, 96})
    ->Args({1280, 720, 1})
    ->Args({1280, 720, 32})
    ->Args({1280, 480, 1})
    ->Args({1280, 480, 48})
    ->Args({320, 200, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Shown, Fli320x200At1, Fli320x200, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Shown, Fli320x200At4, Fli320x200, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Player, Flc640x480, Flc640x480)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Player, Fli320x200, Fli320x200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
