#pragma once

#include <QAbstractSpinBox>

#include <functional>

class QLineEdit;

// An edit with up and down arrows whose steps the page setup dialog's controller computes: each
// step (arrow, key or wheel) calls OnStep, and the text is what the controller made it.
class TQtPageSetupSpinBox final : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit TQtPageSetupSpinBox(QWidget* Parent);

    QLineEdit& Edit() const { return *lineEdit(); }
    void stepBy(int Steps) override;
    std::function<void(bool Up)> OnStep;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};
