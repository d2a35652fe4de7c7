#pragma once
// The live graphics objects of each kind at the moment of construction, so a
// test can take them before and after and say "nothing leaked".

#include "Gdi.h"

#include <ostream>

struct TGdiCounts {
    int Bitmaps = GdiObjectCount(TGdiKind::Bitmap);
    int Palettes = GdiObjectCount(TGdiKind::Palette);
    int Contexts = GdiObjectCount(TGdiKind::DeviceContext);

    bool operator==(const TGdiCounts&) const = default;
};

inline void PrintTo(const TGdiCounts& Counts, std::ostream* Out)
{
    *Out << Counts.Bitmaps << " bitmaps, " << Counts.Palettes << " palettes, " << Counts.Contexts << " contexts";
}
