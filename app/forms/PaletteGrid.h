#pragma once
// The Properties window's palette: the 256 colours of the frame on the
// screen as a 16 x 16 grid of swatches, index 0 at the top left, a row of
// 16 after another. The swatch under the mouse is named as
// "index i (r, g, b)".

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

// Colours as 0xRRGGBB.
using TPaletteColours = std::array<uint32_t, 256>;

// "index 7 (255, 128, 0)".
QString ColourText(int Index, uint32_t Rgb);
// A colour with no index: "(r, g, b)".
QString ColourText(uint32_t Rgb);

class TPaletteGrid final : public QWidget {
    Q_OBJECT

public:
    static constexpr int Side = 16;

    explicit TPaletteGrid(QWidget* Parent = nullptr);

    // The colours to show; none leaves the grid empty.
    void SetColours(const std::optional<TPaletteColours>& Colours);
    const std::optional<TPaletteColours>& Colours() const { return FColours; }

    // Where swatch Index is drawn, and the swatch at Point (-1: none).
    QRect SwatchRect(int Index) const;
    int IndexAt(const QPoint& Point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The text of the swatch under the mouse; empty when it leaves them.
    void Hovered(const QString& Text);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    int Pitch() const;
    void Hover(int Index);

    std::optional<TPaletteColours> FColours;
    int FHovered = -1;
};
