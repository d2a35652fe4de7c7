#include "GifDelays.h"

#include "FliFileLayout.h"

namespace {

// The shortest delay browsers honour, in hundredths.
constexpr uint16_t FastestDelay = 2;

// A / B rounded to the nearest whole number, ties to even.
uint64_t RoundedQuotient(uint64_t A, uint64_t B)
{
    const uint64_t Quotient = A / B;
    const uint64_t Twice = 2 * (A % B);
    return Quotient + ((Twice > B || (Twice == B && Quotient % 2 == 1)) ? 1 : 0);
}

}  // namespace

TGifDelays::TGifDelays(uint16_t Magic, int16_t Speed, TRule Rule)
    // Jiffies: Speed x 100 / 70 hundredths; milliseconds: Speed / 10.
    : FNumerator(Speed > 0 ? uint64_t(Speed) * (Magic == FliMagic ? 10 : 1) : 0),
      FDenominator(Magic == FliMagic ? 7 : 10), FRule(Rule)
{
}

bool TGifDelays::Floored() const
{
    return FNumerator == 0 || (FRule == TRule::Honoured && FNumerator < FastestDelay * FDenominator);
}

uint16_t TGifDelays::Next()
{
    if (Floored())
        return FastestDelay;
    ++FFrames;
    const uint64_t Total = RoundedQuotient(FFrames * FNumerator, FDenominator);
    const uint64_t Delay = Total - FWritten;
    FWritten = Total;
    // At most 46810 (32767 jiffies): the format's 16 bits always hold it.
    // From a frame time of 2 hundredths up, no delay is below 2: the
    // rounded total grows by at least 2 at each frame.
    return static_cast<uint16_t>(Delay);
}

double TGifDelays::Slowdown() const
{
    if (FNumerator == 0 || !Floored())
        return 1;
    return double(FastestDelay * FDenominator) / double(FNumerator);
}

double TGifDelays::FrameMilliseconds() const
{
    return 10.0 * double(FNumerator) / double(FDenominator);
}
