#include "GifDelays.h"

#include "FliFileLayout.h"

namespace {

constexpr uint16_t FastestDelay = 2;

// A / B rounded to the nearest whole number, ties to even.
uint64_t RoundedQuotient(uint64_t A, uint64_t B)
{
    const uint64_t Quotient = A / B;
    const uint64_t Twice = 2 * (A % B);
    return Quotient + ((Twice > B || (Twice == B && Quotient % 2 == 1)) ? 1 : 0);
}

}  // namespace

TGifDelays::TGifDelays(uint16_t Magic, int16_t Speed)
    // Jiffies: Speed x 100 / 70 hundredths; milliseconds: Speed / 10.
    : FNumerator(Speed > 0 ? uint64_t(Speed) * (Magic == FliMagic ? 10 : 1) : 0),
      FDenominator(Magic == FliMagic ? 7 : 10)
{
}

uint16_t TGifDelays::Next()
{
    if (FNumerator == 0)
        return FastestDelay;
    ++FFrames;
    const uint64_t Total = RoundedQuotient(FFrames * FNumerator, FDenominator);
    const uint64_t Delay = Total - FWritten;
    FWritten = Total;
    // At most 46810 (32767 jiffies): the format's 16 bits always hold it.
    return static_cast<uint16_t>(Delay);
}
