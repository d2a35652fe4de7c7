#include "SpinField.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QRegularExpression>

TSpinField::TSpinField(QWidget* Parent) : QAbstractSpinBox(Parent)
{
    SetValue(0);
}

int32_t TSpinField::Value() const
{
    bool Ok = false;
    const int32_t Number = text().trimmed().toInt(&Ok, 10);
    return Ok ? Number : FMinValue;
}

void TSpinField::SetValue(int64_t Value)
{
    lineEdit()->setText(QString::number(Bounded(Value)));
}

int32_t TSpinField::Bounded(int64_t Value) const
{
    if (Value > FMaxValue)
        Value = FMaxValue;
    if (Value < FMinValue)
        Value = FMinValue;
    return static_cast<int32_t>(Value);
}

void TSpinField::stepBy(int Steps)
{
    SetValue(int64_t(Value()) + Steps);
    selectAll();
}

QAbstractSpinBox::StepEnabled TSpinField::stepEnabled() const
{
    // The buttons always step; the bounds decide where the value lands.
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State TSpinField::validate(QString& Text, int& /*Pos*/) const
{
    static const QRegularExpression Number(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    static const QRegularExpression NumberStart(QStringLiteral("^\\s*[+-]?\\s*$"));
    if (Number.match(Text).hasMatch())
        return QValidator::Acceptable;
    return NumberStart.match(Text).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

void TSpinField::focusOutEvent(QFocusEvent* Event)
{
    QAbstractSpinBox::focusOutEvent(Event);
    // Moving to another control of the window takes the text; the window
    // losing the focus (another one activated, the dialog closing) does not.
    if (Event->reason() == Qt::ActiveWindowFocusReason || Event->reason() == Qt::PopupFocusReason)
        return;
    if (Bounded(Value()) != Value() || text() != QString::number(Value()))
        SetValue(Value());
}
