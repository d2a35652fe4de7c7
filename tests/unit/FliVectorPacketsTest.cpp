// The vector path of DELTA_FLI and DELTA_FLC against the plain loops: random
// chunks, whole and cut short at every kind of place, decoded both ways from
// the same page must give the same page and note the same finding, and the
// changed rows each way records must cover every byte it changed (the
// transfer copies nothing else).

#include "FliChunkDecoders.h"
#include "FliChangedRows.h"
#include "FliVectorPackets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using TDecoder = void (*)(TChunkReader, TPageView);

// The same numbers from every standard library (splitmix64).
class TRandom {
public:
    explicit TRandom(uint64_t Seed) : FState(Seed) {}
    uint32_t Next()
    {
        uint64_t Z = (FState += 0x9E3779B97F4A7C15u);
        Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9u;
        Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBu;
        return uint32_t((Z ^ (Z >> 31)) >> 32);
    }
    uint32_t Below(uint32_t Bound) { return uint32_t((uint64_t(Next()) * Bound) >> 32); }
    bool Chance(uint32_t Percent) { return Below(100) < Percent; }

private:
    uint64_t FState;
};

// The vector path on or off while it lives; the state before comes back.
class TVectorPathScope {
public:
    explicit TVectorPathScope(bool On) : FWas(FliVectorPackets::SetEnabled(On)) {}
    ~TVectorPathScope() { FliVectorPackets::SetEnabled(FWas); }
    TVectorPathScope(const TVectorPathScope&) = delete;
    TVectorPathScope& operator=(const TVectorPathScope&) = delete;

private:
    bool FWas;
};

// --- Random chunks ------------------------------------------------------------

// A packet's element count: the vector path's block edges often, else any.
unsigned Elements(TRandom& Random, unsigned Max)
{
    static constexpr unsigned Edges[] = {0, 1, 2, 3, 7, 8, 15, 16, 17, 31, 32, 33, 63, 64, 65, 126, 127};
    return Random.Chance(50) ? Edges[Random.Below(std::size(Edges))] : Random.Below(Max + 1);
}

// Count packets of Unit-byte elements for a row Width bytes long. Most lie
// in the row; some are aimed at its end so that they may cross it; in a
// wrapping line every skip is about 255, so the 16-bit column passes 65535
// and later packets land at the row's start again.
void AddPackets(TRandom& Random, Bytes& Out, unsigned Unit, uint16_t Width, unsigned Count, bool Wrapping)
{
    uint32_t Column = 0;
    for (unsigned Packet = 0; Packet < Count; ++Packet) {
        const bool Literal = Random.Chance(50);
        const unsigned Length = Wrapping ? Random.Below(9) : Literal ? Elements(Random, 127) : 1 + Elements(Random, 127);
        const unsigned Size = std::max(Length, Literal ? 0u : 1u);
        const int Bytes = int(Size * Unit);
        int Skip = 0;
        if (Wrapping)
            Skip = 255 - int(Random.Below(2));
        else if (Random.Chance(25))
            Skip = int(Width) - int(Column) - Bytes + int(Random.Below(9)) - 4;
        else
            Skip = Random.Chance(20) ? int(Random.Below(256)) : int(Random.Below(6));
        Skip = std::clamp(Skip, 0, 255);
        Out.push_back(uint8_t(Skip));
        Out.push_back(uint8_t(Literal ? Size : 0x100 - Size));
        for (int I = 0; I < (Literal ? Bytes : int(Unit)); ++I)
            Out.push_back(uint8_t(Random.Next()));
        Column = (Column + uint32_t(Skip) + uint32_t(Bytes)) & 0xFFFF;
    }
}

// A line's packet count: mostly a few, now and then up to 255.
unsigned PacketCount(TRandom& Random, bool Wrapping)
{
    if (Wrapping)
        return 200 + Random.Below(56);
    return Random.Chance(10) ? Random.Below(256) : Random.Below(24);
}

// Rows from anywhere in the page, past its bottom, or far beyond.
Bytes RandomDeltaFli(TRandom& Random, uint16_t Width, uint16_t Height)
{
    Bytes Out;
    uint16_t FirstRow = uint16_t(Random.Below(Height));
    if (Random.Chance(10))
        FirstRow = uint16_t(Height + Random.Below(3));
    else if (Random.Chance(5))
        FirstRow = uint16_t(0xFFFF - Random.Below(2));
    const uint16_t Rows = uint16_t(Random.Below(Height + 3u));
    Out.insert(Out.end(), {uint8_t(FirstRow), uint8_t(FirstRow >> 8), uint8_t(Rows), uint8_t(Rows >> 8)});
    for (unsigned Row = 0; Row < Rows; ++Row) {
        const bool Wrapping = Random.Chance(3);
        const unsigned Count = PacketCount(Random, Wrapping);
        Out.push_back(uint8_t(Count));
        AddPackets(Random, Out, 1, Width, Count, Wrapping);
    }
    return Out;
}

