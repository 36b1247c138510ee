#pragma once

#include "workbook/VelaPageSetupView.h"

#include <memory>

class IGdPrinter;
class IGdPrompts;
class QWidget;
class TGdQtPrinter;

// Runs the page setup dialog as a modal Qt window over Parent, listing the printers Printer knows
// (none given: the system's).
class TQtPageSetupView final : public IVelaPageSetupView {
public:
    TQtPageSetupView(QWidget* Parent, IGdPrompts& Prompts, const IGdPrinter* Printer = nullptr);
    ~TQtPageSetupView() override;

    bool RunPageSetup(TGdCustomPageSetup& Setup) override;

private:
    QWidget* FParent;
    IGdPrompts& FPrompts;
    const IGdPrinter* FPrinter;
    std::unique_ptr<TGdQtPrinter> FSystemPrinter;
};
