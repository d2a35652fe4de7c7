#pragma once
// The Properties window: what the open animation holds -- its header and
// the walk's findings as a table, a timeline of its frames, the palette of
// the frame on the screen -- and the pixel under the mouse on the picture.
// A tool window beside the main window, not modal.
//
// It follows the player cheaply: the main window tells it of each frame
// shown and of each file walked, and while it is hidden it only takes note;
// nothing is redrawn, read or compared until it is shown again, when it
// catches up at once. The mouse over the picture is followed only while it
// is visible.

#include "FliFileWalk.h"
#include "ui_unProperties.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class TFliPlayerTimer;

class TfoProperties final : public QWidget, public Ui::TfoProperties {
    Q_OBJECT

public:
    // Describes what Fli plays, and the pixels under the mouse on Picture,
    // the widget that shows Fli.
    TfoProperties(const TFliPlayerTimer& Fli, QWidget* Picture, QWidget* Parent);

    // The file now open (FileName "" for none) and what its walk found
    // (nullptr while it is not walked, or when none could be).
    void ShowFile(std::shared_ptr<const TFliFileWalk> Walk, const std::string& FileName);
    // Frame FrameNo is on the screen now.
    void FrameShown(int FrameNo);

    // Shown beside Beside, covering none of it where the screen has room
    // (see PlaceBeside).
    void ShowBeside(const QWidget& Beside);

signals:
    // A bar of the timeline was clicked.
    void FrameChosen(int FrameNo);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    void ScrollContents();
    void FillLegend();
    void CatchUp();
    void FillFacts();
    void ReadPalette();
    void ReadPixel();
    void FollowMouse(bool Value);

    const TFliPlayerTimer& FFli;
    QPointer<QWidget> FPicture;
    std::shared_ptr<const TFliFileWalk> FWalk;
    std::string FFileName;
    int FFrameNo = 0;
    // What changed while the window was hidden.
    bool FFileDue = false;
    bool FFrameDue = false;
    // The size it is made for; smaller only where the screen has no room.
    QSize FWantedSize;
    // Where the mouse is on the picture, while it is there.
    std::optional<QPoint> FMouse;
};
