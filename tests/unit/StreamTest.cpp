// The file and memory streams behind one interface: exact reads, seeks from
// every origin, and the errors the frame reader relies on — a read that
// cannot be served in full fails, it never returns fewer bytes.

#include "DiskFixtures.h"
#include "Exceptions.h"
#include "ExpectFailure.h"
#include "FlicWriter.h"
#include "Stream.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Runs the same checks on three kinds of stream: a file read through its map, a file read
// directly, and memory. A source type turns a list of bytes into an open stream, and the fixture
// owns one source for each test. The typed tests then see nothing but the TStream interface, so
// one set of expectations binds all three. Failures to open a file have a separate, untyped test.
template <TFileStream::TAccess Access>
struct TFileSource {
    // Lives in the fixture's source, so the stream, a local of the test body, is destroyed before
    // the folder.
    TScratchFolder Folder;
    std::unique_ptr<TStream> Open(const std::vector<uint8_t>& Bytes)
    {
        const std::string Name = Folder.File("stream.bin");
        flic::WriteFile(Name, Bytes);
        // Opened only after the bytes are written, because a map covers the file as it was at the
        // open.
        return std::make_unique<TFileStream>(Name, Access);
    }
};
using TMappedFileSource = TFileSource<TFileStream::TAccess::Mapped>;
using TDirectFileSource = TFileSource<TFileStream::TAccess::Direct>;

struct TMemorySource {
    std::unique_ptr<TStream> Open(const std::vector<uint8_t>& Bytes) { return std::make_unique<TMemoryStream>(Bytes); }
};

template <class TSource>
class Streams : public testing::Test {
protected:
    // Each byte equals its own position, so a value read shows where it came from.
    std::unique_ptr<TStream> OpenTen() { return Source.Open({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}); }
    TSource Source;
};

struct TSourceNames {
    template <class TSource>
    static std::string GetName(int)
    {
        // A source added to TSources needs its own branch here, or it is reported as Memory.
        return std::is_same_v<TSource, TMappedFileSource>   ? "File"
               : std::is_same_v<TSource, TDirectFileSource> ? "DirectFile"
                                                            : "Memory";
    }
};

using TSources = testing::Types<TMappedFileSource, TDirectFileSource, TMemorySource>;
TYPED_TEST_SUITE(Streams, TSources, TSourceNames);

TYPED_TEST(Streams, ReadsExactlyAndSeeksFromEveryOrigin)
{
    const auto Stream = this->OpenTen();
    EXPECT_EQ(Stream->Size(), 10);
    uint8_t Bytes[4] = {};
    Stream->ReadBuffer(Bytes, 3);
    EXPECT_EQ(Bytes[2], 2);
    EXPECT_EQ(Stream->Position(), 3);
    // A read of zero bytes succeeds and moves nothing.
    Stream->ReadBuffer(Bytes, 0);
    EXPECT_EQ(Stream->Position(), 3);

    EXPECT_EQ(Stream->Seek(2, TSeekOrigin::Current), 5);
    EXPECT_EQ(Stream->Seek(-1, TSeekOrigin::End), 9);
    Stream->ReadBuffer(Bytes, 1);
    EXPECT_EQ(Bytes[0], 9);
    EXPECT_EQ(Stream->Seek(7, TSeekOrigin::Beginning), 7);
    EXPECT_EQ(Stream->Seek(5, TSeekOrigin::End), 15) << "moving past the end is allowed";
}

TYPED_TEST(Streams, ReadThatCannotBeServedInFullFails)
{
    const auto Stream = this->OpenTen();
    // With ten bytes, 8 + 3 ends one past the end; the others are too long from the start, at the
    // end, beyond it, and negative.
    const struct {
        int64_t Position;
        int64_t Count;
    } Reads[] = {{8, 3}, {0, 11}, {10, 1}, {15, 1}, {0, -1}};
    for (const auto& Read : Reads) {
        Stream->Seek(Read.Position, TSeekOrigin::Beginning);
        uint8_t Bytes[16] = {};
        ExpectFailure<EReadError>([&] { Stream->ReadBuffer(Bytes, Read.Count); }, "Stream read error");
    }
}

TYPED_TEST(Streams, SeekBeforeTheStartOrBeyond64BitsFailsAndKeepsThePosition)
{
    const auto Stream = this->OpenTen();
    Stream->Seek(4, TSeekOrigin::Beginning);
    // From position 4 of 10, the first three all land on -1. The fourth overflows 64 bits; the
    // last fits but is far below zero.
    const struct {
        int64_t Offset;
        TSeekOrigin Origin;
    } Seeks[] = {{-1, TSeekOrigin::Beginning},
                 {-5, TSeekOrigin::Current},
                 {-11, TSeekOrigin::End},
                 {std::numeric_limits<int64_t>::max(), TSeekOrigin::Current},
                 {std::numeric_limits<int64_t>::min(), TSeekOrigin::End}};
    for (const auto& Seek : Seeks) {
        ExpectFailure<EReadError>([&] { Stream->Seek(Seek.Offset, Seek.Origin); }, "Stream read error");
        EXPECT_EQ(Stream->Position(), 4);
    }
}

// The error names the file, and its reason says why in the system's words.
TEST(FileStream, NameThatIsNoReadableFileIsAnOpenErrorWithItsReason)
{
    const TScratchFolder Folder;
    const std::string Pipe = Folder.File("pipe");
    const std::string Socket = Folder.File("socket");
    // A plain open of a pipe for reading waits for a writer, and none ever comes here.
    MakeFifo(Pipe);
    MakeSocketFile(Socket);
    const struct {
        std::string Name;
        const char* Reason;
    } Cases[] = {{Folder.File("missing"), "No such file or directory"},
                 {Folder.Path(), "Is a directory"},
                 {Pipe, "Not a regular file"},
                 {Socket, "No such device or address"},
                 {std::string(), "No such file or directory"}};
    for (const auto& Case : Cases)
        try {
            TFileStream Stream(Case.Name);
            // Reached only if the constructor did not throw; the loop still goes on to the
            // remaining cases.
            ADD_FAILURE() << Case.Name << " was opened";
        } catch (const EFOpenError& Error) {
            EXPECT_EQ(std::string(Error.what()), "Cannot open file " + Case.Name);
            EXPECT_EQ(Error.Reason(), Case.Reason) << Case.Name;
        }
}

}  // namespace
