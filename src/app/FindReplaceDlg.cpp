#include "app/FindReplaceDlg.h"

#include "app/CellTextsCommand.h"
#include "app/FindTextMatch.h"
#include "app/SheetEditStep.h"
#include "platform/GdError.h"
#include "platform/GdProgress.h"
#include "platform/GdPrompts.h"
#include "platform/TextCodec.h"
#include "workbook/VelaSheetControl.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

const char16_t* const NoSheetMessage = u"没有工作表,请检查！";
const char16_t* const ReplaceStepText = u"替换";

void Remember(std::vector<WideString>& History, const WideString& Text)
{
    if (!Text.empty() && std::ranges::find(History, Text) == History.end()) History.insert(History.begin(), Text);
}

// Types Text into a cell through the edit history; false when the cell refused it (a formula
// that does not compile leaves the cell as it was).
bool TypeInto(TGdCell& Cell, const WideString& Text)
{
    const WideString before = Cell.GetEditText();
    try {
        Cell.GetGrid().EnterCellText(Cell.GetCol(), Cell.GetRow(), Text);
    } catch (const EGdError&) {
        return false;
    }
    return Cell.GetEditText() != before;
}

// Gives cells their replaced texts: a text cell keeps being a text (gathered by sheet and stored
// as one command each, which also spares the typed-text pipeline per cell); numbers and formulas
// are typed in as the user would.
class TCellReplacer {
public:
    // Whether the cell changes.
    bool Replace(int Sheet, TGdCell& Cell, const WideString& Text)
    {
        if (Cell.GetValueType() != zvtString) return TypeInto(Cell, Text);
        const WideStringView old = Cell.GetStoredText();
        if (old == Text) return false;
        FTexts[Sheet].push_back({Cell.GetCol(), Cell.GetRow(), WideString(old), Text});
        return true;
    }
    void Store(TVelaSheetControl& Control)
    {
        for (auto& [sheet, changes] : FTexts) StoreCellTexts(Control.Sheets(sheet), std::move(changes));
        FTexts.clear();
    }

private:
    std::map<int, std::vector<TGdCellTextsCommand::TChange>> FTexts;
};

// The cells a search may visit at most: every stored cell of the workbook.
std::int64_t StoredCellCount(const TVelaSheetControl& Control)
{
    std::int64_t count = 0;
    for (int i = 0; i < Control.SheetCount(); ++i) count += static_cast<std::int64_t>(Control.Sheets(i).GetCellStore().CellCount());
    return count;
}

} // namespace

bool TFindReplaceDlg::AttachSheetControl(TVelaSheetControl* Control)
{
    if (!Control || !Control->GetActiveSheet()) {
        FPrompts.ShowMessage(NoSheetMessage);
        return false;
    }
    FControl = Control;
    return true;
}

TVelaSheetControl* TFindReplaceDlg::Workbook()
{
    if (FControl && FControl->GetActiveSheet()) return FControl;
    FPrompts.ShowMessage(NoSheetMessage);
    return nullptr;
}

void TFindReplaceDlg::UpdateHistories()
{
    Remember(FFindHistory, FindText);
    Remember(FReplaceHistory, ReplaceText);
}

TFindTextMatch TFindReplaceDlg::Matcher() const { return TFindTextMatch(FindText, CaseSensitive, WholeCell, InFormula); }

std::optional<TFindPlace> TFindReplaceDlg::Next(TVelaSheetControl& Control) const
{
    const TFindTextMatch match = Matcher();
    if (match.IsEmpty()) return std::nullopt;
    const TFindScopeWalk walk(Control, Scope, {ByColumns, Backwards});
    return walk.FindNext([&match](const TGdCell& cell) { return match.MatchCell(cell); });
}

