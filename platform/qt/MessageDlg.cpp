/*
 * Asks a question in a modal warning box and turns the button pressed into a modal result.
 */
#include "MessageDlg.h"

#include "ModalForm.h"

#include <QApplication>

int MessageDlg(QWidget* Parent, const QString& Text, TMsgDlgType /*Type*/, QMessageBox::StandardButtons Buttons)
{
    // Type is not read: its one value is mtWarning, so title and icon are fixed.
    QMessageBox Box(QMessageBox::Warning, QApplication::translate("MessageDlg", "Warning"), Text, Buttons, Parent);
    Box.setDefaultButton(Buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok);
    if (Buttons.testFlag(QMessageBox::Cancel))
        Box.setEscapeButton(QMessageBox::Cancel);
    switch (Box.exec()) {
    case QMessageBox::Yes:
        return mrYes;
    case QMessageBox::Ok:
        return mrOk;
    default:
        return mrCancel;
    }
}
