/*
 * Traces what happens when text reaches a cell. SetText asks OnCellCanModify, while SetEditText
 * asks OnCellCanEdit. The changing event may then reject or rewrite the text, and the set event
 * may rewrite it again. The text is then stored as a value, a formula or a string according to
 * options and format, and the value and text change events follow. A wide handler replaces its
 * narrow twin when both are set. Between BeginUpdate and EndUpdate only the permission check and
 * the text change event fire, and formulas are not recalculated. Display hooks can rewrite the
 * text on the way out.
 */
#include "support/PlusOneFormula.h"
#include "platform/headless/FakeWindowHost.h"
#include "platform/headless/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the events of one text assignment in the order they fire.
struct TEventLog {
    std::vector<std::string> Events;

    // The two flags choose which variants of the changing and set events get a recorder, so a case
    // can install wide handlers, narrow ones or both.
    void Attach(TGdCustomGrid& grid, bool wideHandlers, bool narrowHandlers)
    {
        grid.OnCellCanModify = [this](TGdCustomGrid&, TGdCellCoord, bool&) { Events.push_back("CanModify"); };
        grid.OnCellCanEdit = [this](TGdCustomGrid&, TGdCellCoord, bool&) { Events.push_back("CanEdit"); };
        if (wideHandlers) {
            grid.OnCellTextChangingW = [this](TGdCustomGrid&, TGdCellCoord, WideString&, bool&) { Events.push_back("ChangingW"); };
            // fromText is true for SetText and false for an editor commit through SetEditText.
            grid.OnSetCellTextW = [this](TGdCustomGrid&, TGdCellCoord, WideString&, bool fromText) {
                Events.push_back(fromText ? "SetTextW(text)" : "SetTextW(edit)");
            };
        }
        if (narrowHandlers) {
            grid.OnCellTextChanging = [this](TGdCustomGrid&, TGdCellCoord, std::string&, bool&) { Events.push_back("Changing"); };
            grid.OnSetCellText = [this](TGdCustomGrid&, TGdCellCoord, std::string&, bool) { Events.push_back("SetText"); };
        }
        // The three change events are recorded; every case expects them after the set event, in
        // this order.
        grid.OnCellValueChanged = [this](TGdCell&) { Events.push_back("ValueChanged"); };
        grid.OnCellValueChanged2 = [this](TGdCustomGrid&, int, int) { Events.push_back("ValueChanged2"); };
        grid.OnCellTextChanged = [this](TGdCell&, int, int) { Events.push_back("TextChanged"); };
    }
};

enum class TSetter { Text, EditText };

struct TPipelineCase {
    const char* Name;
    TSetter Setter;
    bool Wide;
    bool Narrow;
    // When true, the assignment happens after BeginUpdate, with no EndUpdate before the check.
    bool Updating;
    std::vector<std::string> Expected;
};

} // namespace

TEST(CellTextPipeline, EventOrder)
{
    // Inside the update bracket only CanModify and TextChanged fire: no changing, set or value
    // events.
    const std::vector<TPipelineCase> cases = {
        {"typed text, wide handlers", TSetter::Text, true, false, false,
         {"CanModify", "ChangingW", "SetTextW(text)", "ValueChanged", "ValueChanged2", "TextChanged"}},
        {"editor commit, wide handlers", TSetter::EditText, true, false, false,
         {"CanEdit", "ChangingW", "SetTextW(edit)", "ValueChanged", "ValueChanged2", "TextChanged"}},
        {"8-bit handlers alone", TSetter::Text, false, true, false,
         {"CanModify", "Changing", "SetText", "ValueChanged", "ValueChanged2", "TextChanged"}},
        {"wide handler used alone when both are set", TSetter::Text, true, true, false,
         {"CanModify", "ChangingW", "SetTextW(text)", "ValueChanged", "ValueChanged2", "TextChanged"}},
        {"inside the update bracket", TSetter::Text, true, true, true, {"CanModify", "TextChanged"}},
    };
    for (const TPipelineCase& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        TTestGrid grid;
        TEventLog log;
        log.Attach(grid, testCase.Wide, testCase.Narrow);
        if (testCase.Updating) grid.BeginUpdate();
        TGdCell& cell = grid.Cells(2, 3);
        if (testCase.Setter == TSetter::Text)
            cell.SetText(u"12");
        else
            cell.SetEditText(u"12");
        EXPECT_EQ(log.Events, testCase.Expected);
        // "12" is stored as an integer in every case, including inside the bracket.
        EXPECT_EQ(cell.GetValueType(), zvtInteger);
    }
}

