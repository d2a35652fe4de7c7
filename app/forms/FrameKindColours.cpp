#include "FrameKindColours.h"

#include "FrameKindName.h"

QColor FrameKindColour(TFliFrameKind Kind)
{
    // Apart in hue and in lightness, so that they stay apart for eyes that
    // confuse red and green; damage alone is red.
    switch (Kind) {
        case TFliFrameKind::WholePicture: return QColor(0x1F, 0x5F, 0xBF);
        case TFliFrameKind::Delta: return QColor(0x7F, 0xB8, 0xE8);
        case TFliFrameKind::PaletteChange: return QColor(0xF0, 0xA8, 0x20);
        case TFliFrameKind::Empty: return QColor(0xB0, 0xB0, 0xB0);
        case TFliFrameKind::Damaged: return QColor(0xE0, 0x10, 0x10);
    }
    return {};
}

QString FrameKindText(TFliFrameKind Kind)
{
    return QString::fromLatin1(FrameKindName(Kind)).replace(QLatin1Char('_'), QLatin1Char(' '));
}
