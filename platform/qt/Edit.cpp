#include "Edit.h"

#include "ErrorReport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <utility>

namespace {

// Whether a focus change of this reason moves the focus to another control
// of the same window. Window activation, popups and the menu bar take the
// focus only for a while and give it back.
bool LeavesForAnotherControl(Qt::FocusReason Reason)
{
    switch (Reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

// A click takes the focus before its press reaches the widget clicked. When
// the exit that the click caused fails, this swallows that press (still on
// its way) and goes away as soon as the event loop is back, so later clicks
// pass.
class TPressDropper final : public QObject {
public:
    explicit TPressDropper(QWidget* Window) : QObject(Window), FWindow(Window)
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::MouseButtonPress && Event->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto* Widget = qobject_cast<QWidget*>(Watched);
        return Widget && Widget->window() == FWindow;
    }

private:
    QPointer<QWidget> FWindow;
};

}  // namespace

TEdit::TEdit(QWidget* Parent) : QLineEdit(Parent) {}

void TEdit::focusInEvent(QFocusEvent* Event)
{
    FEntered = true;
    QLineEdit::focusInEvent(Event);
}

void TEdit::focusOutEvent(QFocusEvent* Event)
{
    QLineEdit::focusOutEvent(Event);
    const bool Entered = std::exchange(FEntered, false);
    if (!Entered || !LeavesForAnotherControl(Event->reason()))
        return;
    try {
        DoExit();
    } catch (const std::exception& Error) {
        // Reported before the dropper is made: a message box runs its own
        // loop, which would remove the dropper before the press arrives.
        ReportException(Error);
        if (Event->reason() == Qt::MouseFocusReason)
            new TPressDropper(window());
    }
}

void TEdit::DoExit()
{
    if (OnExit)
        OnExit();
}