void TFindReplaceDlg::Select(TVelaSheetControl& Control, const TFindPlace& Place) const
{
    TVelaGridSheet& sheet = Control.Sheets(Place.Sheet);
    if (Control.GetActiveSheet() != &sheet) Control.ActivateSheetIndex(Place.Sheet);
    TGdGridSelection& selection = sheet.GetSelection();
    // Within the selection the current cell moves and the ranges stay, so the next click goes on
    // through them; elsewhere the found cell alone is selected.
    if (Scope == TFindScope::fsSelection) {
        selection.SetCurrent({Place.Col, Place.Row}, false);
        return;
    }
    selection.SetCurrent({Place.Col, Place.Row});
    selection.ExtendTo({Place.Col, Place.Row});
}

void TFindReplaceDlg::FindNext()
{
    UpdateHistories();
    TVelaSheetControl* control = Workbook();
    if (!control) return;
    if (const std::optional<TFindPlace> found = Next(*control)) Select(*control, *found);
}

std::optional<WideString> TFindReplaceDlg::Replacement(const TGdCell& Cell, const TFindTextMatch& Match) const
{
    if (!Cell.CanEdit()) return std::nullopt;
    if (Cell.IsFormula()) {
        const WideString formula = Cell.GetFormula();
        if (!Match.InFormula() || !Match.MatchText(formula)) return std::nullopt;
        return u"=" + Match.ReplaceIn(formula, ReplaceText);
    }
    WideString scratch;
    const WideStringView text = TFindTextMatch::CellText(Cell, scratch);
    if (!Match.MatchText(text)) return std::nullopt;
    return Match.ReplaceIn(text, ReplaceText);
}

void TFindReplaceDlg::Replace()
{
    UpdateHistories();
    TVelaSheetControl* control = Workbook();
    if (!control) return;
    const TFindTextMatch match = Matcher();
    if (match.IsEmpty()) return;
    // The cell the user was shown first, when it is in the scope.
    TVelaGridSheet& sheet = *control->GetActiveSheet();
    const TPoint current = sheet.GetSelection().GetCurrent();
    if (TGdCell* cell = sheet.FindCell(current.X, current.Y); cell && TFindScopeWalk(*control, Scope, {ByColumns, Backwards}).HoldsCurrent())
        if (const std::optional<WideString> text = Replacement(*cell, match))
            AsOneEditStep(sheet, ReplaceStepText, [&] {
                TCellReplacer replacer;
                replacer.Replace(control->IndexOfSheet(sheet), *cell, *text);
                replacer.Store(*control);
            });
    if (const std::optional<TFindPlace> found = Next(*control)) Select(*control, *found);
}

int TFindReplaceDlg::ReplaceAll()
{
    UpdateHistories();
    TVelaSheetControl* control = Workbook();
    if (!control) return 0;
    const TFindTextMatch match = Matcher();
    if (match.IsEmpty()) return 0;
    // The matches first: replacing changes what the walk would see. Stopped while searching,
    // nothing has changed.
    std::vector<TFindPlace> places;
    const TFindScopeWalk walk(*control, Scope, {ByColumns, Backwards});
    try {
        TGdProgressScope searching(control->Services().Progress, u"正在查找", StoredCellCount(*control));
        walk.ForEachStoredCell([&](int sheet, TGdCell& cell) {
            searching.Step();
            if (match.MatchCell(cell)) places.push_back({sheet, cell.GetCol(), cell.GetRow()});
            return true;
        });
    } catch (const EGdCancelled&) {
        return 0;
    }
    int count = 0;
    control->BeginUpdate();
    try {
        AsOneEditStep(*control->GetActiveSheet(), ReplaceStepText, [&] {
            TCellReplacer replacer;
            for (const TFindPlace& place : places) {
                TGdCell* cell = control->Sheets(place.Sheet).FindCell(place.Col, place.Row);
                if (!cell) continue;
                if (const std::optional<WideString> text = Replacement(*cell, match); text && replacer.Replace(place.Sheet, *cell, *text)) ++count;
            }
            replacer.Store(*control);
        });
    } catch (...) {
        control->EndUpdate();
        throw;
    }
    control->EndUpdate();
    if (count != 0) {
        char message[64];
        std::snprintf(message, sizeof message, "总共替换了%d处!", count);
        FPrompts.ShowMessage(Utf8ToWide(message));
    }
    return count;
}
