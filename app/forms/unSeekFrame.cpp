#include "unSeekFrame.h"

#include "AppResources.h"
#include "BitBtn.h"

TfoSeekFrame* foSeekFrame = nullptr;

TfoSeekFrame::TfoSeekFrame(QWidget* Parent) : TModalForm(Parent)
{
    setupUi(this);
    SetBitBtnKind(*BitBtn1, TBitBtnKind::bkOK);
    SetBitBtnKind(*BitBtn2, TBitBtnKind::bkCancel);
    setWindowIcon(EyeIcon());
    MakeFixedDialog();
}
