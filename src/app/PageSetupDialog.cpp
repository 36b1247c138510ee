/*
 * Backs the page setup dialog: texts and checks keyed by field, filled from a TGdCustomPageSetup
 * by Load. It keeps the chosen printer and paper as indexes into its printer list and PaperNames,
 * with -1 for none. Changing paper or orientation rewrites the paper width and height texts. The
 * spin and page-count handlers keep their fields within their ranges or show the automatic text.
 */
#include "app/PageSetupDialog.h"

#include "app/DialogIntegerEdit.h"
#include "app/PageSetupFieldValues.h"
#include "cells/GdPageSetup.h"
#include "platform/GdPrinterPapers.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

namespace {

// Margins step by 0.1 mm; a margin text that is no number counts as 12 mm before the step.
constexpr double MarginSpinStep = 0.1;
constexpr double MarginSpinFallback = 12;
constexpr int ZoomSpinStep = 5;

WideString IntegerText(int Value) { return Utf8ToWide(std::to_string(Value)); }

// Counts below 1 show AutomaticText, matching LeavePageCount.
WideString PageCountText(int Count) { return Count < 1 ? WideString(AutomaticText) : IntegerText(Count); }

} // namespace

TGdPageSetupDialog::TGdPageSetupDialog(IGdPrompts& Prompts, TGdCustomPageSetup& Setup, std::vector<TGdPrinterInfo> Printers,
                                       const std::string& CurrentPrinter, const IGdTextMetrics* Metrics)
    : FPrompts(Prompts), FSetup(Setup), FPrinters(std::move(Printers)), FGrids(Metrics)
{
    const auto current = std::find_if(FPrinters.begin(), FPrinters.end(),
                                      [&CurrentPrinter](const TGdPrinterInfo& printer) { return printer.Name == CurrentPrinter; });
    // A printer not in the list falls back to the first one. With an empty list no printer is
    // selected here.
    if (!FPrinters.empty()) SelectPrinter(current == FPrinters.end() ? 0 : static_cast<int>(current - FPrinters.begin()));
    Load();
}

const std::vector<WideString>& TGdPageSetupDialog::PaperNames()
{
    // Built once and shared. Entry 0 is the custom size, then each named code from PaperSizeLetter
    // to PaperSizeLastNamed, then the user size name.
    static const std::vector<WideString> names = [] {
        std::vector<WideString> list{u"自定义大小"};
        for (int code = PaperSizeLetter; code <= PaperSizeLastNamed; ++code) list.push_back(Utf8ToWide(std::string(PaperSizeName(code))));
        list.push_back(Utf8ToWide(std::string(PaperSizeUserName)));
        return list;
    }();
    return names;
}

int TGdPageSetupDialog::SelectedPaperCode() const
{
    // Entry 0, -1 and any index out of range all mean PaperSizeUser.
    if (FPaperIndex <= 0 || FPaperIndex >= static_cast<int>(PaperNames().size())) return PaperSizeUser;
    return PaperSizeCode(WideToUtf8(PaperNames()[static_cast<std::size_t>(FPaperIndex)]));
}

void TGdPageSetupDialog::ShowPaperSize(double WidthMM, double HeightMM)
{
    Texts[pfPaperWidth] = FormatMillimetres(WidthMM);
    Texts[pfPaperHeight] = FormatMillimetres(HeightMM);
}

void TGdPageSetupDialog::SelectPaper(int Index)
{
    FPaperIndex = Index >= 0 && Index < static_cast<int>(PaperNames().size()) ? Index : -1;
    // Only a standard paper rewrites the size texts; a user paper keeps whatever they show.
    if (const std::optional<TGdPaperMM> size = StandardPaperSize(SelectedPaperCode())) {
        if (FLandscape)
            ShowPaperSize(size->Height, size->Width);
        else
            ShowPaperSize(size->Width, size->Height);
    }
}

void TGdPageSetupDialog::SetLandscape(bool Landscape)
{
    if (Landscape == FLandscape) return;
    FLandscape = Landscape;
    // Swapping the texts turns typed custom sizes as well as standard ones.
    std::swap(Texts[pfPaperWidth], Texts[pfPaperHeight]);
}

void TGdPageSetupDialog::SelectPrinter(int Index)
{
    FPrinterIndex = Index >= 0 && Index < static_cast<int>(FPrinters.size()) ? Index : -1;
}

WideString TGdPageSetupDialog::PrinterStatus() const
{
    // With no printer selected, the status, driver and port are empty.
    return FPrinterIndex < 0 ? WideString() : PrinterStatusText(FPrinters[static_cast<std::size_t>(FPrinterIndex)].Status);
}

WideString TGdPageSetupDialog::PrinterDriver() const
{
    return FPrinterIndex < 0 ? WideString() : Utf8ToWide(FPrinters[static_cast<std::size_t>(FPrinterIndex)].Driver);
}

WideString TGdPageSetupDialog::PrinterPort() const
{
    return FPrinterIndex < 0 ? WideString() : Utf8ToWide(FPrinters[static_cast<std::size_t>(FPrinterIndex)].Port);
}

