/*
 * Holds one shown frame as text until its on-screen time is known. Shown stores it, and the first
 * paint the event filter sees completes its line. A newer frame or the destructor completes it
 * with "-" instead.
 */
#include "FrameLog.h"

#include "TickCount.h"

#include <QEvent>
#include <QWidget>

#include <sys/resource.h>

namespace {

uint64_t CpuMilliseconds()
{
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    // Each time is cut to whole milliseconds before the sum: 1 s and 250999 us count as 1250.
    const auto Ms = [](const timeval& T) { return uint64_t(T.tv_sec) * 1000 + uint64_t(T.tv_usec) / 1000; };
    return Ms(Usage.ru_utime) + Ms(Usage.ru_stime);
}

}  // namespace

std::unique_ptr<TFrameLog> TFrameLog::Open(const std::string& Path)
{
    std::FILE* File = std::fopen(Path.c_str(), "w");
    if (!File)
        return nullptr;
    return std::unique_ptr<TFrameLog>(new TFrameLog(File));
}

TFrameLog::TFrameLog(std::FILE* File) : FFile(File), FStart(GetTickCount())
{
    std::fputs("# frame due shown on_screen\n", FFile);
    std::fflush(FFile);
}

TFrameLog::~TFrameLog()
{
    Flush("-");
    std::fprintf(FFile, "# cpu_ms %llu wall_ms %u\n", static_cast<unsigned long long>(CpuMilliseconds()),
                 GetTickCount() - FStart);
    std::fclose(FFile);
}

void TFrameLog::Shown(uint16_t Frame, uint32_t Due, uint32_t Now)
{
    Flush("-");
    // Three numbers of at most 5, 10 and 10 digits fit the buffer.
    std::snprintf(FPending, sizeof FPending, "%u %u %u", Frame, Due, Now);
}

void TFrameLog::Watch(QWidget& Widget)
{
    Widget.installEventFilter(this);
}

bool TFrameLog::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::Paint && FPending[0] != 0)
        Flush(std::to_string(GetTickCount()).c_str());
    return QObject::eventFilter(Watched, Event);
}

void TFrameLog::Flush(const char* OnScreen)
{
    if (FPending[0] == 0)
        return;
    std::fprintf(FFile, "%s %s\n", FPending, OnScreen);
    std::fflush(FFile);
    // An empty text means nothing is pending, so further paints of this frame add no line.
    FPending[0] = 0;
}