// Option words before a line: line skips (small, or far past the page),
// last pixels and words with bit 14 alone; then the packet count, its high
// byte ignored.
Bytes RandomDeltaFlc(TRandom& Random, uint16_t Width, uint16_t Height)
{
    Bytes Out;
    auto Word = [&Out](uint32_t Value) { Out.insert(Out.end(), {uint8_t(Value), uint8_t(Value >> 8)}); };
    const unsigned Lines = Random.Below(Height + 3u);
    Word(Lines);
    for (unsigned Line = 0; Line < Lines; ++Line) {
        for (unsigned Option = Random.Chance(60) ? 0 : 1 + Random.Below(3); Option > 0; --Option) {
            switch (Random.Below(3)) {
                case 0: Word(0x10000 - (1 + Random.Below(Random.Chance(10) ? 0x4000 : 3))); break;
                case 1: Word(0x8000 | Random.Below(0x4000)); break;
                default: Word(0x4000 | Random.Below(0x4000)); break;
            }
        }
        const bool Wrapping = Random.Chance(3);
        const unsigned Count = PacketCount(Random, Wrapping);
        Word(Random.Below(0x40) << 8 | Count);
        AddPackets(Random, Out, 2, Width, Count, Wrapping);
    }
    return Out;
}

// --- Decoding both ways -----------------------------------------------------------

constexpr size_t Guard = 64;
constexpr uint8_t GuardByte = 0xA5;

struct TDecoded {
    Bytes Page;
    std::string Fault;  // empty when the guards and the damage are sound
    TChunkFinding Finding;
};

std::string FindingText(const TChunkFinding& Found)
{
    const TFliFinding& Finding = Found.Finding();
    return Found.Found() ? "kind " + std::to_string(int(Finding.Kind)) + ", line " + std::to_string(Finding.Line) +
                               ", claimed " + std::to_string(Finding.Claimed) + ", available " +
                               std::to_string(Finding.Available)
                         : "none";
}

// Decodes Data onto a copy of Start, with the vector path on or off, and
// checks what the damage hands out against the bytes that changed.
TDecoded Decode(TDecoder Decoder, const Bytes& Data, const Bytes& Start, uint16_t Width, uint16_t Height,
                bool Vector)
{
    const TVectorPathScope Path(Vector);
    if (FliVectorPackets::Enabled() != Vector)
        return {{}, "the vector path did not switch", {}};
    const Bytes Exact(Data);  // no slack behind it, for the sanitizer build
    Bytes Memory(Guard + Start.size() + Guard, GuardByte);
    std::copy(Start.begin(), Start.end(), Memory.begin() + Guard);
    TChangedRows Changed;
    Changed.Reset(Width, Height);
    Changed.Take([] {}, [](uint32_t, uint32_t, uint32_t) {});
    TChunkFinding Finding;
    Decoder(TChunkReader(Exact.data(), Exact.size()),
            TPageView(Memory.data() + Guard, Width, Height, &Changed, &Finding));

    TDecoded Result{Bytes(Memory.begin() + Guard, Memory.end() - Guard), {}, Finding};
    if (std::any_of(Memory.begin(), Memory.begin() + Guard, [](uint8_t B) { return B != GuardByte; })
        || std::any_of(Memory.end() - Guard, Memory.end(), [](uint8_t B) { return B != GuardByte; }))
        Result.Fault = "wrote outside the page";
    std::vector<bool> Covered(Start.size(), false);
    Changed.Take([&] { Covered.assign(Covered.size(), true); },
                [&](uint32_t Row, uint32_t Left, uint32_t Count) {
                    if (Row >= Height || Left + Count > Width)
                        Result.Fault = "damage outside the page at row " + std::to_string(Row);
                    else
                        std::fill_n(Covered.begin() + ptrdiff_t(size_t(Row) * Width + Left), Count, true);
                });
    for (size_t I = 0; I < Start.size() && Result.Fault.empty(); ++I)
        if (Result.Page[I] != Start[I] && !Covered[I])
            Result.Fault = "byte " + std::to_string(I) + " (row " + std::to_string(I / Width) + ", column "
                           + std::to_string(I % Width) + ") changed outside the damage";
    return Result;
}

