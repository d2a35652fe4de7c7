// Cost of one pixel access per format: WritePixel over every pixel of a
// picture, and ReadNext along each of its rows, both called through the
// routine pointers as a surface calls them.

#include "PixelRoutines.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int32_t Width = 256;
constexpr int32_t Height = 256;
// Widened before multiplying, so the product is computed in 64 bits.
constexpr int64_t PixelsPerPass = int64_t{Width} * Height;

struct TFormat {
    const char* Name;
    uint8_t Depth;
    uint8_t Layout16;
};

constexpr TFormat Formats[] = {
    {"1bit", 1, 0},       {"4bit", 4, 0},       {"8bit", 8, 0},
    {"16bit_L0", 16, 0},  {"16bit_L1", 16, 1},  {"16bit_L2", 16, 2},
    {"16bit_L3", 16, 3},  {"24bit", 24, 0},     {"32bit", 32, 0},
};

// A picture's pixel memory, rows padded to 4 bytes as a surface has them.
struct TPicture {
    std::vector<uint8_t> Bytes;
    // Bits points into Bytes, so a copied TPicture would still refer to the original's memory.
    TPixelMemory Memory;

    explicit TPicture(uint8_t Depth)
    {
        // Rounds the row's bits up to whole 32-bit units: at depth 24, 256 * 24 = 6144 bits make
        // 192 units, or 768 bytes.
        Memory.Stride = (Width * Depth + 31) / 32 * 4;
        Bytes.assign(static_cast<std::size_t>(Memory.Stride) * Height, 0x5A);
        // Taken after assign, which allocates the buffer.
        Memory.Bits = Bytes.data();
    }

    uint8_t* Row(int32_t Y) { return Memory.Bits + static_cast<std::ptrdiff_t>(Y) * Memory.Stride; }
};

void ReportPixels(benchmark::State& State)
{
    const double Pixels = static_cast<double>(State.iterations()) * PixelsPerPass;
    State.SetItemsProcessed(static_cast<int64_t>(Pixels));
    // A rate inverted is time divided by pixels, so the counter shows the time for one pixel.
    State.counters["time/pixel"] = benchmark::Counter(Pixels, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void WritePixel(benchmark::State& State, TFormat Format)
{
    TPicture Picture(Format.Depth);
    TWritePixelRoutine Write = PixelRoutinesFor(Format.Depth, Format.Layout16)->WritePixel;
    benchmark::DoNotOptimize(Write);  // keep the call indirect
    uint32_t Value = 0;
    for (auto _ : State) {
        // Value runs on from pass to pass, so the pixels written keep changing; the mask keeps the
        // low four bits of each byte.
        for (int32_t Y = 0; Y < Height; ++Y)
            for (int32_t X = 0; X < Width; ++X)
                Write(Picture.Memory, X, Y, Value++ & 0x0F0F0F0F);
        benchmark::ClobberMemory();
    }
    ReportPixels(State);
}

void ReadNext(benchmark::State& State, TFormat Format)
{
    TPicture Picture(Format.Depth);
    TReadNextRoutine Read = PixelRoutinesFor(Format.Depth, Format.Layout16)->ReadNext;
    benchmark::DoNotOptimize(Read);
    for (auto _ : State) {
        uint32_t Sum = 0;
        for (int32_t Y = 0; Y < Height; ++Y) {
            // Read gets no coordinates and goes by the cursor in Memory, so both fields are set
            // anew for every row.
            Picture.Memory.Cursor = Picture.Row(Y);
            Picture.Memory.CursorIndex = 0;
            for (int32_t X = 0; X < Width; ++X)
                Sum += Read(Picture.Memory);
        }
        // Using the sum keeps the compiler from dropping the reads; its wrapping round does no
        // harm.
        benchmark::DoNotOptimize(Sum);
    }
    ReportPixels(State);
}

}  // namespace

int main(int argc, char** argv)
{
    // Registration has to come before the run, which only covers benchmarks already known to the
    // library.
    for (const TFormat& Format : Formats) {
        benchmark::RegisterBenchmark((std::string("WritePixel/") + Format.Name).c_str(), WritePixel, Format);
        benchmark::RegisterBenchmark((std::string("ReadNext/") + Format.Name).c_str(), ReadNext, Format);
    }
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the options it knows, so whatever remains is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
