// The FLIC writer: what it writes plays back, through the player, as the
// frames and colours it was given, for both targets; the file is sound to
// the frame cursor and the decoders; each frame takes the chunk that fits
// it; and the real files of the corpus, written again, are no larger.

#include "CorpusFixture.h"
#include "FlicWriter.h"
#include "FliEncoder.h"
#include "FliFileWalk.h"
#include "FliFrameChanges.h"
#include "FrameSequence.h"
#include "Stream.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

namespace {

// Keeps the encoder's output in memory. Append only grows the bytes, while Overwrite changes bytes
// that are already there and never extends them.
class TMemorySink final : public TFliByteSink {
public:
    void Append(const uint8_t* Data, size_t Size) override { Bytes.insert(Bytes.end(), Data, Data + Size); }
    void Overwrite(uint64_t Offset, const uint8_t* Data, size_t Size) override
    {
        // ASSERT returns from this function on failure, so the copy below does not run past the
        // end of the vector.
        ASSERT_LE(Offset + Size, Bytes.size());
        std::copy(Data, Data + Size, Bytes.begin() + std::ptrdiff_t(Offset));
    }
    std::vector<uint8_t> Bytes;
};

// One byte per pixel, row by row from the top, and three bytes per colour with red first. Colours
// left out are all zero, which is black.
struct TFrame {
    std::vector<uint8_t> Pixels;
    TFliColours Colours{};
};

// Each frame must hold Width x Height pixels, because Encode hands the encoder a bare pointer
// without a length.
struct TAnimation {
    uint16_t Width = 0;
    uint16_t Height = 0;
    std::vector<TFrame> Frames;
};

// Colours an FLI holds too: every component a multiple of 4.
TFliColours Ramp(int Shift)
{
    TFliColours Colours{};
    // Components rise by 4 and start again after 64 of them: number 63 is 252 and number 64 is 0.
    // With Shift 0, colour 0 is (0, 4, 8) and colour 1 is (12, 16, 20).
    for (size_t I = 0; I < Colours.size(); ++I)
        Colours[I] = uint8_t(((I + size_t(Shift)) * 4) & 0xFC);
    return Colours;
}

std::vector<uint8_t> Noise(size_t Size, uint32_t Seed)
{
    std::vector<uint8_t> Pixels(Size);
    for (uint8_t& Pixel : Pixels) {
        // Unsigned arithmetic wraps by definition, so a seed gives the same picture on every
        // platform. The pixel comes from bits 23 to 30, because the low bits of such a generator
        // repeat after a short period.
        Seed = Seed * 1103515245u + 12345u;
        Pixel = uint8_t(Seed >> 23);
    }
    return Pixels;
}

// Width x Height pixels of F(x, y).
std::vector<uint8_t> Picture(int Width, int Height, const std::function<int(int, int)>& F)
{
    // The factors are widened before multiplying, so the product is not computed in int. Pixel (x,
    // y) lands at y * Width + x, and the result of F is cut to a byte.
    std::vector<uint8_t> Pixels(size_t(Width) * size_t(Height));
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Pixels[size_t(Y) * size_t(Width) + size_t(X)] = uint8_t(F(X, Y));
    return Pixels;
}

std::vector<uint8_t> Encode(const TAnimation& Animation, TFliTarget Target, bool Ring = true, uint32_t Speed = 7)
{
    TMemorySink Sink;
    // The last value is the one HeaderHoldsEveryField expects back in both Created and Updated, so
    // the two must change together.
    TFliEncoder Encoder(Sink, {Target, Animation.Width, Animation.Height, Speed, Ring, 0x5A8C6000});
    for (const TFrame& Frame : Animation.Frames)
        Encoder.Add(Frame.Pixels.data(), Frame.Colours);
    // Must follow the last Add and come before the bytes are read. The size the encoder reports
    // then has to match what really reached the sink.
    Encoder.Finish();
    EXPECT_EQ(Encoder.Size(), Sink.Bytes.size());
    return Sink.Bytes;
}

TFliFileWalk CheckedWalk(const std::vector<uint8_t>& File, const std::string& Name)
{
    TScopedMemoryFiles Files;
    // DecodeFrames gets a name, not the bytes, so the file is registered under that name first.
    // The walk itself reads the same bytes through its own stream.
    Files.Add(Name, File);
    TMemoryStream Stream(File);
    TFliFileWalk Walk = WalkFliFile(Stream);
    DecodeFrames(Name, Walk, {.CheckData = true});
    return Walk;
}

uint32_t Rgb(const TFliColours& Colours, int Index)
{
    // Packs the three bytes as 0xRRGGBB, the form in which the player's palette entries are
    // compared: (16, 32, 48) becomes 0x102030.
    return uint32_t(Colours[3 * Index]) << 16 | uint32_t(Colours[3 * Index + 1]) << 8 | Colours[3 * Index + 2];
}

// Every frame as the player shows it equals the frame given.
void ExpectPlaysBack(const std::string& File, const TAnimation& Animation)
{
    TFrameSequence Sequence(File);
    // The counts must agree before the loop asks for frames by number. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    ASSERT_EQ(Sequence.Header().Frames, Animation.Frames.size());
    TExportFrame Shown;
    for (size_t I = 0; I < Animation.Frames.size(); ++I) {
        // The player numbers frames from 1, the vector from 0. Showing them in order makes each
        // delta build on the frame before it.
        Sequence.Show(uint16_t(I + 1), Shown);
        ASSERT_EQ(Shown.Pixels, Animation.Frames[I].Pixels) << "frame " << I + 1;
        for (int Index = 0; Index < 256; ++Index)
            ASSERT_EQ(Shown.Palette[size_t(Index)], Rgb(Animation.Frames[I].Colours, Index))
                << "frame " << I + 1 << ", colour " << Index;
    }
    // Asked after the loop, so it covers every frame shown.
    EXPECT_FALSE(Sequence.Damage());
}

// Needs a value of its own, because 0 already means that the frame must have no picture chunk.
constexpr uint16_t Any = 0xFFFF;

// Make builds the pictures only when a test runs. A chunk list may be shorter than the animation,
// and the frames beyond it are not checked: BigDeltas names three of its six. It must not be
// longer, since the test indexes the walked frames by it.
struct TCase {
    const char* Name;
    std::function<TAnimation()> Make;
    // The picture chunk each frame should take, 0 for none, Any to leave
    // the choice open.
    std::vector<uint16_t> FlcChunks;
    // Separate from the FLC list because the two targets use different delta chunks for the same
    // change.
    std::vector<uint16_t> FliChunks;
};

uint16_t PictureChunk(const TFliFrameInfo& Frame)
{
    // Skips the palette chunks and takes the first other one. A frame that changes only colours
    // therefore gives 0, just like an empty frame.
    for (const TFliChunkTally& Tally : Frame.Chunks)
        if (Tally.ChunkType != COLOR_256 && Tally.ChunkType != COLOR_64)
            return Tally.ChunkType;
    return 0;
}

TAnimation Frames(uint16_t Width, uint16_t Height, std::vector<std::vector<uint8_t>> Pictures,
                  std::vector<TFliColours> Colours = {})
{
    TAnimation Animation{Width, Height, {}};
    // Pictures without a matching entry in Colours get Ramp(0), so a case that is only about
    // pixels can leave the colours out.
    for (size_t I = 0; I < Pictures.size(); ++I)
        Animation.Frames.push_back({std::move(Pictures[I]), I < Colours.size() ? Colours[I] : Ramp(0)});
    return Animation;
}

// Shapes moving over a texture: many rows change a little.
TAnimation MovingBlocks()
{
    std::vector<std::vector<uint8_t>> Pictures;
    for (int Frame = 0; Frame < 6; ++Frame)
        Pictures.push_back(Picture(320, 200, [Frame](int X, int Y) {
            // The block moves 37 pixels right per frame, from columns 20-79 in the first to
            // 205-264 in the sixth. Its top drops by 9 while its bottom stays at row 119, so it
            // also gets shorter. Block values are 200 to 206 and the texture's 0 to 15, so
            // covering or uncovering always changes a pixel.
            const bool Block = X >= 20 + Frame * 37 && X < 80 + Frame * 37 && Y >= 30 + Frame * 9 && Y < 120;
            return Block ? 200 + (X + Y) % 7 : ((X / 8) ^ (Y / 8)) & 15;
        }));
    return Frames(320, 200, Pictures);
}

const TCase Cases[] = {
    {"FirstFrameBlack",
     [] { return Frames(16, 4, {std::vector<uint8_t>(64, 0), Picture(16, 4, [](int X, int Y) { return X * Y; })}); },
     {BLACK, Any},
     {BLACK, Any}},
    {"UnchangedFramesStayEmpty",
     [] {
         const auto Same = Picture(16, 16, [](int X, int Y) { return X ^ Y; });
         return Frames(16, 16, {Same, Same, Same});
     },
     {Any, 0, 0},
     {Any, 0, 0}},
    {"PaletteOnlyChange",
     [] {
         const auto Same = Picture(16, 16, [](int X, int Y) { return X + Y; });
         TFliColours Changed = Ramp(0);
         // Flips one bit in the red of colours 5 to 13. The bit is a multiple of 4, so the FLI
         // target can still hold the result.
         for (int I = 15; I < 40; I += 3)
             Changed[size_t(I)] ^= 0x40;
         // The blue of colour 255, the very last component. Ramp(0) has 252 there, so this is a
         // real change at the end of the table.
         Changed[767] = 0;
         return Frames(16, 16, {Same, Same}, {Ramp(0), Changed});
     },
     {Any, 0},
     {Any, 0}},
    {"OddWidth",
     [] {
         // FLC deltas work on pairs of pixels, so the last column of an odd row has no partner.
         // The second frame changes that column and one pixel at the left; the third and fourth
         // change row 3 from end to end. The chunk lists are empty, so only the playback and the
         // soundness of the file are checked.
         return Frames(7, 5, {Picture(7, 5, [](int X, int Y) { return X + 7 * Y; }),
                              Picture(7, 5, [](int X, int Y) { return X == 6 || (Y == 2 && X == 0) ? 99 : X + 7 * Y; }),
                              Picture(7, 5, [](int X, int Y) { return Y == 3 ? 50 + X : X == 6 ? 99 : X + 7 * Y; }),
                              Picture(7, 5, [](int X, int Y) { return Y == 3 ? 51 + X : X == 6 ? 99 : X + 7 * Y; })});
     },
     {},
     {}},
    {"OnePixel", [] { return Frames(1, 1, {{3}, {3}, {200}, {0}, {5}}); }, {}, {}},
    {"CopyWinsOverNoise",
     [] { return Frames(64, 32, {Noise(64 * 32, 1), Noise(64 * 32, 2)}); },
     {FLI_COPY, FLI_COPY},
     {FLI_COPY, FLI_COPY}},
    {"ByteRunWinsOverStripes",
     [] {
         // Each row is a single value, which packs into very few runs, while the noise before it
         // gives a delta next to nothing to skip.
         return Frames(64, 32, {Noise(64 * 32, 3), Picture(64, 32, [](int, int Y) { return Y * 3; })});
     },
     {FLI_COPY, BYTE_RUN},
     {FLI_COPY, BYTE_RUN}},
    {"BigDeltas", MovingBlocks, {BYTE_RUN, DELTA_FLC, DELTA_FLC}, {BYTE_RUN, DELTA_FLI, DELTA_FLI}},
    {"ChangesFarApartInAWideRow",
     [] {
         const auto Before = Picture(700, 3, [](int X, int) { return X / 50; });
         auto After = Before;
         // Row 0 changes at columns 1, 400 and 699, row 2 at its first and last pixel, and row 1
         // not at all. Between columns 1 and 400 lie 398 unchanged pixels, more than the 255 one
         // skip byte can pass, so the encoder has to split the skip.
         for (size_t X : {size_t(1), size_t(400), size_t(699), size_t(1400), size_t(2099)})
             After[X] ^= 0x80;
         return Frames(700, 3, {Before, After});
     },
     {BYTE_RUN, DELTA_FLC},
     {BYTE_RUN, DELTA_FLI}},
};

void PrintTo(const TCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// Each case runs once per target, so every animation must be one that FLI can hold as well.
class FliEncoderRoundTrip : public testing::TestWithParam<std::tuple<TCase, TFliTarget>> {};

TEST_P(FliEncoderRoundTrip, PlaysBackAsGivenAndIsSound)
{
    const auto& [Case, Target] = GetParam();
    const TAnimation Animation = Case.Make();
    TScratchFolder Scratch;
    const std::string File = Scratch.File(Target == TFliTarget::Fli ? "out.fli" : "out.flc");
    const std::vector<uint8_t> Bytes = Encode(Animation, Target);
    // The player opens a path while the walk takes the bytes, so both judge the same output.
    flic::WriteFile(File, Bytes);
    ExpectPlaysBack(File, Animation);

    const TFliFileWalk Walk = CheckedWalk(Bytes, File);
    EXPECT_EQ(Walk.Status, TFliFileStatus::Sound);
    EXPECT_TRUE(Walk.Findings.empty());
    EXPECT_EQ(Walk.DamagedFrames(), 0u);
    EXPECT_TRUE(Walk.HasRingFrame);
    // Encode asks for a ring frame by default, and that extra frame must not be counted among the
    // frames found.
    EXPECT_EQ(Walk.FramesFound, Animation.Frames.size());
    EXPECT_EQ(Walk.BytesAfterLastFrame, 0);
    for (const TFliFrameInfo& Frame : Walk.Frames)
        EXPECT_EQ(Frame.Size % 2, 0) << "frame " << Frame.Number;
    const std::vector<uint16_t>& Chunks = Target == TFliTarget::Fli ? Case.FliChunks : Case.FlcChunks;
    for (size_t I = 0; I < Chunks.size(); ++I) {
        if (Chunks[I] != Any) {
            EXPECT_EQ(PictureChunk(Walk.Frames[I]), Chunks[I]) << "frame " << I + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FliEncoderRoundTrip,
                         testing::Combine(testing::ValuesIn(Cases), testing::Values(TFliTarget::Flc, TFliTarget::Fli)),
                         [](const auto& Info) {
                             // The suffix keeps the names unique, as each case appears once for
                             // each target.
                             return std::string(std::get<0>(Info.param).Name) +
                                    (std::get<1>(Info.param) == TFliTarget::Fli ? "Fli" : "Flc");
                         });

TEST(FliEncoder, HeaderHoldsEveryField)
{
    const TAnimation Animation = Frames(320, 200, {Noise(64000, 5), Noise(64000, 6), Noise(64000, 7)});
    const std::vector<uint8_t> Flc = Encode(Animation, TFliTarget::Flc, true, 40);
    const TFliHeaderDetails Header = CheckedWalk(Flc, "h.flc").Header;
    EXPECT_EQ(Header.FileSize, Flc.size());
    EXPECT_EQ(Header.Magic, FlcMagic);
    EXPECT_EQ(Header.Frames, 3);
    EXPECT_EQ(Header.Depth, 8);
    EXPECT_EQ(Header.Flags, FlcFlagsComplete);
    EXPECT_EQ(Header.StoredSpeed, 40);
    EXPECT_EQ(Header.Created, 0x5A8C6000u);
    EXPECT_EQ(Header.Updated, 0x5A8C6000u);
    EXPECT_EQ(Header.Creator, FliWriterSerial);
    EXPECT_EQ(Header.AspectDx, 6);
    EXPECT_EQ(Header.AspectDy, 5);
    EXPECT_EQ(Header.OFrame1, uint32_t(FliHeaderSize));
    // The first frame follows the header directly and begins with its own size, so the second
    // starts at the header size plus that number.
    EXPECT_EQ(Header.OFrame2, FliHeaderSize + ReadDWordLE(Flc.data() + FliHeaderSize));

    // Written without a ring frame and with another speed, so neither value can be a constant of
    // the encoder. In an FLI the offset of the second frame stays 0.
    const std::vector<uint8_t> Fli = Encode(Animation, TFliTarget::Fli, false, 5);
    const TFliFileWalk Walk = CheckedWalk(Fli, "h.fli");
    EXPECT_EQ(Walk.Header.FileSize, Fli.size());
    EXPECT_EQ(Walk.Header.Magic, FliMagic);
    EXPECT_EQ(Walk.Header.StoredSpeed, 5);
    EXPECT_EQ(Walk.Header.OFrame2, 0u);
    EXPECT_FALSE(Walk.HasRingFrame);
    EXPECT_EQ(Walk.Status, TFliFileStatus::Sound);
}

TEST(FliEncoder, PaletteChunksCarryOnlyChangedEntries)
{
    TFliColours Changed = Ramp(0);
    // Touches the red of colour 10, the blue of 11 and the green of 200: two neighbours and one
    // far away. One changed component is enough for all three bytes of its colour to be stored.
    Changed[3 * 10] ^= 4;
    Changed[3 * 11 + 2] ^= 4;
    Changed[3 * 200 + 1] ^= 4;
    const auto Same = std::vector<uint8_t>(4, 1);
    const std::vector<uint8_t> Bytes = Encode(Frames(2, 2, {Same, Same}, {Ramp(0), Changed}), TFliTarget::Flc, false);
    // Frame 2 alone: its header, then a COLOR_256 chunk of two packets,
    // entries 10 and 11, then entry 200, padded to an even size.
    const TFliFileWalk Walk = CheckedWalk(Bytes, "p.flc");
    const TFliFrameInfo& Second = Walk.Frames.at(1);
    const uint8_t* Chunk = Bytes.data() + Second.Offset + FliFrameHeaderSize;
    // A chunk begins with its size, which counts its own header and the padding byte, so the data
    // ends exactly there.
    const std::vector<uint8_t> Data(Chunk + FliChunkHeaderSize, Chunk + ReadDWordLE(Chunk));
    // Two packets, as a little-endian word, then skip 10 and 2 colours. That ends after entry 11,
    // so the next skip counts from 12: 200 - 12 = 188, with 1 colour. The sum is 2 + 2 + 6 + 2 + 3
    // = 15 bytes, and the closing 0 makes it 16.
    const std::vector<uint8_t> Expected = {2, 0, 10, 2, Changed[30], Changed[31], Changed[32], Changed[33],
                                           Changed[34], Changed[35], 188, 1, Changed[600], Changed[601], Changed[602], 0};
    EXPECT_EQ(ReadWordLE(Chunk + 4), COLOR_256);
    EXPECT_EQ(Data, Expected);
}

TEST(FliEncoder, RefusesWhatTheFileCannotHold)
{
    TMemorySink Sink;
    EXPECT_THROW(TFliEncoder(Sink, {TFliTarget::Flc, 0, 10, 5, true, 0}), std::invalid_argument);
    // The width would fit a 16-bit field, so this refusal comes from a tighter limit in the
    // encoder.
    EXPECT_THROW(TFliEncoder(Sink, {TFliTarget::Flc, 20000, 10, 5, true, 0}), std::invalid_argument);
    TFliEncoder Fli(Sink, {TFliTarget::Fli, 1, 1, 5, true, 0});
    TFliColours Odd = Ramp(0);
    // FLI components have six bits and are kept here as multiples of 4. A 3 would lose its low
    // bits, so Add must throw instead of storing another colour.
    Odd[7] = 3;
    const uint8_t Pixel = 0;
    EXPECT_THROW(Fli.Add(&Pixel, Odd), std::invalid_argument);
    EXPECT_TRUE(FitsSixBits(Ramp(0)));
    EXPECT_FALSE(FitsSixBits(Odd));
}

TEST(FliEncoder, StopsAtTheFramesAHeaderCounts)
{
    TMemorySink Sink;
    TFliEncoder Encoder(Sink, {TFliTarget::Flc, 1, 1, 5, true, 0});
    const TFliColours Colours = Ramp(0);
    for (uint32_t I = 0; I < 65535; ++I) {
        // The cast wraps at 256, but neighbouring frames still differ, so none of them is an
        // unchanged frame.
        const uint8_t Pixel = uint8_t(I);
        Encoder.Add(&Pixel, Colours);
    }
    const uint8_t Pixel = 0;
    // The header counts frames in 16 bits, so 65535 is the most it can hold. The refused frame
    // must leave the encoder usable: Finish still works and the count stays at 65535.
    EXPECT_THROW(Encoder.Add(&Pixel, Colours), std::length_error);
    Encoder.Finish();
    EXPECT_EQ(ReadWordLE(Sink.Bytes.data() + FliHeaderField::Frames), 65535);
}

class FliEncoderCorpus : public TCorpusFixture {};

// Each real file, played and written again with the same target, plays
// the same and takes no more bytes than the tool that made it used.
TEST_F(FliEncoderCorpus, RewrittenFilesAreSameAndNoLarger)
{
    for (const char* Name : {"a.fli", "2422.flc", "hopper.fli"}) {
        // Names the file in every failure below, as all of them share one test.
        SCOPED_TRACE(Name);
        const std::string Original = Folder + "/" + Name;
        TFrameSequence Sequence(Original);
        const TFliHeader Header = Sequence.Header();
        TAnimation Animation{Header.Width, Header.Height, {}};
        TExportFrame Shown;
        for (uint16_t FrameNo = 1; FrameNo <= Header.Frames; ++FrameNo) {
            Sequence.Show(FrameNo, Shown);
            // Copies the pixels, because Shown is filled again for the next frame.
            TFrame Frame{Shown.Pixels, {}};
            // Undoes the packing of Rgb with shifts of 16, 8 and 0: 0x102030 gives 0x10, 0x20 and
            // 0x30.
            for (int Index = 0; Index < 256; ++Index)
                for (int Component = 0; Component < 3; ++Component)
                    Frame.Colours[size_t(3 * Index + Component)] =
                        uint8_t(Shown.Palette[size_t(Index)] >> (16 - 8 * Component));
            Animation.Frames.push_back(std::move(Frame));
        }
        const TFliTarget Target = Header.Magic == FliMagic ? TFliTarget::Fli : TFliTarget::Flc;
        const std::vector<uint8_t> Bytes = Encode(Animation, Target, true, uint32_t(Header.Speed));
        EXPECT_LE(Bytes.size(), std::filesystem::file_size(Original));
        TScratchFolder Scratch;
        // Same name but in the scratch folder, so the corpus file is not overwritten.
        const std::string Copy = Scratch.File(Name);
        flic::WriteFile(Copy, Bytes);
        // The copy is compared with what the player showed for the original, so the two files need
        // not match byte for byte.
        ExpectPlaysBack(Copy, Animation);
        EXPECT_EQ(CheckedWalk(Bytes, Copy).Status, TFliFileStatus::Sound);
    }
}

}  // namespace
