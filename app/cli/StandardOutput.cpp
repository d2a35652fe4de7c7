/*
 * Turns a write failure that stdio kept to itself into one line on standard error and an exit
 * status.
 */
#include "StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int CheckStandardOutput(int Status)
{
    // Zeroed so that a flush failing without a reason prints no stale one.
    errno = 0;
    const bool Flushed = std::fflush(stdout) == 0;
    if (Flushed && !std::ferror(stdout))
        return Status;
    // An earlier failure may have left no reason behind.
    const int Reason = Flushed ? 0 : errno;
    std::fprintf(stderr, "tarvoplayer: cannot write to standard output%s%s\n", Reason ? ": " : "",
                 Reason ? std::strerror(Reason) : "");
    return OutputFailedStatus;
}
