#pragma once

#include "app/FindReplaceDlg.h"
#include "app/GdGridStyleDialog.h"
#include "app/InsertRowColDialog.h"
#include "app/LocateCellDlg.h"
#include "app/SelectivePasteDialog.h"
#include "app/SheetSettingView.h"
#include "app/VelaDialogViews.h"
#include "CellFormFixture.h"

#include <functional>

// The dialogs' view as a test plays it: the modeless dialogs are remembered, the modal ones are
// answered by the test's handlers (none: cancelled).
class TFakeDialogViews final : public IVelaDialogViews {
public:
    void ShowFindReplace(TFindReplaceDlg& Dialog) override { FindReplace = &Dialog; }
    void ShowLocate(TLocateCellDlg& Dialog) override { Locate = &Dialog; }
    bool RunInsertRowCol(TGdInsertRowColDialog& Dialog) override { return OnInsert && OnInsert(Dialog); }
    bool RunSheetSettings(TSheetSettingView& Dialog) override { return OnSettings && OnSettings(Dialog); }
    bool RunCellFormat(TGdGridStyleDialog& Dialog) override { return OnCellFormat && OnCellFormat(Dialog); }
    bool RunSelectivePaste(TGdSelectivePasteDailog& Dialog) override { return OnSelectivePaste && OnSelectivePaste(Dialog); }

    TFindReplaceDlg* FindReplace = nullptr;
    TLocateCellDlg* Locate = nullptr;
    std::function<bool(TGdInsertRowColDialog&)> OnInsert;
    std::function<bool(TSheetSettingView&)> OnSettings;
    std::function<bool(TGdGridStyleDialog&)> OnCellFormat;
    std::function<bool(TGdSelectivePasteDailog&)> OnSelectivePaste;
};

// The main window's controller with the fake dialog views, and helpers for places on any sheet.
class DialogsTest : public CellFormTest {
protected:
    DialogsTest() { Form.SetDialogViews(&Views); }

    TVelaGridSheet& SheetAt(int Index) { return Form.SheetControl().Sheets(Index); }
    void EnterOn(int SheetIndex, std::u16string_view Name, std::u16string_view Text)
    {
        SheetAt(SheetIndex).EnterCellText(At(Name).Col, At(Name).Row, Text);
    }
    WideString TextOn(int SheetIndex, std::u16string_view Name)
    {
        const TGdCell* cell = SheetAt(SheetIndex).FindCell(At(Name).Col, At(Name).Row);
        return cell ? cell->GetText() : WideString();
    }
    // "Sheet2!C3": the active sheet and its current cell.
    std::string Where()
    {
        TVelaGridSheet& sheet = *Form.SheetControl().GetActiveSheet();
        const TPoint current = sheet.GetSelection().GetCurrent();
        return WideToUtf8(sheet.GetCaption()) + "!" + CellName(current.X, current.Y);
    }

    TFakeDialogViews Views;
};
