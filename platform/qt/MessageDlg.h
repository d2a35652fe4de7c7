#pragma once
// MessageDlg: the platform's message box of a type (its standard title and
// icon) with standard buttons, answered with a modal result.

#include <QMessageBox>
#include <QString>

class QWidget;

enum class TMsgDlgType { mtWarning };

// Yes (or else OK) is the default button; Cancel answers Escape and the
// close box. The result is mrYes, mrOk or, for any other answer, mrCancel.
int MessageDlg(QWidget* Parent, const QString& Text, TMsgDlgType Type, QMessageBox::StandardButtons Buttons);
