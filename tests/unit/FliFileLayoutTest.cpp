// The FLIC file layout: the three header records read from little-endian
// bytes, and IsFliFile probing real files on disk — good ones, other magics,
// missing names, directories, short files and files that cannot be opened.

#include "DiskFixtures.h"
#include "Exceptions.h"
#include "ExpectFailure.h"
#include "FliFileLayout.h"
#include "FliPlayerTimer.h"
#include "FlicWriter.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A header that no probe of these tests can produce, to see it left alone.
TFliHeader Untouched()
{
    TFliHeader Header;
    Header.Magic = 0x5A5A;
    Header.Width = 77;
    return Header;
}

// Compares just the two fields that Untouched sets; a new field has to be added in both places to
// be covered.
void ExpectUntouched(const TFliHeader& Header)
{
    EXPECT_EQ(Header.Magic, 0x5A5A);
    EXPECT_EQ(Header.Width, 77);
}

TEST(FliHeader, FieldsAreReadLittleEndianAndUninterpretedBytesKept)
{
    uint8_t Bytes[FliHeaderSize];
    // The values wrap past 255, but a step of 3 repeats only after 256 bytes, so all 128 differ
    // and a reserved range copied from the wrong offset shows up.
    for (int I = 0; I < FliHeaderSize; ++I)
        Bytes[I] = uint8_t(3 * I + 1);
    // These eight bytes land at offsets 4 to 11, two per field and low byte first: 0x12, 0xAF
    // gives the magic 0xAF12.
    const uint8_t Fields[] = {0x12, 0xAF, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    std::memcpy(Bytes + 4, Fields, sizeof Fields);
    const uint8_t SpeedField[] = {0xFE, 0xFF, 0x34, 0x12};  // FLC: only the low half counts
    std::memcpy(Bytes + 16, SpeedField, sizeof SpeedField);

    TFliHeader Header;
    Header.Read(Bytes);

    EXPECT_EQ(Header.Magic, 0xAF12);
    EXPECT_EQ(Header.Frames, 0x0201);
    EXPECT_EQ(Header.Width, 0x0403);
    EXPECT_EQ(Header.Height, 0x0605);
    // 0xFE, 0xFF reads as 0xFFFE, which is -2 in a signed 16-bit field.
    EXPECT_EQ(Header.Speed, -2);
    EXPECT_TRUE(std::equal(Header.Reserved0, Header.Reserved0 + 4, Bytes));
    EXPECT_TRUE(std::equal(Header.Reserved12, Header.Reserved12 + 4, Bytes + 12));
    // The range begins with the upper half of the FLC speed, 0x34 and 0x12, and runs to the
    // header's end: 18 + 110 = 128.
    EXPECT_TRUE(std::equal(Header.Reserved18, Header.Reserved18 + 110, Bytes + 18));
}

TEST(FliFrameAndChunkHeaders, FieldsAreReadLittleEndianWithSignedSizes)
{
    // The size bytes form 0xFFFFFFF0, which is -16 when signed. The last eight bytes only fill the
    // header up to its 16 bytes.
    const uint8_t FrameBytes[FliFrameHeaderSize] = {0xF0, 0xFF, 0xFF, 0xFF, 0xFA, 0xF1, 0x03, 0x01,
                                                    1, 2, 3, 4, 5, 6, 7, 8};
    TFliFrameHeader Frame;
    Frame.Read(FrameBytes);
    EXPECT_EQ(Frame.Size, -16);
    EXPECT_EQ(Frame.FrameType, FrameTypeFrame);
    EXPECT_EQ(Frame.Chunks, 0x0103);

    const uint8_t ChunkBytes[FliChunkHeaderSize] = {0x10, 0x27, 0x00, 0x80, 0x0F, 0x00};
    TFliChunkHeader Chunk;
    Chunk.Read(ChunkBytes);
    // The top bit is set, so the size must come out negative: -2147483648 + 10000 = -2147473648.
    EXPECT_EQ(Chunk.Size, int32_t(0x80002710u));
    EXPECT_EQ(Chunk.ChunkType, BYTE_RUN);
}

// A file and what probing it must give. The uninterpreted bytes 20 to 127
// get a pattern, to see that the header keeps them.
struct TProbeCase {
    const char* Name;
    uint16_t Magic;
    uint16_t Width;
    uint16_t Height;
    uint32_t Speed;
    // Serves both as the number of frames written and as the frame count expected in the header.
    int BlackFrames;
    size_t GarbageBytes;  // after the header, where frames should be
    bool IsFli;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the struct's raw bytes.
void PrintTo(const TProbeCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

std::vector<uint8_t> FileBytes(const TProbeCase& Case)
{
    flic::Animation Animation;
    Animation.Magic = Case.Magic;
    Animation.Width = Case.Width;
    Animation.Height = Case.Height;
    Animation.Speed = Case.Speed;
    Animation.Frames.resize(size_t(Case.BlackFrames));
    for (flic::Frame& Frame : Animation.Frames)
        Frame.Chunks.push_back(flic::Black());
    flic::Bytes Bytes = flic::Build(Animation);
    // Starts at 20 to spare the four speed bytes at 16 to 19. Each byte gets its own offset as
    // value, and Build must have returned at least the 128 header bytes.
    for (size_t I = 20; I < FliHeaderSize; ++I)
        Bytes[I] = uint8_t(I);
    Bytes.insert(Bytes.end(), Case.GarbageBytes, 0xEE);
    return Bytes;
}

// Frame count, picture size and trailing bytes vary among the accepted rows, so only the magic may
// decide. UnreadableFileIsAnOpenErrorWithItsName takes row 0 and needs it to stay a good file.
const TProbeCase ProbeCases[] = {
    {"Fli", 0xAF11, 320, 200, 5, 1, 0, true},
    {"FlcOfExactly128Bytes", 0xAF12, 64, 48, 50, 0, 0, true},
    {"NoFramesAndNoSize", 0xAF11, 0, 0, 0, 0, 0, true},
    {"GarbageWhereFramesShouldBe", 0xAF12, 8, 8, 0, 0, 40, true},
    {"ByteSwappedMagic", 0x11AF, 640, 480, 0, 0, 0, false},
    {"OtherMagic", 0x1234, 2, 3, 7, 1, 0, false},
    {"ZeroMagic", 0, 5, 6, 0, 0, 0, false},
};

class FliProbe : public testing::TestWithParam<TProbeCase> {};

TEST_P(FliProbe, ResultFollowsTheMagicAndHeaderHoldsTheFirst128Bytes)
{
    const TProbeCase& Case = GetParam();
    const TScratchFolder Folder;
    const std::string Name = Folder.File("probe.fli");
    const std::vector<uint8_t> Bytes = FileBytes(Case);
    flic::WriteFile(Name, Bytes);

    TFliHeader Header;
    // The checks below run for rejected magics too: a false result still has to deliver the header
    // that was read.
    EXPECT_EQ(TFliPlayerTimer::IsFliFile(Name, Header), Case.IsFli);

    EXPECT_EQ(Header.Magic, Case.Magic);
    EXPECT_EQ(Header.Frames, Case.BlackFrames);
    EXPECT_EQ(Header.Width, Case.Width);
    EXPECT_EQ(Header.Height, Case.Height);
    // The case holds 32 bits, the header field the low 16 as a signed number, hence the cast.
    EXPECT_EQ(Header.Speed, int16_t(Case.Speed));
    EXPECT_TRUE(std::equal(Header.Reserved18, Header.Reserved18 + 110, Bytes.begin() + 18));
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, FliProbe, testing::ValuesIn(ProbeCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FliProbeFailures, MissingNameOrDirectoryIsNoFileAndNoError)
{
    const TScratchFolder Folder;
    // An absent file, an empty name and the folder itself.
    for (const std::string& Name : {Folder.File("missing.fli"), std::string(), Folder.Path()}) {
        TFliHeader Header = Untouched();
        EXPECT_FALSE(TFliPlayerTimer::IsFliFile(Name, Header)) << Name;
        ExpectUntouched(Header);
    }
}

TEST(FliProbeFailures, ShortFileIsAReadErrorAndTheFileIsClosedAgain)
{
    const TScratchFolder Folder;
    // Empty, a single byte, and one byte short of the 128-byte header.
    for (const size_t Size : {0, 1, 127}) {
        const std::string Name = Folder.File("short" + std::to_string(Size) + ".fli");
        flic::WriteFile(Name, std::vector<uint8_t>(Size, 0x11));
        // Counted after the file is written and before the probe, so a difference can only come
        // from a handle the probe left open.
        const int OpenBefore = OpenFileCount();
        TFliHeader Header = Untouched();

        ExpectFailure<EReadError>([&] { TFliPlayerTimer::IsFliFile(Name, Header); }, "Stream read error");

        EXPECT_EQ(OpenFileCount(), OpenBefore) << Size << " bytes";
        // A partly filled header would show here, since the file's 0x11 bytes would make the magic
        // 0x1111.
        ExpectUntouched(Header);
    }
}

// Names that exist but cannot be opened: the open error reaches the caller,
// and nothing waits for a writer that never comes.
TEST(FliProbeFailures, UnopenableFileIsAnOpenErrorWithItsName)
{
    const TScratchFolder Folder;
    const std::string Socket = Folder.File("socket.fli");
    const std::string Pipe = Folder.File("pipe.fli");
    MakeSocketFile(Socket);
    MakeFifo(Pipe);
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain blocking open
    // would hang this test rather than fail it.
    for (const std::string& Name : {Socket, Pipe}) {
        TFliHeader Header = Untouched();
        ExpectFailure<EFOpenError>([&] { TFliPlayerTimer::IsFliFile(Name, Header); }, "Cannot open file " + Name);
        ExpectUntouched(Header);
    }
}

TEST(FliProbeFailures, UnreadableFileIsAnOpenErrorWithItsName)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their permissions";
    const TScratchFolder Folder;
    const std::string Name = Folder.File("locked.fli");
    flic::WriteFile(Name, FileBytes(ProbeCases[0]));
    // Asserted, because with the permissions still in place the probe would succeed and the
    // missing exception would point to the wrong cause.
    ASSERT_EQ(::chmod(Name.c_str(), 0), 0);
    TFliHeader Header;
    ExpectFailure<EFOpenError>([&] { TFliPlayerTimer::IsFliFile(Name, Header); }, "Cannot open file " + Name);
}

}  // namespace
