#include "QtTextRenderer.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

QFont FontOf(const TCanvas& Canvas)
{
    QFont Font(QString::fromStdString(Canvas.Font.Name));
    Font.setPointSize(Canvas.Font.Size > 0 ? Canvas.Font.Size : 8);
    return Font;
}

// The canvas's picture as an image over the same memory: no copy, so what
// the painter draws is in the picture at once.
QImage WrapPicture(const TDibSection& Picture)
{
    QImage::Format Format = QImage::Format_Invalid;
    if (Picture.BitCount == 32)
        Format = QImage::Format_RGB32;
    else if (Picture.BitCount == 24)
        Format = QImage::Format_BGR888;  // a DIB keeps blue first
    if (Format == QImage::Format_Invalid)
        return {};
    return QImage(Picture.Bits, Picture.Width, Picture.Rows(), Picture.Stride, Format);
}

void Measure(const TCanvas& Canvas, const std::string& Text, int32_t& Width, int32_t& Height)
{
    const QImage Device(1, 1, QImage::Format_RGB32);  // fixes the resolution glyphs are measured at
    const QFontMetrics Metrics(FontOf(Canvas), &Device);
    Width = Metrics.horizontalAdvance(QString::fromStdString(Text));
    Height = Metrics.height();
}

void Draw(TCanvas& Canvas, int32_t X, int32_t Y, const std::string& Text)
{
    const HDC DC = Canvas.Handle();
    if (!DC || !DC->Bitmap)
        return;
    QImage Picture = WrapPicture(*DC->Bitmap);
    if (Picture.isNull())
        return;
    {
        QPainter Painter(&Picture);
        if (!DC->Bitmap->TopDown()) {
            // Memory holds the bottom line first: draw upside down into it.
            Painter.translate(0, Picture.height());
            Painter.scale(1, -1);
        }
        const QFont Font = FontOf(Canvas);
        Painter.setFont(Font);
        Painter.setPen(QColor::fromRgb(0xFF000000u | (Canvas.Font.Color & 0xFFFFFFu)));
        Painter.drawText(X, Y + QFontMetrics(Font, &Picture).ascent(), QString::fromStdString(Text));
    }
    DC->Drawn();
}

}  // namespace

TTextRenderer QtTextRenderer()
{
    return {Measure, Draw};
}
