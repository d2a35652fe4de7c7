#include "unExportAnimation.h"

#include "AppResources.h"

#include <QFile>

TfoExportAnimation::TfoExportAnimation(QWidget* Parent) : TModalForm(Parent)
{
    setupUi(this);
    setWindowIcon(EyeIcon());
    connect(bbButtons, &QDialogButtonBox::accepted, this, [this] { done(mrOk); });
    connect(bbButtons, &QDialogButtonBox::rejected, this, &TfoExportAnimation::reject);
    connect(rbRange, &QRadioButton::toggled, this, [this] { UpdateRange(); });
    // From never passes To.
    connect(seFrom, &QSpinBox::valueChanged, seTo, &QSpinBox::setMinimum);
    connect(seTo, &QSpinBox::valueChanged, seFrom, &QSpinBox::setMaximum);
}

void TfoExportAnimation::Prepare(const TExportRequest& Request, uint16_t Frames)
{
    const QString Out = QFile::decodeName(Request.Out.c_str());
    const bool Gif = Request.Format == TExportFormat::Gif;
    lTarget->setText(Gif ? tr("To the animated GIF %1").arg(Out) : tr("To PNG frames in the folder %1").arg(Out));
    rbAll->setText(tr("&All frames (1 to %1)").arg(Frames));
    rbAll->setChecked(true);
    const int Last = Frames > 0 ? Frames : 1;
    seFrom->setRange(1, Last);
    seTo->setRange(1, Last);
    seFrom->setValue(1);
    seTo->setValue(Last);
    cLoop->setChecked(Request.Loop);
    cLoop->setEnabled(Gif);
    UpdateRange();
}

void TfoExportAnimation::UpdateRange()
{
    seFrom->setEnabled(rbRange->isChecked());
    seTo->setEnabled(rbRange->isChecked());
}

void TfoExportAnimation::Read(TExportRequest& Request) const
{
    Request.From = rbRange->isChecked() ? static_cast<uint16_t>(seFrom->value()) : 0;
    Request.To = rbRange->isChecked() ? static_cast<uint16_t>(seTo->value()) : 0;
    Request.Loop = cLoop->isChecked();
}
