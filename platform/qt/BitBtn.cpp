#include "BitBtn.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>

void SetBitBtnKind(QPushButton& Button, TBitBtnKind Kind)
{
    const bool Ok = Kind == TBitBtnKind::bkOK;
    Button.setText(Ok ? QApplication::translate("BitBtn", "OK") : QApplication::translate("BitBtn", "Cancel"));
    Button.setIcon(Button.style()->standardIcon(Ok ? QStyle::SP_DialogOkButton : QStyle::SP_DialogCancelButton,
                                                nullptr, &Button));
    Button.setDefault(Ok);
    // A focused button answers Enter itself, Cancel included; Enter elsewhere presses OK.
    Button.setAutoDefault(true);
}
