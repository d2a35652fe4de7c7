#include "unSeekFrame.h"

#include "AppResources.h"
#include "BitBtn.h"
#include "ErrorReport.h"

TfoSeekFrame* foSeekFrame = nullptr;

TfoSeekFrame::TfoSeekFrame(QWidget* Parent) : TModalForm(Parent)
{
    setupUi(this);
    SetBitBtnKind(*BitBtn1, TBitBtnKind::bkOK);
    SetBitBtnKind(*BitBtn2, TBitBtnKind::bkCancel);
    setWindowIcon(EyeIcon());
    MakeFixedDialog();
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { BitBtn1Click(); }); });
}

void TfoSeekFrame::showEvent(QShowEvent* Event)
{
    // The main window sets the maximum just before it shows the dialog.
    lRange->setText(tr("(%1)").arg(SpinEdit1->RangeText()));
    TModalForm::showEvent(Event);
}

void TfoSeekFrame::BitBtn1Click()
{
    // Enter confirms without leaving the field, so what was typed may still
    // be no frame: the field says so and the dialog stays open to mend it.
    try {
        SpinEdit1->CheckValue();
    } catch (...) {
        SpinEdit1->setFocus(Qt::OtherFocusReason);
        SpinEdit1->selectAll();
        throw;
    }
    done(mrOk);
}
