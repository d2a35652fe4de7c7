#include "FrameLog.h"

#include "TickCount.h"

#include <cstdio>
#include <sys/resource.h>

namespace {

uint64_t CpuMilliseconds()
{
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    const auto Ms = [](const timeval& T) { return uint64_t(T.tv_sec) * 1000 + uint64_t(T.tv_usec) / 1000; };
    return Ms(Usage.ru_utime) + Ms(Usage.ru_stime);
}

}  // namespace

TFrameLog::TFrameLog(std::string Path) : FPath(std::move(Path)), FStart(GetTickCount())
{
    FEntries.reserve(1 << 16);
}

TFrameLog::~TFrameLog()
{
    std::FILE* File = std::fopen(FPath.c_str(), "w");
    if (!File)
        return;
    // The first line: CPU time of the whole process against the time it ran.
    std::fprintf(File, "# cpu_ms %llu wall_ms %u\n", static_cast<unsigned long long>(CpuMilliseconds()),
                 GetTickCount() - FStart);
    // A frame never put on the screen (another was shown before the screen
    // was updated) has "-" for on_screen.
    std::fprintf(File, "# frame due shown on_screen\n");
    for (const TEntry& Entry : FEntries) {
        std::fprintf(File, "%u %u %u ", Entry.Frame, Entry.Due, Entry.Shown);
        if (Entry.Pending)
            std::fprintf(File, "-\n");
        else
            std::fprintf(File, "%u\n", Entry.OnScreen);
    }
    std::fclose(File);
}

void TFrameLog::Shown(uint16_t Frame, uint32_t Due, uint32_t Now)
{
    FEntries.push_back({Frame, Due, Now, 0, true});
}

void TFrameLog::OnScreen(uint32_t Now)
{
    if (!FEntries.empty() && FEntries.back().Pending) {
        FEntries.back().OnScreen = Now;
        FEntries.back().Pending = false;
    }
}
