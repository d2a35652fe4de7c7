#pragma once
// An export running between the window's events, behind a progress dialog
// that shows the frame count and has a Cancel button. Each turn writes
// frames for a few milliseconds and then lets the window go on, so it keeps
// painting and playing. Cancel ends the export and removes what it wrote.
// When the export has ended, by itself or cancelled, the dialog hides and
// Ended is emitted. The dialog owns the run: deleting it ends an export
// still running, which then removes its output.

#include "AnimationExport.h"

#include <QObject>
#include <QProgressDialog>
#include <QTimer>

#include <memory>

class TExportRun : public QObject {
    Q_OBJECT

public:
    // Starts at once; the dialog is modal to Parent's window.
    TExportRun(QWidget* Parent, std::unique_ptr<TAnimationExport> Export);

    QProgressDialog& Dialog() { return *FDialog; }
    const TAnimationExport& Export() const { return *FExport; }
    bool Cancelled() const { return FCancelled; }

signals:
    void Ended();

private:
    void Turn();
    void ShowProgress();

    std::unique_ptr<TAnimationExport> FExport;
    QProgressDialog* FDialog;
    QTimer FNextTurn;
    bool FCancelled = false;
    bool FCancelAsked = false;
};
