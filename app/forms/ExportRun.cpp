#include "ExportRun.h"

#include <QElapsedTimer>

namespace {

// How long one turn writes frames before the window gets its events.
constexpr qint64 TurnMilliseconds = 20;

}  // namespace

TExportRun::TExportRun(QWidget* Parent, std::unique_ptr<TAnimationExport> Export)
    : FExport(std::move(Export)), FDialog(new QProgressDialog(Parent))
{
    setParent(FDialog);
    FDialog->setWindowTitle(tr("Export Animation"));
    FDialog->setWindowModality(Qt::WindowModal);
    FDialog->setRange(0, int(FExport->Total()));
    FDialog->setMinimumDuration(0);
    FDialog->setAutoClose(false);
    FDialog->setAutoReset(false);
    // Cancel is taken at the next turn: the dialog can report it from
    // inside a turn (showing progress runs the events of a modal dialog).
    connect(FDialog, &QProgressDialog::canceled, this, [this] { FCancelAsked = true; });
    FNextTurn.setSingleShot(true);
    FNextTurn.setInterval(0);
    connect(&FNextTurn, &QTimer::timeout, this, &TExportRun::Turn);
    ShowProgress();
    FDialog->show();
    FNextTurn.start();
}

void TExportRun::Turn()
{
    QElapsedTimer Clock;
    Clock.start();
    while (!FCancelAsked && FExport->Step() && Clock.elapsed() < TurnMilliseconds) {
    }
    if (FCancelAsked && !FExport->Ended()) {
        FExport->Cancel();
        FCancelled = true;
    }
    if (FExport->Ended()) {
        FDialog->hide();
        emit Ended();
        return;
    }
    ShowProgress();
    FNextTurn.start();
}

void TExportRun::ShowProgress()
{
    const bool Surveying = FExport->Surveying();
    const uint32_t Done = Surveying ? FExport->Surveyed() : FExport->Written();
    QString Text = (Surveying ? tr("Looking through frame %1 of %2") : tr("Exporting frame %1 of %2"))
                       .arg(Done + 1)
                       .arg(FExport->Total());
    if (const std::string Notice = FExport->Notice(); !Notice.empty())
        Text += u'\n' + QString::fromStdString(Notice);
    FDialog->setLabelText(Text);
    FDialog->setValue(int(Done));
}
