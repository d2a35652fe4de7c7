#include "FliVectorPackets.h"

#include "FliDeltaLines.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TARVO_VECTOR_PACKETS 1
#include <immintrin.h>
#else
#define TARVO_VECTOR_PACKETS 0
#endif

namespace {

bool ProcessorHasIt() noexcept
{
#if TARVO_VECTOR_PACKETS
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl")
           && __builtin_cpu_supports("bmi2");
#else
    return false;
#endif
}

#if TARVO_VECTOR_PACKETS

#define TARVO_VECTOR_TARGET __attribute__((target("avx512bw,avx512vl,bmi2")))

// The lowest Count bits set, all 32 from 32 on.
TARVO_VECTOR_TARGET inline __mmask32 FirstBytes(uint32_t Count)
{
    return _bzhi_u32(~0u, Count);
}

// A packet of more than 32 bytes (rare): whole 32-byte blocks, then a
// masked last one. A run's pattern keeps its phase, the blocks being an
// even number of bytes long.
TARVO_VECTOR_TARGET void LongPacket(uint8_t* Out, const uint8_t* Source, uint32_t Bytes, bool Literal,
                                    __m256i Pattern) noexcept
{
    uint32_t At = 0;
    for (; At + 32 <= Bytes; At += 32) {
        const __m256i Block =
            Literal ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Source + At)) : Pattern;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(Out + At), Block);
    }
    const __mmask32 Tail = FirstBytes(Bytes - At);
    const __m256i Block = Literal ? _mm256_maskz_loadu_epi8(Tail, Source + At) : Pattern;
    _mm256_mask_storeu_epi8(Out + At, Tail, Block);
}

// Asks for the chunk data a few pages ahead of a packet. A large delta's
// data is read once, front to back, mostly from memory rather than cache (a
// file's map): the processor's own prefetching stops at each page's end,
// and without this the kernel waits for many of its data's cache lines.
// A prefetch is only a hint: it never faults and reads nothing the program
// sees, so near the data's end it may point past it.
TARVO_VECTOR_TARGET inline void ReadAhead(const uint8_t* In)
{
    constexpr uintptr_t Distance = 4096;
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(In) + Distance), _MM_HINT_T0);
}

// The most data one packet holds: its two bytes and a literal of 127
// elements.
template <unsigned Unit>
constexpr size_t LargestPacket = 2 + 127 * Unit;

// One packet, a column skip and a size byte: below 0x80 a literal of that
// many elements, else a run of 0x100 - size copies of one element. False,
// with nothing read, when it does not lie whole in the data and the row.
// Far enough from the data's end (Near false) no packet can overrun it, and
// only the row is checked. The two kinds take separate branches: a run,
// the common kind, then finds the next packet without waiting for its size
// byte. The skip counts bytes, or (SkipUnit 2, 16-bit pixels) pixels.
template <unsigned Unit, unsigned SkipUnit, bool Near>
TARVO_VECTOR_TARGET inline bool Packet(const uint8_t*& In, const uint8_t* End, uint8_t* Row, uint32_t Width,
                                       uint32_t& X) noexcept
{
    if (Near && End - In < 2)
        return false;
    const uint32_t At = X + SkipUnit * In[0];
    const uint32_t Size = In[1];
    const uint8_t* const Source = In + 2;
    uint32_t Bytes = 0;
    if (Size < 0x80) {
        Bytes = Size * Unit;
        if ((Near && uint32_t(End - Source) < Bytes) || At + Bytes > Width)
            return false;
        if (Bytes <= 32) {
            const __mmask32 Mask = FirstBytes(Bytes);
            _mm256_mask_storeu_epi8(Row + At, Mask, _mm256_maskz_loadu_epi8(Mask, Source));
        } else {
            LongPacket(Row + At, Source, Bytes, true, __m256i{});
        }
        In = Source + Bytes;
    } else {
        Bytes = (0x100 - Size) * Unit;
        if ((Near && End - Source < Unit) || At + Bytes > Width)
            return false;
        uint16_t Element = 0;
        std::memcpy(&Element, Source, Unit);
        const __m256i Pattern = Unit == 1 ? _mm256_set1_epi8(char(Element)) : _mm256_set1_epi16(short(Element));
        if (Bytes <= 32)
            _mm256_mask_storeu_epi8(Row + At, FirstBytes(Bytes), Pattern);
        else
            LongPacket(Row + At, Source, Bytes, false, Pattern);
        In = Source + Unit;
    }
    X = At + Bytes;
    return true;
}