TEST(CellTextPipeline, RefusalsAndRewritesByHandlers)
{
    TTestGrid grid;
    TGdCell& cell = grid.Cells(1, 1);
    cell.SetText(u"old");

    // A refusal leaves the old text in place.
    grid.OnCellCanModify = [](TGdCustomGrid&, TGdCellCoord, bool& allow) { allow = false; };
    cell.SetText(u"refused");
    EXPECT_EQ(cell.GetText(), u"old");
    grid.OnCellCanModify = nullptr;

    // The handler rejects "no" and appends "!" to every text. A rejected text is not stored, and
    // an accepted one keeps the rewrite, so "yes" is stored as "yes!".
    grid.OnCellTextChangingW = [](TGdCustomGrid&, TGdCellCoord coord, WideString& text, bool& accept) {
        EXPECT_EQ(coord, (TGdCellCoord{1, 1}));
        accept = text != u"no";
        text += u"!";
    };
    cell.SetText(u"no");
    EXPECT_EQ(cell.GetText(), u"old");
    cell.SetText(u"yes");
    EXPECT_EQ(cell.GetText(), u"yes!");

    grid.OnCellTextChangingW = nullptr;
    // With the wide changing handler gone, the narrow set handler's replacement is stored, and its
    // non-Latin characters read back unchanged.
    grid.OnSetCellText = [](TGdCustomGrid&, TGdCellCoord, std::string& text, bool) { text = "替换"; };
    cell.SetText(u"x");
    EXPECT_EQ(cell.GetText(), u"替换");

    // With editing disallowed, SetEditText changes nothing.
    grid.SetAllowEdit(false);
    cell.SetEditText(u"not editable");
    EXPECT_EQ(cell.GetText(), u"替换");
}

TEST(CellTextPipeline, FormulasNeedTheOptionAndTwoCharacters)
{
    TTestGrid grid;
    InstallPlusOneHost(grid);
    TGdCell& cell = grid.Cells(2, 2);
    grid.Cells(1, 1).SetAsInteger(41);

    // The engine alone does not enable formulas; goxSupportFormula must be set too, which
    // MakeSheetLike does further down.
    cell.SetEditText(u"=A1");
    EXPECT_EQ(cell.GetValueType(), zvtString) << "without goxSupportFormula the text is stored as typed";
    EXPECT_EQ(cell.GetText(), u"=A1");

    MakeSheetLike(grid);
    // A lone "=" is shorter than two characters and stays a string.
    cell.SetEditText(u"=");
    EXPECT_EQ(cell.GetValueType(), zvtString);
    cell.SetEditText(u"=A1");
    ASSERT_EQ(cell.GetValueType(), zvtFormula);
    // 41 + 1 = 42 from the plus-one engine. The display text shows the result and the edit text
    // shows the formula.
    EXPECT_EQ(cell.GetText(), u"42");
    EXPECT_EQ(cell.GetEditText(), u"=A1");

    // Removing the engine throws while a formula cell still uses it.
    EXPECT_THROW(grid.SetFormulaHost(nullptr), EGdError) << "the engine stays while formulas use it";

    TTestGrid plain;
    MakeSheetLike(plain);
    TGdCell& other = plain.Cells(3, 3);
    // This grid has the sheet options but no engine installed.
    other.SetEditText(u"=A1");
    EXPECT_EQ(other.GetValueType(), zvtString) << "without a formula engine the text stays text";
}

TEST(CellTextPipeline, DependentsFollowChangesOutsideTheBracketOnly)
{
    TTestGrid grid;
    MakeSheetLike(grid);
    TPlusOneHost& host = InstallPlusOneHost(grid);
    TGdCell& input = grid.Cells(1, 1);
    TGdCell& formula = grid.Cells(2, 1);
    input.SetEditText(u"1");
    formula.SetEditText(u"=A1");
    EXPECT_EQ(formula.GetText(), u"2");

    input.SetEditText(u"5");
    EXPECT_EQ(formula.GetText(), u"6");

    grid.BeginUpdate();
    // Calculations counts the engine's evaluations, so an unchanged count proves nothing was
    // recalculated.
    const int calculations = host.Calculations;
    input.SetEditText(u"9");
    grid.Cells(3, 1).SetEditText(u"=A1");
    EXPECT_EQ(host.Calculations, calculations) << "no calculation while updating";
    grid.EndUpdate();
    // Ending the bracket does not catch up either: A1 now holds 9, but the dependent still shows
    // 6.
    EXPECT_EQ(formula.GetText(), u"6");
}

