#include "FliChangedSpans.h"

namespace {

int NextChanged(const uint8_t* Before, const uint8_t* After, int From, int Width)
{
    while (From < Width && Before[From] == After[From])
        ++From;
    return From;
}

}  // namespace

bool FindChangedSpans(const uint8_t* Before, const uint8_t* After, int Width, int Bridge, bool Pairs,
                      std::vector<TFliSpan>& Spans)
{
    Spans.clear();
    for (int X = NextChanged(Before, After, 0, Width); X < Width; X = NextChanged(Before, After, X, Width)) {
        TFliSpan Span{X, X + 1};
        for (;;) {
            for (int Next = NextChanged(Before, After, Span.End, Width); Next < Width && Next - Span.End <= Bridge;
                 Next = NextChanged(Before, After, Span.End, Width))
                Span.End = Next + 1;
            if (!Pairs || (Span.End - Span.Start) % 2 == 0)
                break;
            // One pixel more, unchanged, written again as it is: after the
            // span, which may bring the next change within reach, or, at
            // the row's end, before it, where the previous span ended more
            // than Bridge pixels earlier.
            if (Span.End < Width) {
                ++Span.End;
                continue;
            }
            if (Span.Start == 0)
                return false;
            --Span.Start;
            break;
        }
        Spans.push_back(Span);
        X = Span.End;
    }
    return true;
}
