#pragma once
// TSpinField: an integer field with up and down buttons whose value is the
// number written in it. Unlike QSpinBox it keeps its text when its bounds
// change: a field showing 80 still shows 80 after its maximum drops to 40,
// and the next step, or leaving the field, brings it within the bounds. A
// text that is not a whole number reads as the minimum.
//
// When the maximum is below the minimum, the minimum wins.

#include <QAbstractSpinBox>

#include <cstdint>

class TSpinField : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int Value READ Value WRITE SetValue)

public:
    explicit TSpinField(QWidget* Parent = nullptr);

    int32_t MinValue() const { return FMinValue; }
    void SetMinValue(int32_t Value) { FMinValue = Value; }
    int32_t MaxValue() const { return FMaxValue; }
    void SetMaxValue(int32_t Value) { FMaxValue = Value; }

    // The number in the text, unbounded; the minimum when there is none.
    int32_t Value() const;
    // Writes Value brought within the bounds.
    void SetValue(int64_t Value);

    void stepBy(int Steps) override;

    // Raises an Exception that says what is wrong when the text is not a
    // whole number within the bounds (the minimum alone when the maximum
    // is below it), as a field that was not left may still hold.
    void CheckValue() const;
    // "1 to 40": the numbers the field takes.
    QString RangeText() const;

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& Text, int& Pos) const override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    int32_t Bounded(int64_t Value) const;
    int32_t UpperBound() const;

    int32_t FMinValue = 0;
    int32_t FMaxValue = 100;
};
