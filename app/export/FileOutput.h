#pragma once
// A file written whole or not at all. The bytes go to a new file beside
// the one named; once every write, the flush to the disk and the close
// have succeeded, it is renamed over the name. Until then, and whenever
// one of them fails, a file of that name stays as it was and the new one
// is removed.
//
// A name that is a symbolic link is written where the link points: the
// file it points to is replaced, the link stays. A folder, a FIFO or a
// device is refused: nothing is written through such a name. A file that
// is replaced keeps its permissions; a new one gets those the umask allows.

#include "ByteOutput.h"

#include <cstdint>
#include <string>

class TFileOutput final : public TByteOutput {
public:
    // ToDisk waits in Commit until the data is on the disk, so that a crash
    // of the machine cannot leave the name holding a file without its
    // data; None leaves that to the system.
    enum class TFlush { ToDisk, None };

    explicit TFileOutput(std::string FileName, TFlush Flush = TFlush::ToDisk);
    // Discards what was not committed.
    ~TFileOutput() override;
    TFileOutput(const TFileOutput&) = delete;
    TFileOutput& operator=(const TFileOutput&) = delete;

    void Open() override;
    void Write(const uint8_t* Data, size_t Size) override;
    void Commit() override;
    void Discard() noexcept override;

    // Writes over bytes written before, for a format whose header is known
    // only at its end.
    void WriteAt(uint64_t Offset, const uint8_t* Data, size_t Size);
    // The new file until it is committed, for a writer that reads its work
    // back before it takes the name.
    const std::string& TemporaryName() const { return FTemporary; }

private:
    // Discards, then raises "Doing NAME: reason" for the system's Error.
    [[noreturn]] void Fail(const char* Doing, int Error);

    std::string FName;
    TFlush FFlush;
    std::string FTarget;     // the file replaced: the name, or where its link points
    std::string FTemporary;  // the new file until it is renamed
    int FDescriptor = -1;
    uint64_t FEnd = 0;  // where Write goes on
};
