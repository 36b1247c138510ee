/*
 * Implements the engine's printer on one QPrinter, owned for the object's lifetime, which holds
 * the selection, paper, orientation and colour mode. A document runs as BeginDoc, then NewPage
 * between pages, then EndDoc or Abort. Printing reports whether the canvas that exists between
 * those calls is present. The print dialog edits the same QPrinter, and afterwards the copy count
 * is forced back to 1.
 */
#include "platform/qt/QtPrinter.h"

#include "platform/GdError.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cstdio>

namespace {

int StatusOf(const QPrinterInfo& Info)
{
    // Only idle and active count as working; any other state reports an error status.
    switch (Info.state()) {
    case QPrinter::Idle: return PrinterStatusReady;
    case QPrinter::Active: return PrinterStatusPrinting;
    default: return PrinterStatusError;
    }
}

TGdPrinterInfo InfoOf(const QPrinterInfo& Info)
{
    TGdPrinterInfo info;
    info.Name = Info.printerName().toStdString();
    info.Driver = Info.makeAndModel().toStdString();
    info.Comment = Info.description().toStdString();
    info.Location = Info.location().toStdString();
    info.Status = StatusOf(Info);
    return info;
}

// This function and RangeOf below are inverses, and any unknown value means all pages.
QAbstractPrintDialog::PrintRange QtRangeOf(TGdPrintRange Range)
{
    switch (Range) {
    case TGdPrintRange::prSelection: return QAbstractPrintDialog::Selection;
    case TGdPrintRange::prPageNums: return QAbstractPrintDialog::PageRange;
    case TGdPrintRange::prCurrentPage: return QAbstractPrintDialog::CurrentPage;
    default: return QAbstractPrintDialog::AllPages;
    }
}

TGdPrintRange RangeOf(QAbstractPrintDialog::PrintRange Range)
{
    switch (Range) {
    case QAbstractPrintDialog::Selection: return TGdPrintRange::prSelection;
    case QAbstractPrintDialog::PageRange: return TGdPrintRange::prPageNums;
    case QAbstractPrintDialog::CurrentPage: return TGdPrintRange::prCurrentPage;
    default: return TGdPrintRange::prAllPages;
    }
}

} // namespace

TGdQtPrinter::TGdQtPrinter() : FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // Full page makes page coordinates start at the paper's corner instead of at the printable
    // area.
    FPrinter->setFullPage(true);
    FPrinter->setCopyCount(1);
}

TGdQtPrinter::~TGdQtPrinter()
{
    // An unfinished job is cancelled rather than delivered.
    if (Printing()) Abort();
}

void TGdQtPrinter::SetOutputFile(const std::string& Path)
{
    FPrinter->setOutputFormat(QPrinter::PdfFormat);
    FPrinter->setOutputFileName(QString::fromStdString(Path));
}

std::vector<TGdPrinterInfo> TGdQtPrinter::Printers() const
{
    std::vector<TGdPrinterInfo> printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) printers.push_back(InfoOf(info));
    return printers;
}

std::string TGdQtPrinter::DefaultPrinterName() const { return QPrinterInfo::defaultPrinterName().toStdString(); }

void TGdQtPrinter::SelectPrinter(const std::string& Name)
{
    // An empty name means the default printer and skips the existence check; a named printer must
    // exist. Switching back to the native format undoes an earlier SetOutputFile.
    const QString name = Name.empty() ? QPrinterInfo::defaultPrinterName() : QString::fromStdString(Name);
    if (!Name.empty() && QPrinterInfo::printerInfo(name).isNull()) throw EGdError(u"打印机不存在");
    FPrinter->setOutputFormat(QPrinter::NativeFormat);
    FPrinter->setPrinterName(name);
}

TGdPrinterInfo TGdQtPrinter::CurrentPrinter() const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(FPrinter->printerName());
    return info.isNull() ? TGdPrinterInfo{} : InfoOf(info);
}

void TGdQtPrinter::SetPaper(int Code, double WidthMM, double HeightMM)
{
    // The code is kept as given, even when it only selects a custom size, so GetPaperCode returns
    // what was set.
    FPaperCode = Code;
    const QPageSize::PageSizeId id = Code == PaperCodeCustom ? QPageSize::Custom : QPageSize::id(Code);
    // QPageSize::id also yields Custom for a code it does not know, so such a code falls through
    // and uses the given millimetres.
    if (id != QPageSize::Custom) {
        FPrinter->setPageSize(QPageSize(id));
        return;
    }
    char name[96];
    std::snprintf(name, sizeof name, "VelaPaper %.3f x %.3f mm", WidthMM, HeightMM);
    // The name carries the size to three decimals. ExactMatch stops Qt from snapping a size close
    // to a standard one, such as 210 x 297 mm, to a named paper.
    FPrinter->setPageSize(QPageSize(QSizeF(WidthMM, HeightMM), QPageSize::Millimeter, QString::fromUtf8(name), QPageSize::ExactMatch));
}

