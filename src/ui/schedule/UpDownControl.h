#pragma once
// An up-down control that keeps no value of its own: each arrow (clicked or pressed as a key)
// reports a step. The up arrow steps back (-1), as a list scrolls up to earlier lines.
#include <QAbstractSpinBox>

class UpDownControl : public QAbstractSpinBox
{
    Q_OBJECT
  public:
    explicit UpDownControl(QWidget* parent = nullptr);
    void stepBy(int steps) override;
    QSize sizeHint() const override;

  signals:
    void stepped(int delta);

  protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    // Nothing can be typed: the control has no text.
    QValidator::State validate(QString& input, int&) const override
    {
        return input.isEmpty() ? QValidator::Acceptable : QValidator::Invalid;
    }
};
