#include "MaskEdit.h"

#include "Exceptions.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

const char* const InvalidInputText = "Invalid input value.  Use escape key to abandon changes";

}  // namespace

TMaskEdit::TMaskEdit(QWidget* Parent) : TEdit(Parent)
{
    connect(this, &QLineEdit::textChanged, this, &TMaskEdit::KeepUnchangedText);
}

void TMaskEdit::KeepUnchangedText()
{
    // Every text the program sets is one Escape can go back to; the user's
    // first edit makes the field modified and freezes it until the text is
    // set again. Taken here rather than when the field gets the focus: a
    // refused exit's message box takes the focus away and gives it back
    // with the broken text in place.
    if (!isModified())
        FUnchangedText = displayText();
}

QChar TMaskEdit::Blank() const
{
    // Qt keeps the blank character as the mask's last part, ";_".
    const QString Mask = inputMask();
    const qsizetype Separator = Mask.lastIndexOf(QLatin1Char(';'));
    return Separator >= 0 && Separator + 1 < Mask.size() ? Mask.at(Separator + 1) : QLatin1Char(' ');
}

QString TMaskEdit::Text() const
{
    // text() would drop the empty positions altogether; what is shown keeps
    // them in place.
    QString Result = displayText();
    Result.replace(Blank(), QLatin1Char(' '));
    return Result;
}

void TMaskEdit::SetText(const QString& Value)
{
    // A space given to a masked QLineEdit is skipped, not taken as an empty
    // position; the blank character is.
    QString Shown = Value;
    Shown.replace(QLatin1Char(' '), Blank());
    setText(Shown);
}

void TMaskEdit::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier && !inputMask().isEmpty() &&
        isModified()) {
        setText(FUnchangedText);  // and no longer modified
        Event->accept();
        return;
    }
    TEdit::keyPressEvent(Event);
}

void TMaskEdit::DoExit()
{
    if (!inputMask().isEmpty() && isModified() && !hasAcceptableInput()) {
        setFocus(Qt::OtherFocusReason);
        throw Exception(InvalidInputText);
    }
    TEdit::DoExit();
}