void TGdQtPrinter::SetLandscape(bool Landscape)
{
    FPrinter->setPageOrientation(Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool TGdQtPrinter::GetLandscape() const { return FPrinter->pageLayout().orientation() == QPageLayout::Landscape; }

void TGdQtPrinter::SetColorMode(TGdPrinterColorMode Mode)
{
    FPrinter->setColorMode(Mode == TGdPrinterColorMode::pcmGrayScale ? QPrinter::GrayScale : QPrinter::Color);
}

TGdPrinterColorMode TGdQtPrinter::GetColorMode() const
{
    return FPrinter->colorMode() == QPrinter::GrayScale ? TGdPrinterColorMode::pcmGrayScale : TGdPrinterColorMode::pcmColor;
}

void TGdQtPrinter::SetTitle(const WideString& Title) { FPrinter->setDocName(ToQString(Title)); }

int TGdQtPrinter::PixelsPerInchX() const { return FPrinter->resolution(); }

int TGdQtPrinter::PixelsPerInchY() const { return FPrinter->resolution(); }

TSize TGdQtPrinter::PageSize() const
{
    // These are the pixels of the whole paper at the printer's resolution, matching the full-page
    // coordinates.
    const QRect full = FPrinter->pageLayout().fullRectPixels(FPrinter->resolution());
    return {full.width(), full.height()};
}

void TGdQtPrinter::BeginDoc()
{
    if (Printing()) throw EGdError(u"Printing in progress");
    // Each job prints a single copy; copies come from the caller's print loop.
    FPrinter->setCopyCount(1);
    auto canvas = std::make_unique<TGdQtCanvas>(*FPrinter);
    // The canvas starts painting on the printer when it is made, so an inactive painter means the
    // job could not start. The canvas is stored only after this check, so Printing stays false on
    // failure.
    if (!canvas->Painter().isActive()) throw EGdError(u"打印机无法开始打印");
    canvas->SetThemed(false);
    FCanvas = std::move(canvas);
}

void TGdQtPrinter::NewPage()
{
    if (!Printing()) throw EGdError(u"Printer is not currently printing");
    FCanvas->Flush(); // what the canvas held back belongs to the page ending
    if (!FPrinter->newPage()) throw EGdError(u"打印机无法开始新的一页");
}

void TGdQtPrinter::EndDoc()
{
    if (!Printing()) return;
    FCanvas.reset(); // ends the painter, which delivers the job
    // Failures show up only afterwards, in the printer state, so the state is read after the
    // reset.
    if (FPrinter->printerState() == QPrinter::Error || FPrinter->printerState() == QPrinter::Aborted)
        throw EGdError(u"打印机无法完成打印");
}

void TGdQtPrinter::Abort()
{
    if (!Printing()) return;
    FPrinter->abort();
    FCanvas.reset();
}

bool TGdQtPrinter::ExecutePrintDialog(TGdPrintDialogOptions& Options)
{
    // The dialog reads and writes copies and collation on the printer itself, so the caller's
    // values are put there first, with at least one copy.
    FPrinter->setCopyCount(std::max(1, Options.Copies));
    FPrinter->setCollateCopies(Options.Collate);
    QPrintDialog dialog(FPrinter.get(), QApplication::activeWindow());
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies;
    if (Options.AllowSelection) options |= QAbstractPrintDialog::PrintSelection;
    if (Options.AllowCurrentPage) options |= QAbstractPrintDialog::PrintCurrentPage;
    dialog.setOptions(options);
    dialog.setMinMax(Options.MinPage, Options.MaxPage);
    dialog.setFromTo(Options.FromPage, Options.ToPage);
    dialog.setPrintRange(QtRangeOf(Options.Range));
    // Options change only when the dialog is accepted.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) {
        Options.Range = RangeOf(dialog.printRange());
        Options.FromPage = dialog.fromPage();
        Options.ToPage = dialog.toPage();
        Options.Copies = std::max(1, FPrinter->copyCount());
        Options.Collate = FPrinter->collateCopies();
    }
    // Reset whether or not the dialog was accepted, so the job itself never multiplies the copies
    // the caller now holds.
    FPrinter->setCopyCount(1);
    return accepted;
}

// Valid only while Printing is true.
TGdCanvas& TGdQtPrinter::PageCanvas() { return *FCanvas; }
