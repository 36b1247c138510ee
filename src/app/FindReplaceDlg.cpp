#include "app/FindReplaceDlg.h"

#include "app/CellTextsCommand.h"
#include "app/FindTextMatch.h"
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

// Replaces in the cells a search meets: a text cell is given its new text at once, while the
// search has it at hand, and keeps holding text (the typed-text pipeline is spared); the texts are
// kept, new and old, for one command per sheet. Numbers and formulas are gathered and typed in
// afterwards as the user would: typing recalculates, which would change what the search sees.
class TCellReplacer {
public:
    TCellReplacer(const TFindTextMatch& Match, WideStringView Replacement) : FMatch(Match), FReplacement(Replacement) {}

    // The cell's new text; a cell is left alone when it has no occurrence or is locked, a formula
    // cell when it was found by its result only.
    void Replace(int Sheet, TGdCell& Cell)
    {
        if (!Cell.CanEdit()) return;
        if (Cell.GetValueType() == zvtString && !Cell.IsFormula()) {
            const WideStringView old = Cell.GetStoredText();
            TGdCellTextBatch& texts = FTexts[Sheet];
            if (texts.Add(Cell.GetCol(), Cell.GetRow(), old, [&](WideString& out) { FMatch.AppendReplaced(old, FReplacement, out); })) {
                Cell.SetAsWideString(texts.LastNewText());
                ++FTextCount;
            }
            return;
        }
        WideString text;
        if (Cell.IsFormula()) {
            // Committed as the user would type it.
            text.push_back(u'=');
            if (!FMatch.InFormula() || !FMatch.AppendReplaced(Cell.GetFormula(), FReplacement, text)) return;
        } else {
            WideString scratch;
            if (!FMatch.AppendReplaced(TFindTextMatch::CellText(Cell, scratch), FReplacement, text)) return;
        }
        FTyped.push_back({Sheet, Cell.GetCol(), Cell.GetRow(), std::move(text)});
    }

    // A search stopped: the texts given go back.
    void Revert(TVelaSheetControl& Control)
    {
        for (const auto& [sheet, texts] : FTexts) texts.Store(Control.Sheets(sheet), false);
    }

    // Records the texts given and types the gathered cells, as one step ("替换"); returns how many
    // cells changed (a formula whose new text does not compile stays as it was). Each typed cell
    // is a step of Progress: stopped there, every change is undone, no step is recorded, and
    // EGdCancelled goes on to the caller.
    int Finish(TVelaSheetControl& Control, IGdProgress* Progress)
    {
        if (FTextCount == 0 && FTyped.empty()) return 0;
        TVelaGridCommandHistory& history = Control.CommandHistory();
        history.BeginCompound(*Control.GetActiveSheet(), ReplaceStepText);
        int count = FTextCount;
        try {
            for (auto& [sheet, texts] : FTexts) {
                TVelaGridSheet& grid = Control.Sheets(sheet);
                grid.InvalidateGrid();
                history.AddCommand(std::make_unique<TGdCellTextsCommand>(grid, std::move(texts)), true);
            }
            TGdProgressScope typing(Progress, u"正在替换", static_cast<std::int64_t>(FTyped.size()));
            for (const TTyped& typed : FTyped) {
                typing.Step();
                if (TGdCell* cell = Control.Sheets(typed.Sheet).FindCell(typed.Col, typed.Row); cell && TypeInto(*cell, typed.Text)) ++count;
            }
        } catch (const EGdCancelled&) {
            history.AbandonCompound();
            throw;
        } catch (...) {
            history.EndCompound();
            throw;
        }
        history.EndCompound();
        return count;
    }

private:
    struct TTyped {
        int Sheet;
        int Col;
        int Row;
        WideString Text;
    };

    const TFindTextMatch& FMatch;
    WideStringView FReplacement;
    std::map<int, TGdCellTextBatch> FTexts;
    int FTextCount = 0;
    std::vector<TTyped> FTyped;
};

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
    return TFindScopeWalk(Control, Scope, {ByColumns, Backwards}).FindNext(match);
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
    if (TGdCell* cell = sheet.FindCell(current.X, current.Y); cell && TFindScopeWalk(*control, Scope, {ByColumns, Backwards}).HoldsCurrent()) {
        TCellReplacer replacer(match, ReplaceText);
        replacer.Replace(control->IndexOfSheet(sheet), *cell);
        replacer.Finish(*control, nullptr);
    }
    if (const std::optional<TFindPlace> found = Next(*control)) Select(*control, *found);
}

int TFindReplaceDlg::ReplaceAll()
{
    UpdateHistories();
    TVelaSheetControl* control = Workbook();
    if (!control) return 0;
    const TFindTextMatch match = Matcher();
    if (match.IsEmpty()) return 0;
    // Stopped while searching or typing, every change is undone.
    TCellReplacer replacer(match, ReplaceText);
    int count = 0;
    control->BeginUpdate();
    try {
        try {
            const TFindScopeWalk walk(*control, Scope, {ByColumns, Backwards});
            TGdProgressScope searching(control->Services().Progress, u"正在查找", walk.RowCount());
            walk.ForEachMatch(match, searching, [&](int sheet, TGdCell& cell) { replacer.Replace(sheet, cell); });
        } catch (...) {
            replacer.Revert(*control);
            throw;
        }
        count = replacer.Finish(*control, control->Services().Progress);
    } catch (const EGdCancelled&) {
        control->EndUpdate();
        return 0;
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
