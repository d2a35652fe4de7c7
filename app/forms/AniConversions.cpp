#include "AniConversions.h"

#include "Exceptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

constexpr double SecondsPerJiffy = 1.0 / 70.0;
// Added to a divisor so that it is never zero and so that an exact half of a
// quotient tips to the lower neighbour.
constexpr double DivisorNudge = 0.00001;
constexpr int64_t MsPerMinute = 60000;
constexpr int64_t MsPerSecond = 1000;
constexpr int FpsSignificantDigits = 6;
constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();

// Width - 1 zeros in front of Digits, then the last Width characters.
std::string LastDigits(const std::string& Digits, int Width)
{
    if (Width <= 0)
        return {};
    const std::string Padded = std::string(static_cast<size_t>(Width - 1), '0') + Digits;
    return Padded.substr(Padded.size() - static_cast<size_t>(Width));
}

// Nearest whole number, an exact half going to the even one. Done by hand so
// that the result does not depend on the floating-point rounding mode.
double RoundHalfEven(double Value)
{
    const double Floor = std::floor(Value);
    const double Fraction = Value - Floor; // exact for every double
    if (Fraction > 0.5)
        return Floor + 1;
    if (Fraction < 0.5)
        return Floor;
    return std::fmod(Floor, 2.0) == 0 ? Floor : Floor + 1;
}

// ---- Frames-per-second text ------------------------------------------------

// Value = 0.Digits x 10^Point. Digits starts with zeros when Value < 1.
struct TDecimal {
    std::string Digits;
    int Point;
};

// The exact decimal expansion of a finite, non-negative double. Every such
// value has one: at most 309 integer and 1074 fraction digits. Rounding the
// digits (not the binary value) is what makes 6.25 give 6.3.
TDecimal ExactDecimal(double Value)
{
    constexpr int MaxFractionDigits = 1074;
    std::array<char, 1500> Buffer{};
    const auto Result = std::to_chars(Buffer.data(), Buffer.data() + Buffer.size(), Value,
                                      std::chars_format::fixed, MaxFractionDigits);
    const std::string Text(Buffer.data(), Result.ptr);
    const size_t Dot = Text.find('.');
    std::string Integer = Text.substr(0, Dot);
    Integer.erase(0, Integer.find_first_not_of('0'));
    return {Integer + Text.substr(Dot + 1), static_cast<int>(Integer.size())};
}

// Keeps the first Keep digits; a dropped part of one half or more rounds up.
void RoundHalfUp(TDecimal& Number, size_t Keep)
{
    const bool Up = Number.Digits[Keep] >= '5';
    Number.Digits.resize(Keep);
    if (!Up)
        return;
    for (auto Digit = Number.Digits.rbegin(); Digit != Number.Digits.rend(); ++Digit) {
        if (*Digit != '9') {
            ++*Digit;
            return;
        }
        *Digit = '0';
    }
    Number.Digits.insert(0, 1, '1');
    ++Number.Point;
}

std::string FixedText(const TDecimal& Number)
{
    const size_t Point = static_cast<size_t>(Number.Point);
    const std::string Integer = Point == 0 ? "0" : Number.Digits.substr(0, Point);
    const char Decimal = Point < Number.Digits.size() ? Number.Digits[Point] : '0';
    return Integer + "." + Decimal;
}

std::string ScientificText(const TDecimal& Number)
{
    std::string Digits = Number.Digits.substr(0, FpsSignificantDigits);
    Digits.erase(Digits.find_last_not_of('0') + 1);
    const std::string Mantissa = Digits.size() > 1 ? Digits.substr(0, 1) + "." + Digits.substr(1) : Digits;
    return Mantissa + "E" + std::to_string(Number.Point - 1);
}

// ---- Reading typed numbers -------------------------------------------------

// T (digits, "." and ":" only) read as a decimal number, correctly rounded.
double DecimalValue(const std::string& T)
{
    if (T.find(':') != std::string::npos || std::count(T.begin(), T.end(), '.') > 1)
        throw EConvertError("'" + T + "' is not a valid floating point value");
    double Value = 0;
    const auto Result = std::from_chars(T.data(), T.data() + T.size(), Value);
    if (Result.ec == std::errc::result_out_of_range) {
        // Too many digits either side of the point: huge or vanishingly small.
        const bool Huge = T.substr(0, T.find('.')).find_first_not_of('0') != std::string::npos;
        return Huge ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return Value;
}

// Part (of a cleaned text) read as a whole number that fits a signed 32-bit
// integer; anything else, an empty part included, fails with its text.
int32_t WholeNumber(const std::string& Part)
{
    int32_t Value = 0;
    const auto Result = std::from_chars(Part.data(), Part.data() + Part.size(), Value);
    if (Result.ec != std::errc{} || Result.ptr != Part.data() + Part.size())
        throw EConvertError("'" + Part + "' is not a valid integer value");
    return Value;
}

} // namespace

std::string ZeroPad(int32_t Value, int Width)
{
    return LastDigits(std::to_string(Value), Width);
}

