// The decoders of 16-bit pages: small hand-made chunks whose pages FFmpeg
// decodes the same (the sound cases) or whose clipping is noted (the
// damaged ones), and the generated hi-colour samples, frame by frame,
// against FFmpeg's frames of the same files.

#include "DecoderFixtures.h"
#include "FliFrameCursor.h"
#include "FliHiColourDecoders.h"
#include "FliVectorPackets.h"
#include "FlicWriter.h"
#include "HiColourSamples.h"
#include "Stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using flic::Bytes;
using K = TFliFindingKind;

// A page of 16-bit pixels, all 0 as a file's first frame starts, with guard
// bytes around it.
class GuardedWordPage {
public:
    GuardedWordPage(uint16_t Width, uint16_t Height)
        : FWidth(Width), FHeight(Height), FMemory(2 * size_t(Width) * Height, 0)
    {
    }

    TWordPageView View(TChunkFinding* Finding = nullptr)
    {
        return TWordPageView(FMemory.Data(), FWidth, FHeight, nullptr, Finding);
    }
    Bytes Pixels() const { return FMemory.Bytes(); }
    bool GuardsIntact() const { return FMemory.GuardsIntact(); }
    // The pixels as 4-digit hex words, rows one after another.
    std::string Text() const
    {
        std::string Out;
        const Bytes Page = Pixels();
        for (size_t I = 0; I + 1 < Page.size(); I += 2) {
            char Word[6];
            std::snprintf(Word, sizeof Word, "%s%04x", I == 0 ? "" : " ", Page[I] | Page[I + 1] << 8);
            Out += Word;
        }
        return Out;
    }

private:
    uint16_t FWidth;
    uint16_t FHeight;
    GuardedMemory FMemory;
};

Bytes Words(std::initializer_list<uint16_t> Values)
{
    Bytes Out;
    for (uint16_t Value : Values)
        flic::PutWord(Out, Value);
    return Out;
}

Bytes operator+(Bytes Left, const Bytes& Right)
{
    Left.insert(Left.end(), Right.begin(), Right.end());
    return Left;
}

struct WordCase {
    const char* Name;
    uint16_t Type;
    uint16_t Width;
    uint16_t Height;
    Bytes Data;
    std::string Expected;  // as GuardedWordPage::Text
    std::optional<Clip> Noted = std::nullopt;
    FliHiColourDecoders::TEffect Effect = FliHiColourDecoders::TEffect::Changed;
};

std::ostream& operator<<(std::ostream& Out, const WordCase& Case)
{
    return Out << Case.Name;
}

class HiColourDecoderTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(HiColourDecoderTest, WritesThePixelsFfmpegShowsAndNotesWhatItClipped)
{
    const WordCase& Case = GetParam();
    GuardedWordPage Page(Case.Width, Case.Height);
    const Bytes Data(Case.Data);  // no slack, for the sanitizer build
    TChunkFinding Found;
    const auto Effect =
        FliHiColourDecoders::Chunk(Case.Type, TChunkReader(Data.data(), Data.size()), Page.View(&Found));
    EXPECT_EQ(Page.Text(), Case.Expected);
    EXPECT_TRUE(Page.GuardsIntact());
    EXPECT_EQ(ClipText(Found), ClipText(Case.Noted));
    EXPECT_EQ(int(Effect), int(Case.Effect));
}

using E = FliHiColourDecoders::TEffect;

// A line delta of a 5 x 4 page: one line skipped, a line of a literal and
// a run after pixel skips, a line of one run.
const Bytes SkipsAndRuns = Words({2, 0xFFFF, 2}) + Bytes{1, 2} + Words({0x1111, 0x2222}) + Bytes{1, 0xFF} +
                           Words({0xABCD, 1}) + Bytes{0, 0xFB} + Words({0x0102});
const std::string SkipsAndRunsPage = "0000 0000 0000 0000 0000 "
                                     "0000 1111 2222 0000 abcd "
                                     "0102 0102 0102 0102 0102 "
                                     "0000 0000 0000 0000 0000";

