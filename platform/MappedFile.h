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
    // Whether what was read from the map up to End is still the file's.
    // A file cut short inside a page leaves the rest of that page mapped
    // and reading as zeros, with no fault to catch; the page after it,
    // though, is gone whole. So this touches the page after End's (the
    // guard marks the map if it is gone), or, where End lies in the map's
    // last page, asks the file's size.
    bool StillHolds(int64_t End) const noexcept;

private:
    int FHandle = -1;
    const uint8_t* FData = nullptr;
    int64_t FSize = 0;
    int FSlot = -1;
};