template <unsigned Unit, unsigned SkipUnit>
TARVO_VECTOR_TARGET inline unsigned DecodeUnits(TPacketRun& Run, unsigned Packets) noexcept
{
    const uint8_t* In = Run.In;
    const uint8_t* const End = Run.End;
    uint8_t* const Row = Run.Row;
    const uint32_t Width = Run.Width;
    uint32_t X = Run.X;
    const uint32_t FirstWrite = End - In >= 1 ? X + SkipUnit * In[0] : X;
    unsigned Done = 0;
    while (Done < Packets && size_t(End - In) >= LargestPacket<Unit>) {
        ReadAhead(In);
        if (!Packet<Unit, SkipUnit, false>(In, End, Row, Width, X))
            break;
        ++Done;
    }
    while (Done < Packets && Packet<Unit, SkipUnit, true>(In, End, Row, Width, X))
        ++Done;
    // The columns only grow within a run, so what it wrote lies between the
    // first packet's column and the last one's end (an empty literal at
    // either end widens that a little, which costs a few bytes of transfer
    // and nothing else).
    if (Done > 0) {
        Run.Left = FirstWrite < Run.Left ? FirstWrite : Run.Left;
        Run.Right = X > Run.Right ? X : Run.Right;
    }
    Run.In = In;
    Run.X = X;
    return Done;
}

// A line's first packets through the kernel, as far as it takes them.
struct TVectorStart {
    template <unsigned Unit, unsigned SkipUnit>
    TARVO_VECTOR_TARGET static unsigned Packets(TChunkReader& Data, TLineCursor& Line, unsigned Packets) noexcept
    {
        TPacketRun Run{};
        if (Packets == 0 || !Line.BeginRun(Data, Run))
            return 0;
        const unsigned Done = DecodeUnits<Unit, SkipUnit>(Run, Packets);
        Line.EndRun(Data, Run);
        return Done;
    }
};

#endif

}  // namespace

namespace FliVectorPackets {

bool Active = ProcessorHasIt();

bool SetEnabled(bool On) noexcept
{
    const bool Was = Active;
    Active = On && ProcessorHasIt();
    return Was;
}

#if TARVO_VECTOR_PACKETS
// The loops are compiled into these two, so the kernel runs inline in them.
TARVO_VECTOR_TARGET __attribute__((flatten)) void DeltaFli(TChunkReader Data, TPageView Page)
{
    FliDecoders::DeltaFliRows<TVectorStart>(Data, Page);
}

TARVO_VECTOR_TARGET __attribute__((flatten)) void DeltaFlc(TChunkReader Data, TPageView Page)
{
    FliDecoders::DeltaFlcLines<TVectorStart>(Data, Page);
}

TARVO_VECTOR_TARGET __attribute__((flatten)) void PixelDelta(TChunkReader Data, TPageView Page)
{
    FliDecoders::DeltaFlcLines<TVectorStart, 2>(Data, Page);
}
#else
void DeltaFli(TChunkReader Data, TPageView Page)
{
    FliDecoders::DeltaFliRows<FliDecoders::TPlainStart>(Data, Page);
}

void DeltaFlc(TChunkReader Data, TPageView Page)
{
    FliDecoders::DeltaFlcLines<FliDecoders::TPlainStart>(Data, Page);
}

void PixelDelta(TChunkReader Data, TPageView Page)
{
    FliDecoders::DeltaFlcLines<FliDecoders::TPlainStart, 2>(Data, Page);
}
#endif

}  // namespace FliVectorPackets
