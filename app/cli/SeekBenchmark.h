#pragma once

#include <cstdint>
#include <optional>
#include <string>

// tarvoplayer --benchmark FILE --seek: random access. After one pass through
// FILE in order, goes to Seeks frames chosen at random from a generator
// seeded with Seed (itself chosen at random when not given), each by
// GotoFrame of a paused player, then steps back 100 times from the last
// frame as Previous Frame does, and prints
//   seed=S
//   seeks=N seconds=S per_seek_ms=M
//   median_ms=A p99_ms=Q worst_ms=W cpu_median_ms=C cpu_p99_ms=R cpu_worst_ms=X
//   steps_back=B step_back_median_ms=D step_back_worst_ms=E step_back_cpu_median_ms=F
//   pass_seconds=P snapshots=K index_mib=I peak_rss_mib=R
// (p99 is the 99th percentile; the cpu figures count the processor time of
// the seeking thread alone; the peak
// resident memory counts the pages of the file that the reading mapped in).
// IndexMiB is the seek index's memory budget (0: no index; the player's
// default when not given). Errors, and damage in the file, are told on
// standard error. Returns the process exit code: 0, or 1 after an error or
// damage.
int RunSeekBenchmark(const std::string& FileName, std::optional<uint32_t> Seed, std::optional<uint32_t> IndexMiB,
                     int Seeks = 1000);
