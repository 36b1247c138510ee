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

// Replaces in cells gathered first, before any changes: text cells with their new texts by sheet,
// kept as texts and stored as one command per sheet (which also spares the typed-text pipeline
// per cell); numbers and formulas with the new texts typed into them as the user would.
class TCellReplacer {
public:
    TCellReplacer(const TFindTextMatch& Match, WideStringView Replacement) : FMatch(Match), FReplacement(Replacement) {}

    // Notes the cell's new text; a cell is left alone when it has no occurrence or is locked, a
    // formula cell when it was found by its result only.
    void Gather(int Sheet, const TGdCell& Cell)
    {
        if (!Cell.CanEdit()) return;
        if (Cell.GetValueType() == zvtString && !Cell.IsFormula()) {
            const WideStringView old = Cell.GetStoredText();
            if (FTexts[Sheet].Add(Cell.GetCol(), Cell.GetRow(), old, [&](WideString& out) { FMatch.AppendReplaced(old, FReplacement, out); }))
                ++FTextCount;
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

    // Gives the gathered cells their texts as one step ("替换"); returns how many changed (a
    // formula whose new text does not compile stays as it was). Each typed cell is a step of
    // Progress: stopped there, what changed is undone, no step is recorded, and EGdCancelled
    // goes on to the caller.
    int Apply(TVelaSheetControl& Control, IGdProgress* Progress)
    {
        if (FTextCount == 0 && FTyped.empty()) return 0;
        TVelaGridCommandHistory& history = Control.CommandHistory();
        Control.BeginUpdate();
        history.BeginCompound(*Control.GetActiveSheet(), ReplaceStepText);
        int count = FTextCount;
        try {
            TGdProgressScope typing(Progress, u"正在替换", static_cast<std::int64_t>(FTyped.size()));
            for (const TTyped& typed : FTyped) {
                typing.Step();
                if (TGdCell* cell = Control.Sheets(typed.Sheet).FindCell(typed.Col, typed.Row); cell && TypeInto(*cell, typed.Text)) ++count;
            }
            for (auto& [sheet, texts] : FTexts) StoreCellTexts(Control.Sheets(sheet), std::move(texts));
        } catch (const EGdCancelled&) {
            history.AbandonCompound();
            Control.EndUpdate();
            throw;
        } catch (...) {
            history.EndCompound();
            Control.EndUpdate();
            throw;
        }
        history.EndCompound();
        Control.EndUpdate();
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
    if (const TGdCell* cell = sheet.FindCell(current.X, current.Y); cell && TFindScopeWalk(*control, Scope, {ByColumns, Backwards}).HoldsCurrent()) {
        TCellReplacer replacer(match, ReplaceText);
        replacer.Gather(control->IndexOfSheet(sheet), *cell);
        replacer.Apply(*control, nullptr);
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
    // The new texts first, as the search meets the cells: replacing changes what it would see.
    // Stopped while searching, nothing has changed; while replacing, what changed is undone.
    TCellReplacer replacer(match, ReplaceText);
    int count = 0;
    try {
        {
            const TFindScopeWalk walk(*control, Scope, {ByColumns, Backwards});
            TGdProgressScope searching(control->Services().Progress, u"正在查找", walk.RowCount());
            walk.ForEachMatch(match, searching, [&](int sheet, TGdCell& cell) { replacer.Gather(sheet, cell); });
        }
        count = replacer.Apply(*control, control->Services().Progress);
    } catch (const EGdCancelled&) {
        return 0;
    }
    if (count != 0) {
        char message[64];
        std::snprintf(message, sizeof message, "总共替换了%d处!", count);
        FPrompts.ShowMessage(Utf8ToWide(message));
    }
    return count;
}
