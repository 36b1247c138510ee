// The page setup dialog's widgets and its controller kept in step.
#include "app/PageSetupDialog.h"
#include "app/qt/PageSetupDialog.h"
#include "platform/qt/QtControlHost.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

// Copies every edit's text into the controller's Texts and every check box into its Checks, both
// indexed by field or check, then the area choice from the 全部 radio button; nothing is checked
// here, that is left to the controller's operations.
void TQtPageSetupDialog::Pull()
{
    for (std::size_t i = 0; i < PageSetupFieldCount; ++i) FDialog.Texts[i] = ToWideString(FEdits[i]->text());
    for (std::size_t i = 0; i < PageSetupCheckCount; ++i) FDialog.Checks[i] = FChecks[i]->isChecked();
    FDialog.SetPrintAll(FAllArea->isChecked());
}

void TQtPageSetupDialog::Push()
{
    FPushing = true;
    for (std::size_t i = 0; i < PageSetupFieldCount; ++i) {
        const QString text = ToQString(FDialog.Texts[i]);
        // The text is only replaced when it differs, because setText moves the cursor to the end
        // and drops the selection of an edit the user is in.
        if (FEdits[i]->text() != text) FEdits[i]->setText(text);
    }
    for (std::size_t i = 0; i < PageSetupCheckCount; ++i) FChecks[i]->setChecked(FDialog.Checks[i]);
    (FDialog.GetPrintAll() ? FAllArea : FSpecificArea)->setChecked(true);
    // The four area edits can only be typed in while a specific area is chosen.
    for (const TPageSetupField field : {pfPrintTopRow, pfPrintLeftCol, pfPrintRowCount, pfPrintColCount})
        FEdits[field]->setEnabled(!FDialog.GetPrintAll());

    FPapers->setCurrentIndex(FDialog.GetPaperIndex());
    // Paper width and height are editable only when the controller says the chosen paper's size
    // is.
    FEdits[pfPaperWidth]->setEnabled(FDialog.PaperSizeEditable());
    FEdits[pfPaperHeight]->setEnabled(FDialog.PaperSizeEditable());
    (FDialog.GetLandscape() ? FLandscape : FPortrait)->setChecked(true);

    FPrinters->setCurrentIndex(FDialog.GetPrinterIndex());
    FStatus->setText(ToQString(FDialog.PrinterStatus()));
    FDriver->setText(ToQString(FDialog.PrinterDriver()));
    FPort->setText(ToQString(FDialog.PrinterPort()));
    FProperties->setEnabled(FDialog.CanShowPrinterProperties());

    // ActivePage is used directly as the tab index, so the tabs are in the controller's page
    // order.
    FPages->setCurrentIndex(static_cast<int>(FDialog.ActivePage));
    FPushing = false;
}

// Change runs on the controller with the user's latest edits in it, and the widgets then show
// whatever it changed.
void TQtPageSetupDialog::Apply(const std::function<void()>& Change)
{
    Pull();
    Change();
    Push();
}

void TQtPageSetupDialog::accept()
{
    Pull();
    // On a refusal the widgets are pushed first, so they show any values the controller set, and
    // then the field ErrorField names gets focus with its text selected.
    if (FDialog.Ok()) {
        QDialog::accept();
        return;
    }
    Push();
    QLineEdit& edit = *FEdits[FDialog.ErrorField()];
    edit.setFocus();
    edit.selectAll();
}

bool TQtPageSetupDialog::eventFilter(QObject* Watched, QEvent* Event)
{
    const bool focusIn = Event->type() == QEvent::FocusIn;
    // Only focus changes are acted on, and every event still goes on to QDialog::eventFilter, so
    // none is swallowed here.
    if (!focusIn && Event->type() != QEvent::FocusOut) return QDialog::eventFilter(Watched, Event);
    TGdPageSetupTitleGrids& grids = FDialog.TitleGrids();
    // Entering the header or footer host tells the title grids which grid has focus; leaving them
    // does nothing.
    if (focusIn && Watched == FHeaderHost) grids.TitleGridFocused(grids.Header());
    if (focusIn && Watched == FFooterHost) grids.TitleGridFocused(grids.Footer());
    // Entering a page count edit runs EnterPageCount and leaving it runs LeavePageCount, each
    // inside Apply.
    for (const TPageSetupField field : {pfPageRowCount, pfPageColCount})
        if (Watched == FEdits[field]) Apply([&] { focusIn ? FDialog.EnterPageCount(field) : FDialog.LeavePageCount(field); });
    return QDialog::eventFilter(Watched, Event);
}

void TQtPageSetupDialog::ShowPrinterProperties()
{
    if (!FDialog.CanShowPrinterProperties()) return;
    QPrinter printer(QPrinter::HighResolution);
    // The printer is named after the controller's selected printer entry, and the properties
    // dialog's result is not read back.
    printer.setPrinterName(QString::fromStdString(FDialog.Printers()[static_cast<std::size_t>(FDialog.GetPrinterIndex())].Name));
    QPageSetupDialog properties(&printer, this);
    properties.exec();
}
