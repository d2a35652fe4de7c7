#pragma once
// How much of a block of memory the system has really committed: zeroed
// memory from a large allocation costs nothing until it is written.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes of the pages of [Start, Start + Length) that are resident.
inline size_t ResidentBytes(const void* Start, size_t Length)
{
    const auto PageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t First = reinterpret_cast<uintptr_t>(Start) & ~(PageSize - 1);
    const uintptr_t End = reinterpret_cast<uintptr_t>(Start) + Length;
    std::vector<unsigned char> Pages((End - First + PageSize - 1) / PageSize);
    if (::mincore(reinterpret_cast<void*>(First), End - First, Pages.data()) != 0)
        return Length;  // cannot tell: as if all of it were
    size_t Resident = 0;
    for (const unsigned char Page : Pages)
        Resident += (Page & 1) * PageSize;
    return Resident;
}