void TGdPageSetupDialog::Load()
{
    const TGdPrintGridRange& bounds = FSetup.GetPrintBounds();
    FPrintAll = bounds.IsPrintAll;
    // FieldEdited turns an empty or "-1" print row or column count into AllLinesText; it leaves
    // other fields alone.
    const auto show = [&](TPageSetupField field, TBoundsValue value) {
        Texts[field] = IntegerText(bounds.*value);
        FieldEdited(field);
    };
    for (const auto& [field, value] : AreaFields) show(field, value);
    for (const auto& [field, value] : TitleFields) show(field, value);
    Checks[pcPrintGridLines] = FSetup.GetIsPrintGridLines();
    Checks[pcPrintGridBorders] = FSetup.GetIsPrintGridBorders();
    Checks[pcFitGridToPageWidth] = FSetup.GetIsFitGridToPageWidth();
    Checks[pcExtendGridToPageHeight] = FSetup.GetIsExtendGridToPageHeidht();
    Checks[pcPrint3DControls] = FSetup.GetPrint3DControls();
    Checks[pcPrintHiddenCells] = FSetup.GetPrintHiddenCells();
    Checks[pcPrintBackgroundImage] = FSetup.GetPrintBackgroundImage();
    Checks[pcMonochrome] = FSetup.GetMonochrome();
    Texts[pfZoom] = IntegerText(FSetup.GetZoom());
    Texts[pfStartPage] = IntegerText(FSetup.GetStartPageNumber());

    // A paper of its own size shows its millimetres as they are stored, in either orientation; a
    // standard paper shows its size turned for landscape.
    FLandscape = FSetup.GetOrientation() == TGdPrinterOrientation::poLandscape;
    const int code = FSetup.GetPaperSize();
    const std::string_view name = PaperSizeName(code);
    const auto& names = PaperNames();
    const auto found = std::find(names.begin() + 1, names.end(), Utf8ToWide(std::string(name)));
    // The search starts after entry 0, so only named papers match. The user code maps to entry 0;
    // a code with no name or no entry maps to -1.
    FPaperIndex = code == PaperSizeUser ? 0 : name.empty() || found == names.end() ? -1 : static_cast<int>(found - names.begin());
    // This must come before SelectPaper: for a non-standard code SelectPaper leaves the stored
    // millimetres showing.
    if (!StandardPaperSize(code)) ShowPaperSize(FSetup.GetPaperWidthMM(), FSetup.GetPaperHeightMM());
    SelectPaper(FPaperIndex);

    FGrids.Load(FSetup);

    for (const auto& [field, index] : MarginFields) Texts[field] = FormatMillimetres(FSetup.GetMargins().Get(index));
    Checks[pcCenterHorzAlign] = FSetup.GetCenterHorzAlign();
    Checks[pcCenterVertAlign] = FSetup.GetCenterVertAlign();
    Texts[pfPageRowCount] = PageCountText(FSetup.GetPageRowCount());
    Texts[pfPageColCount] = PageCountText(FSetup.GetPageColCount());
    Checks[pcAutoPageHeight] = FSetup.GetIsAutoPageHeight();
}

void TGdPageSetupDialog::ShowPage(TPageSetupPage Page)
{
    ActivePage = Page;
    // Only the header/footer page tells FGrids it was shown.
    if (Page == TPageSetupPage::ppHeaderFooter) FGrids.HeaderFooterPageShown();
}

bool TGdPageSetupDialog::FieldEdited(TPageSetupField Field)
{
    // Returns true only when it replaced the text, which happens only for the two print count
    // fields.
    if (Field != pfPrintRowCount && Field != pfPrintColCount) return false;
    WideString& text = Texts[Field];
    if (!text.empty() && text != u"-1") return false;
    text = AllLinesText;
    return true;
}

void TGdPageSetupDialog::Spin(TPageSetupField Field, bool Up)
{
    WideString& text = Texts[Field];
    if (IsMarginField(Field)) {
        // Negative results become 0. Example: "0.05" spun down gives -0.05, shown as 0.
        const double value = ReadMillimetres(text).value_or(MarginSpinFallback) + (Up ? MarginSpinStep : -MarginSpinStep);
        text = FormatMillimetres(std::max(value, 0.0));
    } else if (Field == pfZoom) {
        // A text that is no integer steps from the stored zoom. The result is kept within
        // MinZoom..MaxZoom.
        const int value = ReadCountText(text).value_or(FSetup.GetZoom());
        text = IntegerText(std::clamp(value + (Up ? ZoomSpinStep : -ZoomSpinStep), TGdCustomPageSetup::MinZoom, TGdCustomPageSetup::MaxZoom));
    } else if (Field == pfStartPage) {
        // Done in long long and kept between 1 and INT_MAX. Example: "1" spun down stays 1.
        const long long value = static_cast<long long>(ReadCountText(text).value_or(0)) + (Up ? 1 : -1);
        text = IntegerText(static_cast<int>(std::clamp(value, 1LL, static_cast<long long>(INT_MAX))));
    }
}

void TGdPageSetupDialog::EnterPageCount(TPageSetupField Field)
{
    // Entering clears the automatic text so the user types over an empty field.
    if (Texts[Field] == AutomaticText) Texts[Field].clear();
}

void TGdPageSetupDialog::LeavePageCount(TPageSetupField Field)
{
    // On leaving, a text that is no integer or is below 1 shows AutomaticText again. Example: "0"
    // becomes AutomaticText.
    if (ReadCountText(Texts[Field]).value_or(0) < 1) Texts[Field] = AutomaticText;
}
