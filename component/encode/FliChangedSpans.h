#pragma once
// Where a row of the page changes, as spans for a line delta to cover.

#include <cstdint>
#include <vector>

struct TFliSpan {
    int Start = 0;
    int End = 0;  // one past the last pixel
};

// The spans of pixels that differ between Before and After in a row of
// Width pixels. Changes at most Bridge unchanged pixels apart share a span:
// writing those pixels again costs less than the packet that skips them.
// With Pairs, every span holds an even number of pixels within the row;
// false when that cannot be (an odd row whose changes reach both ends).
bool FindChangedSpans(const uint8_t* Before, const uint8_t* After, int Width, int Bridge, bool Pairs,
                      std::vector<TFliSpan>& Spans);
