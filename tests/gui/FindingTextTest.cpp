// The program's words for what reading a file found wrong in it: one
// sentence for each kind of fault in the frame structure, the numbers
// grouped, and the errors that carry a record told in those words.

#include "FindingText.h"

#include "FliDamage.h"

#include <gtest/gtest.h>

#include <climits>
#include <tuple>

namespace {

// Sets only the kind, frame and offset, which is enough for a kind such as NoFrameAfter, whose
// sentence names nothing else.
TFliFinding Found(TFliFindingKind Kind, uint32_t Frame, int64_t Offset)
{
    TFliFinding Finding;
    Finding.Kind = Kind;
    Finding.Frame = Frame;
    Finding.Offset = Offset;
    return Finding;
}

// Works on its own copy of the finding, so the caller's stays unchanged and calls can be nested
// around Found. Next = -1 stands for no later frame header. Chunk stays 0 where the fault lies in
// a frame; the chunk cases below count from 1.
TFliFinding With(TFliFinding Finding, int64_t Claimed, int64_t Available, int64_t Next = -1, uint32_t Chunk = 0)
{
    Finding.Claimed = Claimed;
    Finding.Available = Available;
    Finding.Next = Next;
    Finding.Chunk = Chunk;
    return Finding;
}

TEST(FindingText, EachFaultOfTheFrameStructureHasItsSentence)
{
    using K = TFliFindingKind;
    // The sentence for this kind tells neither Claimed nor Available, hence the zeros. The type
    // that was found goes in Value, which neither helper sets.
    TFliFinding NoHeader = With(Found(K::NoFrameHeader, 2, 150), 0, 0, 157);
    NoHeader.Value = 0x5555;
    // Copied after Value is set, so the two cases differ in Next alone: 157 names the next header,
    // -1 says that none follows.
    TFliFinding NoHeaderAtAll = NoHeader;
    NoHeaderAtAll.Next = -1;
    // One kind can have two sentences, chosen by the numbers. FileEnds with 0 bytes available says
    // the file ends there, with 7 that too few are left. A chunk claiming 3 bytes is smaller than
    // its 6-byte header, while one claiming 9000 exceeds the 6 left in the frame.
    const std::pair<TFliFinding, std::string> Cases[] = {
        {With(Found(K::FileEnds, 3, 172), 16, 0),
         "frame 3 cannot be read: the file ends at offset 172, where the frame should start"},
        {With(Found(K::FileEnds, 2, 150), 16, 7),
         "frame 2 cannot be read: at offset 150 only 7 bytes are left in the file, too few for a frame header"},
        {NoHeader, "frame 2 should start at offset 150, but there is no frame header there (type 0x5555 instead of "
                   "0xF1FA); the next frame header is at offset 157"},
        {NoHeaderAtAll, "frame 2 cannot be read: it should start at offset 150, but there is no frame header there "
                        "(type 0x5555 instead of 0xF1FA); no frame header follows in the rest of the file"},
        {With(Found(K::ImpossiblePrefixSize, 1, 128), 8, 100, 150),
         "the prefix frame before frame 1 at offset 128 claims 8 bytes, less than its own 16-byte header; the next "
         "frame header is at offset 150"},
        {With(Found(K::ImpossibleFrameSize, 2, 150), INT_MAX, 44),
         "frame 2 at offset 150 claims 2,147,483,647 bytes but 44 are left in the file"},
        {With(Found(K::ChunkHeaderCut, 2, 172), 6, 4, -1, 2),
         "chunk 2 of frame 2 at offset 172 has no room for its 6-byte header: 4 bytes are left"},
        {With(Found(K::ImpossibleChunkSize, 2, 166), 3, 6, -1, 1),
         "chunk 1 of frame 2 at offset 166 claims 3 bytes, less than its own 6-byte header"},
        {With(Found(K::ImpossibleChunkSize, 2, 172), 9000, 6, -1, 2),
         "chunk 2 of frame 2 at offset 172 claims 9,000 bytes but 6 are left in the frame"},
        {Found(K::NoFrameAfter, 3, 1107),
         "frame 3 cannot be read: the file is damaged from offset 1,107 on, and no frame follows"},
    };
    // EXPECT rather than ASSERT, so one wrong sentence does not hide the cases after it.
    for (const auto& [Finding, Text] : Cases)
        EXPECT_EQ(FindingText(Finding), Text);
}

TEST(FindingText, ErrorsThatCarryAFindingAreToldInItsWordsAndOthersByTheirOwn)
{
    // As an error message the finding's sentence gains a capital letter and a full stop, which
    // FindingText itself leaves out.
    EXPECT_EQ(ErrorText(EFliDamaged(Found(TFliFindingKind::NoFrameAfter, 4, 1107))),
              "Frame 4 cannot be read: the file is damaged from offset 1,107 on, and no frame follows.");
    EXPECT_EQ(ErrorText(EFliFileEnds(With(Found(TFliFindingKind::FileEnds, 1, 128), 16, 0))),
              "Frame 1 cannot be read: the file ends at offset 128, where the frame should start.");
    // One side out of range is enough, here and in the empty picture below. These sizes are not
    // grouped by thousands.
    EXPECT_EQ(ErrorText(EFliPictureSize(20000, 10)), "Picture too large: 20000 x 10 pixels (at most 16384 x 16384)");
    EXPECT_EQ(ErrorText(EFliPictureSize(64, 0)), "Picture empty: 64 x 0 pixels (at least 1 x 1)");
    EXPECT_EQ(ErrorText(EReadError()), "Stream read error");
}

TEST(FindingText, TheKindOfFileNamesItsPixels)
{
    // The same depth reads differently by magic: 16 is 5-5-5 under FlcMagic but 5-6-5 under
    // FlcHiColourMagic, where 15 means 5-5-5.
    const std::tuple<uint16_t, uint16_t, const char*> Cases[] = {
        {FliMagic, 255, "FLI"},
        {FlcMagic, 8, "FLC"},
        {FlcMagic, 16, "FLC, 16-bit pixels in 5-5-5"},
        {FlcHiColourMagic, 15, "FLC (magic 0xAF44), 16-bit pixels in 5-5-5"},
        {FlcHiColourMagic, 16, "FLC (magic 0xAF44), 16-bit pixels in 5-6-5"},
        {FlcHiColourMagic, 24, "FLC (magic 0xAF44), pixels of depth 24 (not shown)"},
    };
    for (const auto& [Magic, Depth, Text] : Cases)
        EXPECT_EQ(FlicKindText(Magic, Depth), Text);
}

TEST(FindingText, NumbersAreGroupedByThousands)
{
    // 999 and 1000 lie on either side of the first comma. INT64_MIN has no positive counterpart in
    // int64_t, so grouping must not rely on negating the value in that type.
    const std::pair<int64_t, const char*> Cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {81204, "81,204"}, {-16711936, "-16,711,936"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [Value, Text] : Cases)
        EXPECT_EQ(GroupedNumber(Value), Text);
    // Four upper-case digits, padded with zeros: 0xA becomes 0x000A.
    EXPECT_EQ(Hex4(0x11AF), "0x11AF");
    EXPECT_EQ(Hex4(0xA), "0x000A");
}

}  // namespace