const WordCase WordCases[] = {
    // Pages FFmpeg decodes the same.
    {"ByteRunCountsBytesOverOddRows", BYTE_RUN, 3, 2, {0, 6, 0x11, 0, 0xFE, 0x34, 0x12, 4, 0x80},
     "1111 1111 1111 1234 8080 8080", std::nullopt, E::WholePage},
    {"PixelRunCountsPixels", PIXEL_RUN, 3, 2, Bytes{0, 2} + Words({0x7FFF}) + Bytes{0xFF} + Words({0x0421}) +
     Bytes{0, 0xFD} + Words({1, 2, 3}), "7fff 7fff 0421 0001 0002 0003", std::nullopt, E::WholePage},
    {"CopyPadsOddRows", FLI_COPY, 3, 2, Words({1, 2, 3, 0xEEEE, 4, 5, 6, 0xEEEE}), "0001 0002 0003 0004 0005 0006",
     std::nullopt, E::WholePage},
    {"PixelCopyMayLeaveOutTheLastPad", PIXEL_COPY, 3, 2, Words({1, 2, 3, 0xEEEE, 4, 5, 6}),
     "0001 0002 0003 0004 0005 0006", std::nullopt, E::WholePage},
    {"DeltaSkipsPixels", DELTA_FLC, 5, 4, SkipsAndRuns, SkipsAndRunsPage},
    {"PixelDeltaAsDelta", PIXEL_DELTA, 5, 4, SkipsAndRuns, SkipsAndRunsPage},
    {"BlackSetsEveryPixel", BLACK, 2, 1, {}, "0000 0000", std::nullopt, E::WholePage},
    {"PaletteIsNoPictureChunk", COLOR_256, 2, 1, Words({1, 0x0100, 0x0203}), "0000 0000", std::nullopt, E::None},
    // A last-pixel word means nothing where packets cover single pixels.
    {"DeltaPassesOverLastPixelWord", DELTA_FLC, 3, 1, Words({1, 0x8055, 1}) + Bytes{2, 1} + Words({9}),
     "0000 0000 0009"},

    // Damaged data: clipped, and noted in pixels.
    {"PixelRunPastRightEdge", PIXEL_RUN, 3, 2, Bytes{0, 4} + Words({7}) + Bytes{0, 3} + Words({8}),
     "0007 0007 0007 0008 0008 0008", Clip{K::RunPastRightEdge, 0, 1, 3}, E::WholePage},
    {"ByteRunHalfPixelPastRightEdge", BYTE_RUN, 2, 1, {0, 5, 0x22}, "2222 2222", Clip{K::RunPastRightEdge, 0, 1, 2},
     E::WholePage},
    {"PixelRunDataEnds", PIXEL_RUN, 3, 2, Bytes{0, 3} + Words({7}) + Bytes{0, 0xFF, 1}, "0007 0007 0007 0000 0000 0000",
     Clip{K::PictureNotFilled, 1, 6, 3}},
    {"CopyShort", PIXEL_COPY, 3, 2, Words({1, 2, 3, 0, 4}), "0001 0002 0003 0004 0000 0000",
     Clip{K::PictureNotFilled, 1, 6, 4}},
    {"CopyLong", FLI_COPY, 2, 1, Words({1, 2, 3}), "0001 0002", Clip{K::DataPastPicture, -1, 6, 4}, E::WholePage},
    {"DeltaLiteralPastRightEdge", PIXEL_DELTA, 3, 2, Words({1, 1}) + Bytes{2, 2} + Words({5, 6}),
     "0000 0000 0005 0006 0000 0000", Clip{K::RunPastRightEdge, 0, 1, 3}},
    {"DeltaLinesPastLastLine", DELTA_FLC, 2, 2, Words({1, 0xFFFE, 1}) + Bytes{0, 0xFE} + Words({5}),
     "0000 0000 0000 0000", Clip{K::LinesPastLastLine, 2, 2, 2}},
    {"DeltaDataEnds", PIXEL_DELTA, 2, 2, Words({2, 1}) + Bytes{0, 0xFE} + Words({5, 1}), "0005 0005 0000 0000",
     Clip{K::DataEndsEarly, 1, 2, 1}},
};

INSTANTIATE_TEST_SUITE_P(Decoders, HiColourDecoderTest, ::testing::ValuesIn(WordCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class HiColourSampleTest : public ::testing::TestWithParam<HiColourSample> {};

// Each frame's page, the decoders fed chunk by chunk through the frame
// cursor; every chunk of the samples is sound.
std::vector<std::string> DecodedFrames(const HiColourSample& Sample)
{
    const Bytes File = flic::Build(Sample.Animation());
    TMemoryStream Stream(File);
    uint8_t HeaderBytes[FliHeaderSize];
    Stream.ReadBuffer(HeaderBytes, FliHeaderSize);
    TFliHeader Header;
    Header.Read(HeaderBytes);
    EXPECT_NE(Header.PixelFormat(), TFliPixelFormat::Indexed);

    std::vector<TFliFinding> Findings;
    TFliFrameCursor Cursor(Stream, Stream.Size(), TFliCursorReads::InOrder, Findings);
    GuardedWordPage Page(Sample.Width, Sample.Height);
    std::vector<std::string> Hashes;
    for (uint32_t Frame = 1; Frame <= Header.Frames; ++Frame) {
        EXPECT_EQ(Cursor.NextFrame(Frame), TFliFrameFound::Frame);
        while (Cursor.NextChunk()) {
            Bytes Data(size_t(Cursor.ChunkDataSize()));
            Stream.ReadBuffer(Data.data(), int64_t(Data.size()));
            TChunkFinding Found;
            FliHiColourDecoders::Chunk(Cursor.ChunkHeader().ChunkType, TChunkReader(Data.data(), Data.size()),
                                       Page.View(&Found));
            EXPECT_FALSE(Found.Found()) << "frame " << Frame << ": " << ClipText(Found);
        }
        Hashes.push_back(FrameHash(Page.Pixels().data(), Page.Pixels().size()));
    }
    EXPECT_TRUE(Findings.empty());
    EXPECT_TRUE(Page.GuardsIntact());
    return Hashes;
}

// By the vector path where the processor has it, and by the plain one.
TEST_P(HiColourSampleTest, EveryFrameEqualsFfmpegs)
{
    const bool Was = FliVectorPackets::SetEnabled(true);
    EXPECT_EQ(DecodedFrames(GetParam()), GetParam().Frames) << "vector path " << FliVectorPackets::Enabled();
    FliVectorPackets::SetEnabled(false);
    EXPECT_EQ(DecodedFrames(GetParam()), GetParam().Frames) << "plain path";
    FliVectorPackets::SetEnabled(Was);
}

INSTANTIATE_TEST_SUITE_P(Variants, HiColourSampleTest, ::testing::ValuesIn(HiColourSamples),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
