#include "SeekBenchmark.h"

#include "FliPlayerTimer.h"
#include "HeadlessFile.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <exception>
#include <functional>
#include <random>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Steps back, after the random seeks.
constexpr int StepsBackCount = 100;

// Milliseconds of processor time this thread has used: on a busy machine a
// seek's wall time also counts the time the system gave to others.
double ThreadMilliseconds()
{
    timespec Now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
    return double(Now.tv_sec) * 1e3 + double(Now.tv_nsec) / 1e6;
}

double PeakResidentMiB()
{
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return double(Usage.ru_maxrss) / 1024.0;  // the system counts KiB
}

struct TFigures {
    double Total = 0;
    double Median = 0;
    double P99 = 0;  // the 99th percentile
    double Worst = 0;
};

TFigures FiguresOf(std::vector<double> Times)
{
    TFigures Result;
    for (const double Time : Times)
        Result.Total += Time;
    std::sort(Times.begin(), Times.end());
    const size_t Count = Times.size();
    if (Count > 0) {
        Result.Median = Count % 2 ? Times[Count / 2] : (Times[Count / 2 - 1] + Times[Count / 2]) / 2;
        Result.P99 = Times[std::min(Count - 1, (Count * 99 + 99) / 100 - 1)];
        Result.Worst = Times.back();
    }
    return Result;
}

// Opens FileName in Player, paused before frame 1 with an index of Budget
// bytes, or raises an error that says why there is nothing to go to.
void OpenPaused(TFliPlayerTimer& Player, const std::string& FileName, size_t Budget)
{
    OpenAnimationFile(Player, FileName, {.SeekIndexBudget = Budget});
    if (Player.Header().Frames == 0)
        throw Exception("the header says the animation has no frames");
}

// The wall and processor milliseconds of each of Seeks seeks to the frames
// NextFrame names; fewer when the player stops on the way.
struct TTimes {
    std::vector<double> Wall;
    std::vector<double> Processor;
};

TTimes TimeSeeks(TFliPlayerTimer& Player, int Seeks, const std::function<uint16_t()>& NextFrame)
{
    TTimes Result;
    for (int Seek = 0; Seek < Seeks && Player.State() == FliPaused; ++Seek) {
        const uint16_t FrameNo = NextFrame();
        const auto Start = TClock::now();
        const double StartProcessor = ThreadMilliseconds();
        Player.GotoFrame(FrameNo);
        Result.Processor.push_back(ThreadMilliseconds() - StartProcessor);
        Result.Wall.push_back(std::chrono::duration<double, std::milli>(TClock::now() - Start).count());
    }
    return Result;
}

void PrintFigures(uint32_t Seed, const TTimes& Seeks, const TTimes& StepsBack, double PassSeconds,
                  const TFliSeekIndex& Index)
{
    const TFigures Seconds = FiguresOf(Seeks.Wall);
    const TFigures Cpu = FiguresOf(Seeks.Processor);
    const size_t Count = Seeks.Wall.size();
    std::printf("seed=%u\n", Seed);
    std::printf("seeks=%zu seconds=%.6f per_seek_ms=%.4f\n", Count, Seconds.Total / 1000,
                Count ? Seconds.Total / double(Count) : 0.0);
    std::printf("median_ms=%.4f p99_ms=%.4f worst_ms=%.4f cpu_median_ms=%.4f cpu_p99_ms=%.4f cpu_worst_ms=%.4f\n",
                Seconds.Median, Seconds.P99, Seconds.Worst, Cpu.Median, Cpu.P99, Cpu.Worst);
    const TFigures Back = FiguresOf(StepsBack.Wall);
    std::printf("steps_back=%zu step_back_median_ms=%.4f step_back_worst_ms=%.4f step_back_cpu_median_ms=%.4f\n",
                StepsBack.Wall.size(), Back.Median, Back.Worst, FiguresOf(StepsBack.Processor).Median);
    std::printf("pass_seconds=%.6f snapshots=%zu index_mib=%.1f peak_rss_mib=%.1f\n", PassSeconds, Index.Count(),
                double(Index.MemoryUsed()) / (1 << 20), PeakResidentMiB());
}

}  // namespace

int RunSeekBenchmark(const std::string& FileName, std::optional<uint32_t> Seed, std::optional<uint32_t> IndexMiB,
                     int Seeks)
{
    const uint32_t UsedSeed = Seed.value_or(std::random_device()());
    try {
        // A paused player the size of nothing: painting costs nothing, and
        // every seek is GotoFrame's work alone.
        TFliPlayerTimer Player;
        OpenPaused(Player, FileName, IndexMiB ? size_t(*IndexMiB) << 20 : TFliSeekIndex::DefaultBudget);
        const auto PassStart = TClock::now();
        Player.GotoFrame(Player.Header().Frames);
        const double PassSeconds = std::chrono::duration<double>(TClock::now() - PassStart).count();

        const uint16_t Frames = Player.Header().Frames;
        std::mt19937 Random(UsedSeed);
        const TTimes Jumps = TimeSeeks(Player, Seeks, [&] { return static_cast<uint16_t>(1 + Random() % Frames); });
        // Then as Previous Frame steps back, from the last frame on.
        Player.GotoFrame(Frames);
        uint16_t Back = Frames;
        const TTimes StepsBack = TimeSeeks(Player, std::min<int>(StepsBackCount, Frames - 1), [&] { return --Back; });
        PrintFigures(UsedSeed, Jumps, StepsBack, PassSeconds, Player.SeekIndex());
        if (Player.FileDamage())
            ReportFileDamage(FileName, Player.FileDamage());
        return int(Jumps.Wall.size()) == Seeks && !Player.FileDamage() ? 0 : 1;
    } catch (const std::exception& Error) {
        ReportFileError(FileName, Error);
        return 1;
    }
}
