#pragma once
// TEdit: a line edit with an exit event. OnExit runs when the focus moves
// from the edit to another control of its window -- by Tab, a click, a
// shortcut or the program -- and not when the window itself loses the focus
// (another window activated, the dialog closing). So Enter can press a
// dialog's default button without the text typed in the field taking
// effect -- unless the dialog takes the text first (Exit).
//
// An exit that fails (OnExit throws, or a subclass refuses to let the focus
// go) goes to the application's error report, and the mouse press that
// moved the focus is dropped, so it does not also press the button it
// landed on.

#include <QLineEdit>

#include <functional>

class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* Parent = nullptr);

    std::function<void()> OnExit;

    // Takes the text as leaving the field would, while the field keeps the
    // focus: what a dialog's default button does first when Enter pressed it.
    // Throws what the exit throws; a refused exit leaves the focus here.
    void Exit() { DoExit(); }

protected:
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    // The work of an exit: OnExit. A subclass that checks its text first
    // throws to refuse the exit.
    virtual void DoExit();

private:
    // Qt can take the focus from an edit before it has told the edit that
    // it got it (a refused exit taking the focus back); only an edit that
    // was entered can be left.
    bool FEntered = false;
};
