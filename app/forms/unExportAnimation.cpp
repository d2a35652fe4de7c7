#include "unExportAnimation.h"

#include "AppResources.h"
#include "ErrorReport.h"
#include "FrameRange.h"

#include <QFile>

TfoExportAnimation::TfoExportAnimation(QWidget* Parent) : TModalForm(Parent)
{
    setupUi(this);
    setWindowIcon(EyeIcon());
    connect(bbButtons, &QDialogButtonBox::accepted, this, [this] { RunReportingErrors([this] { Accept(); }); });
    connect(bbButtons, &QDialogButtonBox::rejected, this, &TfoExportAnimation::reject);
    connect(rbRange, &QRadioButton::toggled, this, [this] { UpdateRange(); });
}

void TfoExportAnimation::Prepare(const TExportRequest& Request, uint16_t Frames)
{
    FFrames = Frames;
    const QString Out = QFile::decodeName(Request.Out.c_str());
    const bool Gif = Request.Format == TExportFormat::Gif;
    const QString Targets[] = {tr("To the animated GIF %1"), tr("To PNG frames in the folder %1"),
                               tr("To the FLIC animation %1")};
    lTarget->setText(Targets[int(Request.Format)].arg(Out));
    rbAll->setText(tr("&All frames (1 to %1)").arg(Frames));
    rbAll->setChecked(true);
    // Each field takes any frame of the animation; a From past To is
    // refused when the dialog is confirmed, not corrected behind the user's
    // back while a number is still being typed.
    const int Last = Frames > 0 ? Frames : 1;
    seFrom->setRange(1, Last);
    seTo->setRange(1, Last);
    seFrom->setValue(1);
    seTo->setValue(Last);
    lRange->setText(tr("(frames 1 to %1)").arg(Frames));
    cLoop->setChecked(Request.Loop);
    cLoop->setEnabled(Gif);
    UpdateRange();
}

void TfoExportAnimation::UpdateRange()
{
    seFrom->setEnabled(rbRange->isChecked());
    seTo->setEnabled(rbRange->isChecked());
}

void TfoExportAnimation::Accept()
{
    // The range is checked as the command line checks it, in its words; the
    // dialog stays open for a range that holds no frame.
    if (rbRange->isChecked()) {
        try {
            ResolveFrameRange(static_cast<uint16_t>(seFrom->value()), static_cast<uint16_t>(seTo->value()), FFrames);
        } catch (...) {
            seFrom->setFocus(Qt::OtherFocusReason);
            seFrom->selectAll();
            throw;
        }
    }
    done(mrOk);
}

void TfoExportAnimation::Read(TExportRequest& Request) const
{
    Request.From = rbRange->isChecked() ? static_cast<uint16_t>(seFrom->value()) : 0;
    Request.To = rbRange->isChecked() ? static_cast<uint16_t>(seTo->value()) : 0;
    Request.Loop = cLoop->isChecked();
}
