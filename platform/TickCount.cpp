/*
 * Answers from the installed source, or from the steady clock while that source is empty.
 */
#include "TickCount.h"

#include <chrono>

namespace {

uint32_t SteadyTicks()
{
    using namespace std::chrono;
    const auto Now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch());
    // Keeps the low 32 bits: after 4294967295, about 49.7 days, comes 0.
    return static_cast<uint32_t>(Now.count());
}

TTickSource& Source()
{
    static TTickSource Current;
    return Current;
}

}  // namespace

uint32_t GetTickCount()
{
    const TTickSource& Current = Source();
    return Current ? Current() : SteadyTicks();
}

TTickSource SetTickSource(TTickSource NewSource)
{
    TTickSource Previous = std::move(Source());
    Source() = std::move(NewSource);
    return Previous;
}
