/*
 * Shows the page setup dialog modally over the parent, building a controller over the given setup
 * and a printer list, and returns whether the user accepted it.
 */
#include "app/qt/PageSetupView.h"

#include "app/PageSetupDialog.h"
#include "app/qt/PageSetupDialog.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtTextMetrics.h"

TQtPageSetupView::TQtPageSetupView(QWidget* Parent, IGdPrompts& Prompts, const IGdPrinter* Printer)
    : FParent(Parent), FPrompts(Prompts), FPrinter(Printer)
{
}

TQtPageSetupView::~TQtPageSetupView() = default;

bool TQtPageSetupView::RunPageSetup(TGdCustomPageSetup& Setup)
{
    // With no printer given, a system printer is made on the first run and kept for later runs.
    if (!FPrinter) {
        if (!FSystemPrinter) FSystemPrinter = std::make_unique<TGdQtPrinter>();
        FPrinter = FSystemPrinter.get();
    }
    TGdPageSetupDialog dialog(FPrompts, Setup, FPrinter->Printers(), FPrinter->DefaultPrinterName(), &TGdQtTextMetrics::Shared());
    TQtPageSetupDialog window(dialog, FParent);
    return window.exec() == QDialog::Accepted;
}
