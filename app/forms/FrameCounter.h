#pragma once
// The position bar's counter, "frame / frames": a line of text drawn right
// aligned in a box its owner sizes once for the widest text. A new text
// repaints the box and nothing else: no size hint changes and no layout
// runs, as a label's would, so following playback costs only the drawing.

#include <QString>
#include <QWidget>

class TFrameCounter final : public QWidget {
    Q_OBJECT

public:
    explicit TFrameCounter(QWidget* Parent);

    const QString& text() const { return FText; }
    void setText(const QString& Text);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QString FText;
};
