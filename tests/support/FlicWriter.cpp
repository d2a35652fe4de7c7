/*
 * Turns a description of frames and chunks into the bytes of a FLIC file, and moves such bytes to
 * and from disk. The chunk makers only fill in Chunk values; sizes and headers appear when Build
 * lays everything out. It works from the inside outwards, chunks, then frames, then the file
 * header, because each header states the size of what it encloses. Multi-byte numbers are put
 * together from shifts, so the result does not depend on the host's byte order.
 */
#include "FlicWriter.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace flic {

void PutWord(Bytes& Out, uint16_t Value)
{
    Out.push_back(uint8_t(Value));
    Out.push_back(uint8_t(Value >> 8));
}

void PutDWord(Bytes& Out, uint32_t Value)
{
    PutWord(Out, uint16_t(Value));
    PutWord(Out, uint16_t(Value >> 16));
}

namespace {

void PutChunk(Bytes& Out, const Chunk& C)
{
    // The size includes the chunk's own 6-byte header: a full palette has 2 + 2 + 768 = 772 bytes
    // of data and gets 778.
    PutDWord(Out, uint32_t(C.Size.value_or(int32_t(6 + C.Data.size()))));
    PutWord(Out, C.Type);
    Out.insert(Out.end(), C.Data.begin(), C.Data.end());
}

Chunk PaletteChunk(uint16_t Type, const std::vector<PalettePacket>& Packets)
{
    Chunk Result{Type, {}, {}};
    PutWord(Result.Data, uint16_t(Packets.size()));
    for (const PalettePacket& Packet : Packets) {
        Result.Data.push_back(Packet.Skip);
        Result.Data.push_back(Packet.Count);
        Result.Data.insert(Result.Data.end(), Packet.Rgb.begin(), Packet.Rgb.end());
    }
    return Result;
}

}  // namespace

Bytes Build(const Animation& A)
{
    Bytes Body;
    uint16_t Frames = 0;
    for (const Frame& F : A.Frames) {
        // Raw bytes get no header and are not counted as a frame, though they do add to the file
        // size.
        if (F.Raw) {
            Body.insert(Body.end(), F.Raw->begin(), F.Raw->end());
            continue;
        }
        if (F.FrameType == 0xF1FA)
            ++Frames;
        Bytes Chunks;
        for (const Chunk& C : F.Chunks)
            PutChunk(Chunks, C);
        Chunks.insert(Chunks.end(), F.Trailer.begin(), F.Trailer.end());
        PutDWord(Body, uint32_t(F.Size.value_or(int32_t(16 + Chunks.size()))));
        PutWord(Body, F.FrameType);
        PutWord(Body, F.ChunkCount.value_or(uint16_t(F.Chunks.size())));
        // Reserved bytes that complete the 16-byte frame header counted in the size above.
        Body.insert(Body.end(), 8, 0);
        Body.insert(Body.end(), Chunks.begin(), Chunks.end());
    }

    Bytes File;
    PutDWord(File, uint32_t(128 + Body.size()));
    PutWord(File, A.Magic);
    PutWord(File, A.FrameCount.value_or(Frames));
    PutWord(File, A.Width);
    PutWord(File, A.Height);
    PutWord(File, A.Depth);
    PutWord(File, 0);  // flags
    PutDWord(File, A.Speed);
    // The fields so far take 20 bytes; zeros fill the header up to its 128, where the first frame
    // begins.
    File.resize(128, 0);
    File.insert(File.end(), Body.begin(), Body.end());
    return File;
}

void WriteFile(const std::string& FileName, const Bytes& Data)
{
    std::ofstream Out(FileName, std::ios::binary | std::ios::trunc);
    Out.write(reinterpret_cast<const char*>(Data.data()), std::streamsize(Data.size()));
    // Catches a failed open too, since writing to an unopened stream leaves it in the failed
    // state.
    if (!Out)
        throw std::runtime_error("cannot write " + FileName);
}

Bytes ReadFile(const std::string& FileName)
{
    std::ifstream In(FileName, std::ios::binary);
    if (!In)
        throw std::runtime_error("cannot read " + FileName);
    return Bytes(std::istreambuf_iterator<char>(In), {});
}

Chunk Color256(const std::vector<PalettePacket>& Packets)
{
    return PaletteChunk(4, Packets);
}

Chunk Color64(const std::vector<PalettePacket>& Packets)
{
    return PaletteChunk(11, Packets);
}

Chunk FullPalette256(const Bytes& Rgb)
{
    return Color256({PalettePacket{0, 0, Rgb}});
}

Chunk Black()
{
    return Chunk{13, {}, {}};
}

Chunk Copy(const Bytes& Page)
{
    return Chunk{16, Page, {}};
}

Chunk Raw(uint16_t Type, Bytes Data)
{
    return Chunk{Type, std::move(Data), {}};
}

}  // namespace flic