TEST(CellTextPipeline, LineBreaksFromTheEditorWrapAndTakeTheColumnAlignment)
{
    TTestGrid grid;
    grid.Columns(2).GetStyle().SetHorzAlign(TGdGridHorzAlign::haRight);
    TGdCell& typed = grid.Cells(2, 1);
    // SetText keeps a line break without turning on wrapping.
    typed.SetText(u"a\r\nb");
    EXPECT_FALSE(typed.GetStyle().WrapText());

    TGdCell& edited = grid.Cells(2, 2);
    // An editor commit with a break turns on wrapping and copies the column's right alignment into
    // the cell's own style.
    edited.SetEditText(u"a\r\nb");
    EXPECT_TRUE(edited.GetStyle().WrapText());
    EXPECT_EQ(edited.GetStyle().GetHorzAlign(), TGdGridHorzAlign::haRight);

    TGdCell& aligned = grid.Cells(2, 3);
    aligned.ChangeStyle([](TGdGridStyle& style) { style.SetHorzAlign(TGdGridHorzAlign::haCenter); });
    // A cell that already has its own alignment keeps it.
    aligned.SetEditText(u"a\rb");
    EXPECT_EQ(aligned.GetStyle().GetHorzAlign(), TGdGridHorzAlign::haCenter);
}

TEST(CellTextPipeline, StoringFollowsOptionsAndFormats)
{
    TTestGrid grid;
    TGdCell& cell = grid.Cells(1, 1);
    // "50%" is stored as 0.5 with the format "0%". The display text rebuilds "50%", while the edit
    // text shows the plain number.
    cell.SetText(u"50%");
    EXPECT_DOUBLE_EQ(cell.GetAsFloat(), 0.5);
    EXPECT_EQ(cell.GetStyle().GetFormatString(), u"0%");
    EXPECT_EQ(cell.GetText(), u"50%");
    EXPECT_EQ(cell.GetEditText(), u"0.5");

    cell.SetText(u"");
    EXPECT_EQ(cell.GetValueType(), zvtNull);

    TGdCell& text = grid.Cells(1, 2);
    // The "@" format stores the text as typed, so leading zeros stay.
    text.ChangeStyle([](TGdGridStyle& style) { style.SetFormatString(u"@"); });
    text.SetText(u"0012");
    EXPECT_EQ(text.GetValueType(), zvtString);
    EXPECT_EQ(text.GetText(), u"0012");

    // goxStringGrid stores even numeric text as a string.
    grid.SetOptionsEx(grid.GetOptionsEx() | TGridOptionsEx{goxStringGrid});
    grid.Cells(2, 1).SetText(u"12");
    EXPECT_EQ(grid.Cells(2, 1).GetValueType(), zvtString);

    // With goCellNotMaintainData, data cells keep no text, while header cells still do.
    grid.SetOptions(grid.GetOptions() | TGridOptions{goCellNotMaintainData});
    grid.Cells(3, 1).SetText(u"kept?");
    EXPECT_EQ(grid.Cells(3, 1).GetValueType(), zvtNull);
    grid.Cells(3, 0).SetText(u"header");
    EXPECT_EQ(grid.Cells(3, 0).GetText(), u"header");
}

TEST(CellTextPipeline, DatesTypedWithoutAYearUseTheGridClock)
{
    TTestGrid grid;
    TManualClock clock(45413); // 2024-05-01
    grid.SetClock(&clock);
    TGdCell& cell = grid.Cells(1, 1);
    // The typed date has no year, so the year comes from the clock, and the edit text shows the
    // full date.
    cell.SetText(u"3-15");
    EXPECT_EQ(cell.GetValueType(), zvtNumber);
    EXPECT_EQ(cell.GetText(), u"3月15日");
    EXPECT_EQ(cell.GetEditText(), u"2024-3-15");
}

TEST(CellTextPipeline, DisplayTextHooks)
{
    TTestGrid grid;
    TGdCell& cell = grid.Cells(1, 1);
    cell.SetAsFloat(0);
    EXPECT_EQ(cell.GetText(), u"0");
    // With DontShowZero, a zero shows as empty text.
    grid.SetDontShowZero(true);
    EXPECT_EQ(cell.GetText(), u"");
    grid.SetDontShowZero(false);

    cell.SetAsFloat(1.5);
    // The handler's text is used only when useDefault stays false: 1.5 shows as "small", while 150
    // is above 100 and shows the default "150".
    grid.OnFormatNumber = [](TGdCustomGrid&, TGdCell& shown, WideString& text, bool& useDefault) {
        useDefault = shown.GetAsFloat() > 100;
        text = u"small";
    };
    EXPECT_EQ(cell.GetText(), u"small");
    cell.SetAsFloat(150);
    EXPECT_EQ(cell.GetText(), u"150");

    // The hook appends to the final text, and its flag is true for the display text and false for
    // the edit text.
    grid.OnGetCellText = [](TGdCustomGrid&, TGdCellCoord, std::string& text, bool display) { text += display ? "/d" : "/e"; };
    EXPECT_EQ(cell.GetText(), u"150/d");
    EXPECT_EQ(cell.GetEditText(), u"150/e");
    // Once the wide hook is set, the narrow one no longer runs: "150/w" carries no "/d".
    grid.OnGetCellTextW = [](TGdCustomGrid&, TGdCellCoord, WideString& text, bool) { text += u"/w"; };
    EXPECT_EQ(cell.GetText(), u"150/w");
}