std::string FpsText(double Fps)
{
    if (std::isnan(Fps))
        return "NAN";
    if (!(Fps > 0))
        return "0.0";
    if (std::isinf(Fps))
        return "INF";
    TDecimal Number = ExactDecimal(Fps);
    // One decimal digit, but never more than six significant digits.
    const int Decimals = std::min(1, FpsSignificantDigits - Number.Point);
    RoundHalfUp(Number, static_cast<size_t>(Number.Point + Decimals));
    return Number.Point > FpsSignificantDigits ? ScientificText(Number) : FixedText(Number);
}

std::string JiffiesText(int32_t Interval)
{
    // Interval x 7 / 100 in integers: the double product with 0.07 lands just
    // beside the exact halves that must go to the even neighbour.
    const int64_t Hundredths = int64_t{Interval} * 7;
    int64_t Jiffies = Hundredths / 100;
    if (Hundredths % 100 < 0)
        --Jiffies; // floor, so that the rest below is 0..99
    const int64_t Rest = Hundredths - Jiffies * 100;
    if (Rest > 50 || (Rest == 50 && Jiffies % 2 != 0))
        ++Jiffies;
    return std::to_string(Jiffies);
}

std::string LoopsText(int32_t Limit, uint32_t Frames)
{
    const uint32_t Count = static_cast<uint32_t>(Limit);
    // A damaged header can report 0 frames: the whole limit is then the frames part.
    const uint32_t Loops = Frames == 0 ? 0 : Count / Frames;
    const uint32_t Rest = Frames == 0 ? Count : Count % Frames;
    return LastDigits(std::to_string(Loops), 3) + ":" + LastDigits(std::to_string(Rest), 3);
}

std::string DurationText(int64_t Duration)
{
    const int64_t D = std::max<int64_t>(Duration, 0);
    return LastDigits(std::to_string(D / MsPerMinute), 2) + ":" +
           LastDigits(std::to_string(D % MsPerMinute / MsPerSecond), 2) + "." +
           LastDigits(std::to_string(D % MsPerSecond), 3);
}

std::string CleanText(const std::string& Text)
{
    std::string Result;
    for (const char C : Text) {
        if (C == ' ')
            Result += '0';
        else if (C == '.' || C == ':' || (C >= '0' && C <= '9'))
            Result += C;
    }
    return Result;
}

int32_t IntervalFromText(const std::string& Text, TSpeedUnit Unit)
{
    // The leading "0" reads an empty text as 0 and ".5" as a fraction.
    const double Value = DecimalValue("0" + CleanText(Text));
    const double Interval = Unit == TSpeedUnit::Jiffies ? Value * SecondsPerJiffy * MsPerSecond
                                                        : MsPerSecond / (Value + DivisorNudge);
    const double Rounded = RoundHalfEven(Interval);
    if (!(Rounded <= Int32Max))
        throw EInvalidOp();
    return std::max(1, static_cast<int32_t>(Rounded));
}

int32_t LimitFromLoopsText(const std::string& Text, uint32_t Frames, int32_t Current)
{
    const std::string T = CleanText(Text);
    const size_t Colon = T.find(':');
    if (Colon == std::string::npos)
        return Current;
    const uint64_t Loops = static_cast<uint32_t>(WholeNumber(T.substr(0, Colon)));
    const uint64_t Rest = static_cast<uint32_t>(WholeNumber(T.substr(Colon + 1)));
    // Signed 32-bit arithmetic that wraps: unsigned 64-bit cannot overflow
    // here and the conversion keeps the low 32 bits.
    return static_cast<int32_t>(static_cast<uint32_t>(Loops * Frames + Rest));
}

std::optional<int32_t> DurationFromText(const std::string& Text)
{
    const std::string T = CleanText(Text);
    const size_t Colon = T.find(':');
    const size_t Dot = T.find('.');
    if (Colon == std::string::npos || Dot == std::string::npos)
        return std::nullopt;
    // A "." before the ":" lies in the minutes, which then fail to read.
    const int64_t Minutes = WholeNumber(T.substr(0, Colon));
    const int64_t Seconds = WholeNumber(T.substr(Colon + 1, Dot - Colon - 1));
    const int64_t Ms = WholeNumber(T.substr(Dot + 1));
    const int64_t Total = Minutes * MsPerMinute + Seconds * MsPerSecond + Ms;
    return static_cast<int32_t>(std::min<int64_t>(Total, Int32Max));
}

int32_t LimitFromDuration(int64_t Duration, int32_t Interval)
{
    // Only a damaged file gives an interval below 1 ms; such a player shows a
    // frame at every tick, so it counts as the fastest typed speed, 1 ms.
    const int32_t Ms = std::max(Interval, 1);
    const double Frames = RoundHalfEven(static_cast<double>(Duration) / (Ms + DivisorNudge));
    if (Frames <= 0)
        return 0;
    if (Frames >= Int32Max)
        return Int32Max;
    return static_cast<int32_t>(Frames);
}
