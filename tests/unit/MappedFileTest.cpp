// A file stream reads through a memory map of the file as it was opened.
// Files that change under it: one that another program cuts short gives
// read errors past its new end and zeros in place of the lost pages, never
// a crash; one that grows is read beyond the map; an empty one has no map.

#include "Exceptions.h"
#include "ExpectFailure.h"
#include "FlicWriter.h"
#include "Stream.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

const int64_t PageSize = ::sysconf(_SC_PAGESIZE);

// Byte I of every test file, different in neighbouring pages and never 0.
uint8_t FileByte(int64_t I)
{
    return uint8_t(1 + (I * 7 + I / PageSize) % 251);
}

std::vector<uint8_t> FileBytes(int64_t From, int64_t Count)
{
    std::vector<uint8_t> Bytes(size_t(Count), 0);
    for (int64_t I = 0; I < Count; ++I)
        Bytes[size_t(I)] = FileByte(From + I);
    return Bytes;
}

// A file of Pages memory pages in a scratch folder.
struct TPagedFile {
    explicit TPagedFile(int64_t Pages, const std::string& Leaf = "paged.bin") : Name(Folder.File(Leaf))
    {
        flic::WriteFile(Name, FileBytes(0, Pages * PageSize));
    }
    // Cuts the file, or adds to it, through a name and a handle of its
    // own, as another program would.
    void Truncate(int64_t Size) const { ASSERT_EQ(::truncate(Name.c_str(), Size), 0); }
    void Append(const std::vector<uint8_t>& Bytes) const
    {
        const int Handle = ::open(Name.c_str(), O_WRONLY | O_APPEND);
        ASSERT_GE(Handle, 0);
        EXPECT_EQ(::write(Handle, Bytes.data(), Bytes.size()), ssize_t(Bytes.size()));
        ::close(Handle);
    }

    TScratchFolder Folder;
    std::string Name;
};

std::vector<uint8_t> Read(TStream& Stream, int64_t Position, int64_t Count)
{
    std::vector<uint8_t> Bytes(size_t(Count), 0);
    Stream.Seek(Position, TSeekOrigin::Beginning);
    Stream.ReadBuffer(Bytes.data(), Count);
    return Bytes;
}

void ExpectReadError(TStream& Stream, int64_t Position, int64_t Count)
{
    SCOPED_TRACE("reading " + std::to_string(Count) + " bytes at " + std::to_string(Position));
    ExpectFailure<EReadError>([&] { Read(Stream, Position, Count); }, "Stream read error");
}

// Before and after the first touch of a lost page: reads inside the new
// size give the file's bytes, reads that reach past it fail.
TEST(MappedFile, CutShortWhileOpenFailsOnlyThePartThatIsGone)
{
    const TPagedFile File(8);
    TFileStream Stream(File.Name);
    File.Truncate(2 * PageSize);
    EXPECT_EQ(Read(Stream, 100, 300), FileBytes(100, 300));
    ExpectReadError(Stream, 5 * PageSize, 10);
    ExpectReadError(Stream, 2 * PageSize - 10, 20);
    EXPECT_EQ(Read(Stream, PageSize - 50, PageSize + 50), FileBytes(PageSize - 50, PageSize + 50));
    EXPECT_EQ(Stream.Size(), 2 * PageSize);
}

// The new end inside a page: the rest of that page is still mapped (the
// system shows it as zeros), yet it is not the file's any more.
TEST(MappedFile, CutShortInsideAPageFailsReadsPastTheNewEnd)
{
    const TPagedFile File(8);
    TFileStream Stream(File.Name);
    File.Truncate(2 * PageSize + 100);
    ExpectReadError(Stream, 2 * PageSize + 200, 10);
    ExpectReadError(Stream, 2 * PageSize + 50, 100);
    EXPECT_EQ(Read(Stream, 2 * PageSize, 100), FileBytes(2 * PageSize, 100));
}

