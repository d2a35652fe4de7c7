#include "BesidePlacement.h"

#include <algorithm>

namespace {

// From Least up to Wanted, as far as Room allows; Room itself when it is
// less than Least.
int Fitted(int Wanted, int Least, int Room)
{
    return std::max(std::min(Wanted, Room), std::min(Least, Wanted));
}

// Start clamped so that Length from it lies within [First, Last].
int Within(int Start, int Length, int First, int Last)
{
    return std::clamp(Start, First, std::max(First, Last + 1 - Length));
}

}  // namespace

QRect PlaceBeside(const QRect& Beside, const QRect& Area, QSize Wanted, QSize Least, int Gap)
{
    Wanted = Wanted.boundedTo(Area.size());
    Least = Least.boundedTo(Wanted);
    const int RightRoom = Area.right() - Beside.right() - Gap;
    const int LeftRoom = Beside.left() - Gap - Area.left();
    const int BelowRoom = Area.bottom() - Beside.bottom() - Gap;
    const int AboveRoom = Beside.top() - Gap - Area.top();
    const bool RightRoomier = RightRoom >= LeftRoom;
    const int Across = std::max(RightRoom, LeftRoom);
    const int Down = std::max(BelowRoom, AboveRoom);

    const auto Sideways = [&](int Width, bool Right) {
        const int X = Right ? Beside.right() + 1 + Gap : Beside.left() - Gap - Width;
        return QRect(Within(X, Width, Area.left(), Area.right()),
                     Within(Beside.top(), Wanted.height(), Area.top(), Area.bottom()), Width, Wanted.height());
    };
    if (Wanted.width() <= RightRoom)
        return Sideways(Wanted.width(), true);
    if (Wanted.width() <= LeftRoom)
        return Sideways(Wanted.width(), false);
    if (Least.width() <= Across || Least.height() > Down)
        return Sideways(Fitted(Wanted.width(), Least.width(), Across), RightRoomier);
    // Too narrow beside it, but there is room below or above.
    const int Height = Fitted(Wanted.height(), Least.height(), Down);
    const int Y = BelowRoom >= AboveRoom ? Beside.bottom() + 1 + Gap : Beside.top() - Gap - Height;
    return QRect(Within(Beside.left(), Wanted.width(), Area.left(), Area.right()),
                 Within(Y, Height, Area.top(), Area.bottom()), Wanted.width(), Height);
}
