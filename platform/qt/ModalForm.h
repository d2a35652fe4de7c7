#pragma once
// A dialog form as the player's forms use it: shown modally with ShowModal,
// closed by a button's modal result. Closing it any other way (its close
// box, Escape) gives mrCancel, as a form's modal loop does.

#include <QDialog>

// Modal results, with the values the rest of the program compares against.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6 };

class TModalForm : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    int ShowModal() { return exec(); }

protected:
    // A fixed border at its designed size, with only the system menu and
    // the close box on the title bar.
    void MakeFixedDialog()
    {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
        setFixedSize(size());
    }

public slots:
    void reject() override { done(mrCancel); }
};