// Bytes handed out in place before the cut read as zeros where their pages
// went, and the stream says so; a stream over another file is not affected.
TEST(MappedFile, InPlaceBytesOfLostPagesReadAsZerosAndAreNoLongerIntact)
{
    const TPagedFile File(8);
    const TPagedFile Other(8, "other.bin");
    TFileStream Stream(File.Name);
    TFileStream OtherStream(Other.Name);
    const uint8_t* Bytes = Stream.ReadInPlace(8 * PageSize);
    const uint8_t* OtherBytes = OtherStream.ReadInPlace(8 * PageSize);
    ASSERT_NE(Bytes, nullptr);
    ASSERT_NE(OtherBytes, nullptr);
    EXPECT_EQ(Stream.Position(), 8 * PageSize);
    EXPECT_TRUE(Stream.InPlaceIntact());

    File.Truncate(PageSize);
    EXPECT_EQ(std::vector<uint8_t>(Bytes, Bytes + PageSize), FileBytes(0, PageSize));
    for (int64_t Page = 1; Page < 8; ++Page)
        EXPECT_EQ(Bytes[Page * PageSize + 5], 0) << "page " << Page;
    EXPECT_FALSE(Stream.InPlaceIntact());
    Stream.Seek(0, TSeekOrigin::Beginning);
    EXPECT_EQ(Stream.ReadInPlace(10), nullptr) << "nothing more in place from a damaged map";
    EXPECT_EQ(Stream.Position(), 0);

    EXPECT_EQ(std::vector<uint8_t>(OtherBytes, OtherBytes + 8 * PageSize), FileBytes(0, 8 * PageSize));
    EXPECT_TRUE(OtherStream.InPlaceIntact());
}

// What the file gained after the open lies beyond the map: it is read from
// the file, and not handed out in place.
TEST(MappedFile, FileThatGrowsIsReadBeyondItsFirstSize)
{
    const TPagedFile File(2);
    TFileStream Stream(File.Name);
    File.Append(FileBytes(2 * PageSize, 3 * PageSize));
    EXPECT_EQ(Stream.Size(), 5 * PageSize);
    EXPECT_EQ(Read(Stream, 3 * PageSize, 100), FileBytes(3 * PageSize, 100));
    EXPECT_EQ(Read(Stream, 2 * PageSize - 50, 100), FileBytes(2 * PageSize - 50, 100));
    Stream.Seek(2 * PageSize - 50, TSeekOrigin::Beginning);
    EXPECT_EQ(Stream.ReadInPlace(100), nullptr);
    EXPECT_EQ(Stream.Position(), 2 * PageSize - 50) << "nothing is read when nothing is handed out";
    EXPECT_EQ(Read(Stream, 0, 100), FileBytes(0, 100)) << "the map still serves what it holds";
    EXPECT_TRUE(Stream.InPlaceIntact());
}

// An empty file cannot be mapped: it opens all the same, fails reads at its
// end, hands nothing out in place and reads what is written to it later.
TEST(MappedFile, EmptyFileOpensWithoutAMap)
{
    const TScratchFolder Folder;
    const std::string Name = Folder.File("empty.bin");
    flic::WriteFile(Name, {});
    TFileStream Stream(Name);
    EXPECT_EQ(Stream.Size(), 0);
    uint8_t Byte = 0;
    Stream.ReadBuffer(&Byte, 0);
    ExpectReadError(Stream, 0, 1);
    EXPECT_EQ(Stream.ReadInPlace(0), nullptr);
    EXPECT_TRUE(Stream.InPlaceIntact());
    flic::WriteFile(Name, {4, 5, 6});
    EXPECT_EQ(Read(Stream, 1, 2), (std::vector<uint8_t>{5, 6}));
}

// More streams open at once than the guard watches: the rest read the file
// instead of mapping it, and closed streams give their place back.
TEST(MappedFile, StreamsBeyondTheGuardedMapsReadTheFile)
{
    const TPagedFile File(2);
    for (int Round = 0; Round < 2; ++Round) {
        std::vector<std::unique_ptr<TFileStream>> Streams;
        for (int I = 0; I < 100; ++I)
            Streams.push_back(std::make_unique<TFileStream>(File.Name));
        EXPECT_NE(Streams.front()->ReadInPlace(10), nullptr) << "round " << Round;
        for (auto& Stream : Streams)
            ASSERT_EQ(Read(*Stream, PageSize - 3, 6), FileBytes(PageSize - 3, 6));
    }
}

// The guard takes only faults in its own maps: a lost page of any other
// map still ends the process.
TEST(MappedFileDeathTest, FaultOutsideTheGuardedMapsIsNotSwallowed)
{
    const TPagedFile Guarded(2);
    const TFileStream Stream(Guarded.Name);  // the guard is in place
    const TPagedFile File(2, "unguarded.bin");
    EXPECT_DEATH(
        {
            const int Handle = ::open(File.Name.c_str(), O_RDONLY);
            const auto* Map = static_cast<const volatile uint8_t*>(
                ::mmap(nullptr, size_t(2 * PageSize), PROT_READ, MAP_PRIVATE, Handle, 0));
            File.Truncate(0);
            (void)Map[PageSize];
            std::_Exit(0);
        },
        "");
}

}  // namespace