// Both ways must agree and be sound; says what went wrong, or "".
std::string Compare(TDecoder Decoder, const Bytes& Data, const Bytes& Start, uint16_t Width, uint16_t Height)
{
    const TDecoded Plain = Decode(Decoder, Data, Start, Width, Height, false);
    const TDecoded Vector = Decode(Decoder, Data, Start, Width, Height, true);
    if (!Plain.Fault.empty())
        return "plain path: " + Plain.Fault;
    if (!Vector.Fault.empty())
        return "vector path: " + Vector.Fault;
    const auto Differ = std::mismatch(Plain.Page.begin(), Plain.Page.end(), Vector.Page.begin());
    if (Differ.first != Plain.Page.end()) {
        const size_t At = size_t(Differ.first - Plain.Page.begin());
        return "pages differ at row " + std::to_string(At / Width) + ", column " + std::to_string(At % Width)
               + ": plain " + std::to_string(*Differ.first) + ", vector " + std::to_string(*Differ.second);
    }
    if (FindingText(Plain.Finding) != FindingText(Vector.Finding))
        return "findings differ: plain " + FindingText(Plain.Finding) + ", vector " + FindingText(Vector.Finding);
    return "";
}

// Where to cut a chunk: everywhere in a short one, else at random places
// and just before its end.
std::vector<size_t> Cuts(TRandom& Random, size_t Size)
{
    std::vector<size_t> Result;
    if (Size <= 400) {
        for (size_t Cut = 0; Cut < Size; ++Cut)
            Result.push_back(Cut);
        return Result;
    }
    for (int I = 0; I < 40; ++I)
        Result.push_back(Random.Below(uint32_t(Size)));
    for (size_t Back = 1; Back <= 3; ++Back)
        Result.push_back(Size - Back);
    return Result;
}

struct TShape {
    uint16_t Width;
    uint16_t Height;
    int Seeds;
};

// Tiny and odd widths, widths about the 32-byte blocks, a usual one, and
// the widest page, whose columns reach 65535 without wrapping first.
const TShape Shapes[] = {{1, 4, 40},   {2, 3, 40},   {3, 5, 40},   {5, 3, 40},   {16, 4, 30},  {31, 4, 30},
                         {32, 3, 30},  {33, 4, 30},  {63, 3, 30},  {64, 4, 30},  {65, 4, 30},  {127, 3, 30},
                         {255, 3, 30}, {256, 4, 30}, {257, 3, 30}, {320, 6, 30}, {641, 3, 20}, {65535, 2, 4}};

struct TFormatCase {
    const char* Name;
    TDecoder Decoder;
    Bytes (*Make)(TRandom&, uint16_t, uint16_t);
};

void PrintTo(const TFormatCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class VectorPackets : public testing::TestWithParam<TFormatCase> {};

TEST_P(VectorPackets, GiveThePlainPathsPageAndCoverWhatTheyChange)
{
    {
        const TVectorPathScope On(true);
        if (!FliVectorPackets::Enabled())
            GTEST_SKIP() << "this processor has no vector path";
    }
    const TFormatCase& Format = GetParam();
    for (const TShape& Shape : Shapes) {
        for (int Seed = 1; Seed <= Shape.Seeds; ++Seed) {
            TRandom Random(uint64_t(Shape.Width) << 32 | uint64_t(Shape.Height) << 16 | uint64_t(Seed));
            Bytes Start(size_t(Shape.Width) * Shape.Height);
            for (uint8_t& Pixel : Start)
                Pixel = uint8_t(Random.Next());
            const Bytes Chunk = Format.Make(Random, Shape.Width, Shape.Height);
            std::vector<size_t> Sizes = Cuts(Random, Chunk.size());
            Sizes.push_back(Chunk.size());
            for (size_t Size : Sizes) {
                const Bytes Data(Chunk.begin(), Chunk.begin() + ptrdiff_t(Size));
                const std::string Fault = Compare(Format.Decoder, Data, Start, Shape.Width, Shape.Height);
                ASSERT_EQ(Fault, "") << Shape.Width << " x " << Shape.Height << ", seed " << Seed << ", "
                                     << Size << " of " << Chunk.size() << " bytes";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, VectorPackets,
                         testing::Values(TFormatCase{"DeltaFli", FliDecoders::DeltaFli, RandomDeltaFli},
                                         TFormatCase{"DeltaFlc", FliDecoders::DeltaFlc, RandomDeltaFlc}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
