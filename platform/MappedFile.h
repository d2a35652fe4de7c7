#pragma once
// A read-only memory map of an open file, so that reading it costs no
// system call and no copy in the kernel.
//
// A mapped file that another program truncates would kill the process
// (SIGBUS) at the first touch of a page past the new end. A guard catches
// exactly those faults: it puts a page of zeros where the lost page was and
// notes that the map is damaged, so the reader sees the failure as a read
// error instead. Faults elsewhere go on to whatever handled them before.

#include <cstddef>
#include <cstdint>

class TMappedFile {
public:
    // Maps Size bytes of the open file Handle (Size > 0). Valid() is false
    // when the system refuses the map (a file system that cannot, no room
    // for the guard to watch another map): callers read the file instead.
    TMappedFile(int Handle, int64_t Size) noexcept;
    ~TMappedFile();
    TMappedFile(const TMappedFile&) = delete;
    TMappedFile& operator=(const TMappedFile&) = delete;

    bool Valid() const noexcept { return FData != nullptr; }
    const uint8_t* Data() const noexcept { return FData; }
    int64_t Size() const noexcept { return FSize; }
    // Whether a page has been lost since the map was made: what was read
    // from it may be zeros instead of the file.
    bool Damaged() const noexcept;

private:
    const uint8_t* FData = nullptr;
    int64_t FSize = 0;
    int FSlot = -1;
};
