#include "MappedFile.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The maps the guard watches. The signal handler reads these slots, so
// they are plain atomics in static storage: no lock, no allocation.
struct TWatchedMap {
    std::atomic<uintptr_t> Start{0};
    std::atomic<uintptr_t> End{0};
    std::atomic<bool> Damaged{false};
};

constexpr int WatchedMapCount = 64;
TWatchedMap WatchedMaps[WatchedMapCount];
std::mutex SlotLock;  // taking and freeing slots, outside the handler
struct sigaction PreviousBusAction {};
// Read once, before the handler is installed: sysconf is no call for a
// signal handler.
const uintptr_t PageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));

void OnBusError(int Signal, siginfo_t* Info, void* Context)
{
    const auto At = reinterpret_cast<uintptr_t>(Info->si_addr);
    for (TWatchedMap& Map : WatchedMaps) {
        if (At < Map.Start.load(std::memory_order_acquire) || At >= Map.End.load(std::memory_order_acquire))
            continue;
        // A page of the file that is gone: zeros in its place, and the
        // faulting read goes on with those.
        void* Page = reinterpret_cast<void*>(At & ~(PageSize - 1));
        if (::mmap(Page, PageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            Map.Damaged.store(true, std::memory_order_release);
            return;
        }
    }
    // Not one of ours: whoever handled it before does, or the default
    // action ends the process when the instruction runs again.
    if (PreviousBusAction.sa_flags & SA_SIGINFO) {
        PreviousBusAction.sa_sigaction(Signal, Info, Context);
    } else if (PreviousBusAction.sa_handler != SIG_DFL && PreviousBusAction.sa_handler != SIG_IGN) {
        PreviousBusAction.sa_handler(Signal);
    } else {
        ::signal(SIGBUS, SIG_DFL);
    }
}

bool InstallGuard()
{
    struct sigaction Action {};
    Action.sa_sigaction = OnBusError;
    Action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&Action.sa_mask);
    return ::sigaction(SIGBUS, &Action, &PreviousBusAction) == 0;
}

int TakeSlot(const uint8_t* Data, int64_t Size)
{
    static const bool Guarded = InstallGuard();
    if (!Guarded)
        return -1;
    const std::lock_guard<std::mutex> Lock(SlotLock);
    for (int Slot = 0; Slot < WatchedMapCount; ++Slot) {
        TWatchedMap& Map = WatchedMaps[Slot];
        if (Map.End.load(std::memory_order_relaxed) != 0)
            continue;
        Map.Damaged.store(false, std::memory_order_relaxed);
        Map.Start.store(reinterpret_cast<uintptr_t>(Data), std::memory_order_release);
        Map.End.store(reinterpret_cast<uintptr_t>(Data) + static_cast<uintptr_t>(Size), std::memory_order_release);
        return Slot;
    }
    return -1;
}

void FreeSlot(int Slot)
{
    const std::lock_guard<std::mutex> Lock(SlotLock);
    WatchedMaps[Slot].End.store(0, std::memory_order_release);
    WatchedMaps[Slot].Start.store(0, std::memory_order_release);
}

}  // namespace

TMappedFile::TMappedFile(int Handle, int64_t Size) noexcept
{
    if (Size <= 0 || static_cast<uint64_t>(Size) > SIZE_MAX)
        return;
    void* Map = ::mmap(nullptr, static_cast<size_t>(Size), PROT_READ, MAP_PRIVATE, Handle, 0);
    if (Map == MAP_FAILED)
        return;
    FSlot = TakeSlot(static_cast<const uint8_t*>(Map), Size);
    if (FSlot < 0) {
        ::munmap(Map, static_cast<size_t>(Size));
        return;
    }
    FData = static_cast<const uint8_t*>(Map);
    FSize = Size;
    FHandle = Handle;
}

TMappedFile::~TMappedFile()
{
    if (!FData)
        return;
    FreeSlot(FSlot);
    ::munmap(const_cast<uint8_t*>(FData), static_cast<size_t>(FSize));
}

bool TMappedFile::Damaged() const noexcept
{
    return FSlot >= 0 && WatchedMaps[FSlot].Damaged.load(std::memory_order_acquire);
}

bool TMappedFile::StillHolds(int64_t End) const noexcept
{
    if (!FData || End > FSize)
        return false;
    if (End > 0) {
        const auto Page = static_cast<int64_t>(PageSize);
        const int64_t NextPage = (End - 1) / Page * Page + Page;
        if (NextPage < FSize) {
            const volatile uint8_t* Probe = FData + NextPage;
            (void)*Probe;
        } else {
            struct stat Info {};
            if (::fstat(FHandle, &Info) != 0 || Info.st_size < End)
                return false;
        }
    }
    return !Damaged();
}
