#pragma once
// TMaskEdit: a TEdit whose text follows an input mask, as a masked edit of
// the platform behaves:
// - Text() keeps the mask's separators and reads every empty position as a
//   space (an empty optional digit in front is a leading blank); SetText()
//   takes the same form.
// - Leaving the field after the user changed it while a required position
//   is still empty is refused: the focus stays, "Invalid input value.  Use
//   escape key to abandon changes" is reported, OnExit does not run.
// - Escape, while such a change stands, puts back the text the field had
//   before the user began to change it (however often the focus went to a
//   message box and back meanwhile); otherwise Escape goes on to the dialog
//   (Cancel).
// The mask is Qt's input mask, whose letters are not the platform's: "9" is
// a required digit and "0" an optional one. Empty positions show the mask's
// blank character.

#include "Edit.h"

#include <QString>

class TMaskEdit : public TEdit {
    Q_OBJECT

public:
    explicit TMaskEdit(QWidget* Parent = nullptr);

    QString Text() const;
    void SetText(const QString& Value);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void DoExit() override;

private:
    QChar Blank() const;

    void KeepUnchangedText();

    QString FUnchangedText;  // as shown before the user's change began
};
