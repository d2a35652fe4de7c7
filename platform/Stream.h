#pragma once
// Streams read animation files. Every read asks for an exact number of bytes:
// a read that cannot be satisfied in full is an error ("Stream read error"),
// never a silent short read. Moving past the end is allowed; only reading
// there fails.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class TSeekOrigin { Beginning, Current, End };

class TStream {
public:
    virtual ~TStream() = default;

    // Reads exactly Count bytes into Buffer or raises EReadError.
    virtual void ReadBuffer(void* Buffer, int64_t Count) = 0;
    // Moves the position and returns the new one. A position before the
    // start is an error (EReadError); one past the end is not.
    virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;
    virtual int64_t Position() const = 0;
    virtual int64_t Size() const = 0;

    // Where the stream holds the file in memory: the next Count bytes where
    // they lie, read past as ReadBuffer would, and valid until the next call
    // on the stream. Elsewhere nullptr, and nothing is read.
    virtual const uint8_t* ReadInPlace(int64_t Count)
    {
        (void)Count;
        return nullptr;
    }
    // False once bytes handed out in place may no longer be the file's (it
    // shrank under them, and what was lost reads as zeros).
    virtual bool InPlaceIntact() const { return true; }
};

// A file opened read-only for the life of the stream.
class TFileStream final : public TStream {
public:
    // Mapped reads the file through memory where the system allows it: no
    // system call per read, the cheapest way to read most of a file. Direct
    // asks the system for each read: cheaper for a few bytes here and there
    // across a large file, where each page of a map touched once costs a
    // page fault.
    enum class TAccess { Mapped, Direct };

    // Raises EFOpenError ("Cannot open file <name>") when it cannot be opened.
    explicit TFileStream(const std::string& FileName, TAccess Access = TAccess::Mapped);
    ~TFileStream() override;

    void ReadBuffer(void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t Position() const override { return FPosition; }
    int64_t Size() const override;
    const uint8_t* ReadInPlace(int64_t Count) override;
    bool InPlaceIntact() const override;

private:
    // The Count bytes from the position where they lie in the map, or
    // nullptr where the map does not hold them all.
    const uint8_t* MappedBytes(int64_t Count) const;

    int FHandle = -1;
    int64_t FPosition = 0;
    // The file as it was when opened, read through memory where it can be.
    std::unique_ptr<class TMappedFile> FMap;
    int64_t FInPlaceEnd = 0;  // where the bytes last handed out in place end
};

// The same interface over bytes in memory, for tests and fuzzing.
class TMemoryStream final : public TStream {
public:
    explicit TMemoryStream(std::vector<uint8_t> Data) : FData(std::move(Data)) {}

    void ReadBuffer(void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t Position() const override { return FPosition; }
    int64_t Size() const override { return static_cast<int64_t>(FData.size()); }

private:
    std::vector<uint8_t> FData;
    int64_t FPosition = 0;
};

// The new position for a seek, shared by both streams; raises EReadError for
// a position before the start or beyond what 64 bits hold.
int64_t SeekTarget(int64_t Position, int64_t Size, int64_t Offset, TSeekOrigin Origin);
