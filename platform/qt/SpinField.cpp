#include "SpinField.h"

#include "Exceptions.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

namespace {

bool IsWholeNumber(const QString& Text)
{
    static const QRegularExpression Number(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    return Number.match(Text).hasMatch();
}

}  // namespace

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

int32_t TSpinField::UpperBound() const
{
    return std::max(FMinValue, FMaxValue);
}

QString TSpinField::RangeText() const
{
    return tr("%1 to %2").arg(FMinValue).arg(UpperBound());
}

void TSpinField::CheckValue() const
{
    const QString Text = text();
    bool Fits = false;
    const int32_t Number = Text.trimmed().toInt(&Fits, 10);
    if (Fits && Number >= FMinValue && Number <= UpperBound())
        return;
    // A row of digits too long for a number is out of range too.
    const QString Problem = IsWholeNumber(Text) ? tr("'%1' is out of range") : tr("'%1' is not a number");
    throw Exception((Problem.arg(Text) + tr(": enter a number from %1").arg(RangeText())).toStdString());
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
    static const QRegularExpression NumberStart(QStringLiteral("^\\s*[+-]?\\s*$"));
    if (IsWholeNumber(Text))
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
