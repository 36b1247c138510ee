/*
 * Recalculates each sheet's formulas and compares the results with the values cached in the file.
 * For each sheet, TSheetCheck copies the constant cells into a new grid over its own calculation
 * graph, decodes each formula record to text and sets it. Once all cells are in, it reads each
 * formula's computed value and reports the cell when that value differs from the cached one. The
 * counts of undecoded and checked formulas and the mismatches collect in one TXlsFormulaCheck,
 * whose mismatches are sorted by sheet, row and column at the end.
 */
#include "io/VlXlsFormulaCheck.h"

#include "core/GdNumberText.h"
#include "grid/GXGrid.h"
#include "io/VlXlsFormulas.h"
#include "io/VlXlsRecords.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <variant>

namespace {

WideString NumberText(double number) { return FloatToGeneralText(number, 15, u'.'); }

WideString CachedText(const TFormulaRecord& formula)
{
    const TXlsValue value = formula.GetValue();
    // Cached booleans print as TRUE or FALSE; cached errors already arrive as text from the
    // record.
    if (const bool* boolean = std::get_if<bool>(&value)) return *boolean ? u"TRUE" : u"FALSE";
    if (const double* number = std::get_if<double>(&value)) return NumberText(*number);
    if (const WideString* text = std::get_if<WideString>(&value)) return *text;
    return {};
}

WideString ResultText(const TGdFormulaValue& result)
{
    switch (result.Kind) {
    case TGdFormulaValueKind::fvkNumber: return NumberText(result.Number);
    case TGdFormulaValueKind::fvkBoolean: return result.Boolean ? u"TRUE" : u"FALSE";
    case TGdFormulaValueKind::fvkString: return result.Text;
    case TGdFormulaValueKind::fvkError: return WideString(FormulaErrorText(result.Error));
    // A null result shows as a fixed marker, and kinds not named here show as their kind name in
    // parentheses.
    case TGdFormulaValueKind::fvkNull: return u"(空)";
    default: return u"(" + Utf8ToWide(FormulaValueKindName(result.Kind)) + u")";
    }
}

bool SameResult(const TFormulaRecord& formula, const TGdFormulaValue& result)
{
    const TXlsValue value = formula.GetValue();
    // Errors are compared by their text, and an empty cached string matches a null result. Numbers
    // match within a relative 1e-9 or an absolute 1e-12, so a cached 0.30000000000000004 equals a
    // computed 0.3.
    if (formula.HasErrorResult())
        return result.Is(TGdFormulaValueKind::fvkError) && std::get<WideString>(value) == FormulaErrorText(result.Error);
    if (const bool* boolean = std::get_if<bool>(&value))
        return result.Is(TGdFormulaValueKind::fvkBoolean) && result.Boolean == *boolean;
    if (const WideString* text = std::get_if<WideString>(&value))
        return result.Is(TGdFormulaValueKind::fvkString) ? result.Text == *text
                                                          : result.Is(TGdFormulaValueKind::fvkNull) && text->empty();
    const double number = std::get<double>(value);
    if (!result.Is(TGdFormulaValueKind::fvkNumber)) return false;
    const double difference = std::fabs(result.Number - number);
    return difference <= 1e-9 * std::max(std::fabs(number), std::fabs(result.Number)) || difference < 1e-12;
}

// A constant cell's value as the sheet holds it; errors become formulas giving them.
void EnterValue(TGdCell& cell, const TCellRecord& record)
{
    const TXlsValue value = record.GetValue();
    // For BOOLERR, GetValue gives a double for booleans, hence std::get<double>. An error constant
    // becomes a formula of its error text, so cells that refer to it see that error. Values that
    // are neither number nor text leave the cell untouched.
    if (record.Kind() == xrBoolErr) {
        const auto& constant = static_cast<const TBoolErrRecord&>(record);
        if (constant.IsError()) return cell.SetFormula(std::get<WideString>(value));
        return cell.SetAsBoolean(std::get<double>(value) != 0);
    }
    if (const double* number = std::get_if<double>(&value)) return cell.SetAsFloat(*number);
    if (const WideString* text = std::get_if<WideString>(&value)) cell.SetAsWideString(*text);
}

class TSheetCheck {
public:
    // FGraph is declared before FGrid, so the graph is built first and destroyed last. Each sheet
    // gets its own graph and grid.
    TSheetCheck(const TXlsWorkbook& workbook, std::size_t index, const IGdTextMetrics& metrics, TXlsFormulaCheck& check)
        : FWorkbook(workbook), FIndex(index), FSheet(*workbook.Sheets[index]), FCheck(check),
          FGrid(MakeSheet(FGraph, {nullptr, nullptr, &metrics}))
    {
    }

