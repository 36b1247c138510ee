// The sheet control's formula engine: references between sheets, and between workbooks, by the
// sheets' global indexes.
#include "workbook/VelaSheetControl.h"

#include "platform/GdError.h"
#include "platform/GdLocale.h"
#include "platform/GdPrompts.h"
#include "workbook/GdFormulaFormat.h"
#include "workbook/GdGlobalSheetManager.h"
#include "workbook/GdSheetFormulas.h"

namespace {

// Where a path's file name starts: after its last separator.
std::size_t FileNameStart(WideStringView Path)
{
    const std::size_t separator = Path.find_last_of(u"/\\");
    return separator == WideStringView::npos ? 0 : separator + 1;
}

} // namespace

void TVelaSheetControl::ServeEngine()
{
    FEngine.SetUserFunctionList(&FUserFunctions);
    FEngine.OnGetSheetIndex = [this](WideStringView text) { return ResolveSheetReference(text); };
    FEngine.OnGetSheetName = [this](std::int32_t sheet) { return SheetReferenceName(sheet); };
    FEngine.OnGetCell = [this](std::int32_t sheet, std::int32_t col, std::int32_t row) -> IGdFormulaCell* {
        TGdSheetFormulas* formulas = FormulasOf(sheet);
        return formulas ? formulas->CellAt(col, row) : nullptr;
    };
    FEngine.OnGetArea = [this](std::int32_t sheet, const TGdCellRect& rect) -> IGdFormulaArea* {
        TGdSheetFormulas* formulas = FormulasOf(sheet);
        return formulas ? formulas->Areas().Acquire(rect) : nullptr;
    };
    FEngine.OnCollectNumbers = [this](std::int32_t sheet, const TGdCellRect& rect, std::vector<double>& numbers) {
        if (TGdSheetFormulas* formulas = FormulasOf(sheet)) formulas->CollectNumbers(rect, numbers);
    };
    FEngine.OnVisitValues = [this](std::int32_t sheet, const TGdCellRect& rect, const TGdFormulaValueVisitor& visit) {
        if (TGdSheetFormulas* formulas = FormulasOf(sheet)) formulas->VisitValues(rect, visit);
    };
    FEngine.OnReadCell = [this](std::int32_t sheet, std::int32_t col, std::int32_t row) {
        TGdSheetFormulas* formulas = FormulasOf(sheet);
        return formulas ? formulas->ReadCell(col, row) : TGdFormulaValue();
    };
    FEngine.OnGetNameValue = [this](TGdFormulaName& name) {
        if (OnFormulaGetNameValue) OnFormulaGetNameValue(name);
    };
    // TODAY and NOW read the workbook's clock, the one its sheets are given.
    FEngine.OnGetClock = [this] { return FServices.Clock; };
    FEngine.OnFormatValue = [this](const TGdFormulaValue& value, WideStringView format) {
        return FormatFormulaValue(value, format, FActiveSheet ? FActiveSheet->GetLocale() : TGdLocale::ChineseSimplified());
    };
    FEngine.OnEvaluationFault = [this](const EGdError& error) {
        if (FServices.Prompts) FServices.Prompts->ShowError(error.Message());
    };
}

void TVelaSheetControl::SheetsRenumbered() { FEngine.LookupIndexes().Clear(); }

TGdSheetFormulas* TVelaSheetControl::FormulasOf(int GlobalIndex) const
{
    TVelaGridSheet* sheet = FManager.SheetAt(GlobalIndex);
    return sheet ? &sheet->Formulas() : nullptr;
}

// Text is "caption" for a sheet of this workbook, or "folder[file]caption" for one of another
// workbook open here (a bracketed part naming no open workbook, an empty one too, names none).
int TVelaSheetControl::ResolveSheetReference(WideStringView Text) const
{
    const std::size_t bracket = Text.find(u']');
    const TVelaSheetControl* book = this;
    WideStringView caption = Text;
    if (bracket != WideStringView::npos) {
        WideString bookName;
        for (char16_t c : Text.substr(0, bracket))
            if (c != u'[') bookName += c;
        caption = Text.substr(bracket + 1);
        book = FManager.ControlByWorkbook(bookName);
        if (!book && !bookName.empty() && FManager.OnRequestWorkbook) {
            FManager.OnRequestWorkbook(FManager, bookName);
            book = FManager.ControlByWorkbook(bookName);
        }
    }
    const TVelaGridSheet* sheet = book ? book->SheetByName(caption) : nullptr;
    return sheet ? FManager.IndexOf(*sheet) : -1;
}

// A sheet of another workbook is written with the workbook's path; one of a workbook never
// loaded or saved has no name to write, and shows as "#REF!" so that the text compiles to no
// sheet rather than to one of this workbook.
WideString TVelaSheetControl::SheetReferenceName(int GlobalIndex) const
{
    const TVelaGridSheet* sheet = FManager.SheetAt(GlobalIndex);
    if (!sheet) return u"#REF!";
    const TVelaSheetControl* book = sheet->GetSheetControl();
    if (!book || book == this) return sheet->GetCaption();
    const WideString& path = book->GetFileName();
    if (path.empty()) return u"#REF!";
    const std::size_t file = FileNameStart(path);
    return path.substr(0, file) + u"[" + path.substr(file) + u"]" + sheet->GetCaption();
}