    void Run()
    {
        const std::optional<TXlsArea> used = FSheet.UsedRange();
        if (!used) return;
        // The grid is enlarged so the used range fits after the fixed rows and columns.
        FGrid->SetColCount(std::max(FGrid->GetColCount(), FirstCol() + used->LastCol + 1));
        FGrid->SetRowCount(std::max(FGrid->GetRowCount(), FirstRow() + used->LastRow + 1));
        std::vector<std::pair<const TFormulaRecord*, WideString>> formulas;
        FGrid->BeginUpdate();
        // Results are read only after every cell is entered, so a formula that refers to a cell
        // later in the sheet sees its value.
        for (const TXlsCells::TRow& row : FSheet.Cells.Rows())
            for (const auto& record : row.Cells) {
                if (!record->IsFormula()) {
                    EnterValue(Cell(*record), *record);
                    continue;
                }
                const auto& formula = static_cast<const TFormulaRecord&>(*record);
                const TDecodedFormula decoded = DecodeCellFormula(FWorkbook, FSheet, formula);
                // An undecoded formula is counted but not entered, so its cell stays empty for any
                // formula that refers to it.
                if (!decoded.Complete) {
                    ++FCheck.Undecoded;
                    continue;
                }
                formulas.emplace_back(&formula, u"=" + decoded.Text);
                // If the grid refuses the formula, its message is reported as the recalculated
                // text, and the formula is not counted as checked.
                try {
                    Cell(formula).SetFormula(decoded.Text);
                } catch (const EGdError& error) {
                    Report(formula, formulas.back().second, error.Message());
                    formulas.pop_back();
                }
            }
        FGrid->EndUpdate();
        for (const auto& [formula, text] : formulas) {
            ++FCheck.Checked;
            const TGdFormulaValue result = Cell(*formula).AsFormulaOperand();
            if (!SameResult(*formula, result)) Report(*formula, text, ResultText(result));
        }
    }

private:
    int FirstCol() const { return FGrid->GetFixedColCount(); }
    int FirstRow() const { return FGrid->GetFixedRowCount(); }
    // Record coordinates are shifted past the fixed rows and columns.
    TGdCell& Cell(const TCellRecord& record) { return FGrid->Cells(FirstCol() + record.Col(), FirstRow() + record.Row()); }
    void Report(const TFormulaRecord& formula, const WideString& text, WideString recalculated)
    {
        FCheck.Mismatches.push_back(
            {FIndex, formula.Row(), formula.Col(), text, CachedText(formula), std::move(recalculated)});
    }

    const TXlsWorkbook& FWorkbook;
    std::size_t FIndex;
    const TXlsWorkSheet& FSheet;
    TXlsFormulaCheck& FCheck;
    TGdFormulaCalcGraph FGraph;
    std::unique_ptr<TGdCustomGrid> FGrid;
};

} // namespace

TXlsFormulaCheck CheckXlsFormulas(const TXlsWorkbook& workbook, const IGdTextMetrics& metrics)
{
    TXlsFormulaCheck check;
    // Each TSheetCheck is a temporary, so its grid and graph are gone before the next sheet is
    // checked.
    for (std::size_t sheet = 0; sheet < workbook.Sheets.size(); ++sheet) TSheetCheck(workbook, sheet, metrics, check).Run();
    // Refused formulas are reported while cells are entered and mismatches only afterwards, so the
    // sort is what puts each sheet's reports into row order.
    std::sort(check.Mismatches.begin(), check.Mismatches.end(), [](const auto& a, const auto& b) {
        return std::tie(a.Sheet, a.Row, a.Col) < std::tie(b.Sheet, b.Row, b.Col);
    });
    return check;
}
