/*
 * Drives the window's whole action list through one table, each row run from a freshly prepared
 * workbook so rows cannot affect each other. Prepare replaces a modified or closed workbook with a
 * new one, sizes its sheets and fills and selects B2:C3. Run snapshots the undo list, prompt
 * records, dialog hooks, clipboard ownership, sheet control, sheet count, window state and bar
 * visibility, runs the action, and returns every difference as one comma-separated string. The
 * constructor hooks each dialog to record its opening and cancel, so no dialog changes the
 * workbook. Actions left out of the table are checked to be disabled.
 */
#include "DialogsFixture.h"

#include <sstream>

namespace {

// Every action of the window on a workbook whose B2:C3 holds 1, 3 / 2, 4 and is selected, with
// another program's text on the clipboard: whether it is enabled with a workbook and once it is
// closed, whether it shows checked after running, and what running it did, as the window's
// surroundings see it.
class ActionTableTest : public DialogsTest {
protected:
    ActionTableTest()
    {
        Form.Show({});
        // Each dialog hook records its name and returns false, as if cancelled, so the dialog
        // leaves the sheet unchanged.
        Views.OnInsert = [this](TGdInsertRowColDialog&) {
            Seen.push_back("insert dialog");
            return false;
        };
        Views.OnSettings = [this](TSheetSettingView&) {
            Seen.push_back("settings dialog");
            return false;
        };
        Views.OnCellFormat = [this](TGdGridStyleDialog&) {
            Seen.push_back("format cells dialog");
            return false;
        };
        Views.OnSelectivePaste = [this](TGdSelectivePasteDailog&) {
            Seen.push_back("selective paste dialog");
            return false;
        };
        // Opening a link is only recorded, which lets the help action's link be compared as text.
        Form.OnOpenUrl = [this](const std::string& url) { Seen.push_back("url " + url); };
    }

    void Prepare()
    {
        // Only a modified or closed workbook is replaced; the save question a modified one raises
        // is answered No in advance.
        if (Form.IsModified() || !Form.IsWorkbookOpen()) {
            if (Form.IsModified()) Prompts.Expect(TGdAnswer::No);
            Form.Run("actFileNew");
        }
        // Every sheet gets the same size, so the cell names used anywhere fall inside it.
        for (int i = 0; i < Form.SheetControl().SheetCount(); ++i) {
            Form.SheetControl().Sheets(i).SetColCount(12);
            Form.SheetControl().Sheets(i).SetRowCount(40);
        }
        Enter(u"B2", u"1");
        Enter(u"C2", u"3");
        Enter(u"B3", u"2");
        Enter(u"C3", u"4");
        Select({u"B2:C3"});
        // Foreign text gives paste something to insert and makes the clipboard owned by another
        // program, so a copy or cut shows as a change of ownership.
        Clipboard.SetForeignText(u"9");
    }

    // What running the action did: steps recorded, prompts shown, dialogs, the clipboard, views.
    std::string Run(const char* Name)
    {
        // Indexed by the prompt record's Kind cast to int, so this order has to follow that
        // enumeration's values.
        static const char* const kinds[] = {"message", "error", "ask", "open", "save", "color", "font"};
        Seen.clear();
        const std::size_t steps = Form.UndoList().size();
        const std::size_t prompts = Prompts.Records().size();
        // Cleared so that a dialog found here afterwards was opened by this action.
        Views.FindReplace = nullptr;
        Views.Locate = nullptr;
        // Ownership is compared, not text, so only the window itself taking the clipboard counts.
        const auto own = Clipboard.OwnData();
        const TVelaSheetControl* control = &Form.SheetControl();
        const int sheets = control->SheetCount();
        const int closed = WindowClosed;
        const auto views = Views4();
        Form.Run(Name);
        std::vector<std::string> seen;
        // The front of the undo list is taken as the step just added; only its name is reported,
        // however many steps were added.
        if (Form.UndoList().size() > steps) seen.push_back("step " + WideToUtf8(Form.UndoList().front()));
        for (std::size_t i = prompts; i < Prompts.Records().size(); ++i) {
            const auto& record = Prompts.Records()[i];
            seen.push_back(std::string(kinds[static_cast<int>(record.Kind)]) + " " + WideToUtf8(record.Text));
        }
        seen.insert(seen.end(), Seen.begin(), Seen.end());
        if (Views.FindReplace) seen.push_back(Views.FindReplace->IsFindOnly() ? "find dialog" : "replace dialog");
        if (Views.Locate) seen.push_back("locate dialog");
        if (Clipboard.OwnData() != own) seen.push_back("clipboard");
        // A different sheet control means the workbook was replaced; only for the same control is
        // the sheet count compared, so the three sheets of a new workbook give "sheets 4" after
        // actAddSheet and "sheets 2" after actnDeleteSheet.
        if (&Form.SheetControl() != control) seen.push_back("new workbook");
        else if (Form.SheetControl().SheetCount() != sheets) seen.push_back("sheets " + std::to_string(Form.SheetControl().SheetCount()));
        if (!Form.IsWorkbookOpen()) seen.push_back("closed");
        if (WindowClosed != closed) seen.push_back("window closed");
        if (Views4() != views) seen.push_back("bars");
        std::ostringstream text;
        for (std::size_t i = 0; i < seen.size(); ++i) text << (i ? ", " : "") << seen[i];
        // With no difference at all the result is "nothing", which the table expects for actions
        // that change nothing here.
        return seen.empty() ? "nothing" : text.str();
    }
    std::vector<bool> Views4() const
    {
        // Compared as a whole vector, so turning any one bar gives "bars".
        return {Form.FormulaBarVisible(), Form.StatusBarVisible(), Form.CommonToolbarVisible(), Form.FormatToolbarVisible(),
                Form.MergeToolbarVisible()};
    }

    std::vector<std::string> Seen;
};

TEST_F(ActionTableTest, EveryActionFollowsItsRuleWithAndWithoutAWorkbook)
{
    using TAnswers = std::vector<TScriptedPrompts::TAnswer>;
    // A default file answer stands for a cancelled open or save dialog, and noColor for a
    // cancelled color dialog.
    const TScriptedPrompts::TFileAnswer cancelled;
    const std::optional<TColor> noColor;
    struct Case {
        const char* Name;
        bool EnabledClosed;            // once "关闭" hid the workbook
        std::optional<bool> Checked;   // after running it; none without a checked rule
        TAnswers Answers;              // the prompts it asks
        const char* Does;
        bool EnabledOpen = true; // with the workbook open
    };
    // actRedo is the only row expected disabled with the workbook open.
    const Case cases[] = {
        // Files and the window.
        {"actFileNew", true, {}, {TGdAnswer::No}, "ask 是否保存当前表格?, new workbook"},
        {"actFileOpen", true, {}, {TGdAnswer::No, cancelled}, "ask 是否保存当前表格?, open 打开"},
        {"actFileClose", false, {}, {TGdAnswer::No}, "ask 是否保存当前表格?, closed"},
        {"actFileSave", false, {}, {cancelled}, "save 另存为"},
        {"actFileSaveAs", false, {}, {cancelled}, "save 另存为"},
        {"actClose", true, {}, {TGdAnswer::No}, "ask 是否保存当前表格?, window closed"},
        // The clipboard.
        {"actCut", false, {}, {}, "clipboard"},
        {"actCopy", false, {}, {}, "clipboard"},
        {"actPaste", false, {}, {}, "step 粘贴"},
        {"actnStyleBrush", false, true, {}, "clipboard"},
        // Editing.
        {"actUndo", false, {}, {}, "nothing"},
        {"actRedo", false, {}, {}, "nothing", false},
        {"actExcelInsertRow", false, {}, {}, "step 插入行"},
        {"actExcelInsertCol", false, {}, {}, "step 插入列"},
        {"actAddMutliRow", false, {}, {}, "insert dialog"},
        {"actAddMutliCol", false, {}, {}, "insert dialog"},
        {"actAddSheet", false, {}, {}, "sheets 4"},
        {"actnDeleteRow", false, {}, {}, "step 删除行"},
        {"actnDeleteCol", false, {}, {}, "step 删除列"},
        {"actnDeleteSheet", false, {}, {}, "sheets 2"},
        {"actExcelClearContent", false, {}, {}, "step 清空内容"},
        {"actExcelClearStyle", false, {}, {}, "step 清空格式"},
        {"actExcelClearAll", false, {}, {}, "step 清空全部"},
        {"actPasteToUp", false, {}, {}, "step 填充"},
        {"actPasteToBottom", false, {}, {}, "step 填充"},
        {"actPasteToLeft", false, {}, {}, "step 填充"},
        {"actPasteToRight", false, {}, {}, "step 填充"},
        {"actExcelFind", false, {}, {}, "find dialog"},
        {"actExcelReplace", false, {}, {}, "replace dialog"},
        {"actExcelLocate", false, {}, {}, "locate dialog"},
        {"actGridSet", false, {}, {}, "settings dialog"},
        {"actExcelFormatCell", false, {}, {}, "format cells dialog"},
        // Printing, through a grid printer the window has none of here.
        {"actPrintView", false, {}, {}, "nothing"},
        {"actPrint", false, {}, {}, "nothing"},
        {"actPrintSet", false, {}, {}, "nothing"}, // the window's page setup view is not set here
        {"actCondtionPaste", false, {}, {}, "selective paste dialog"},
        // Views.
        {"actEditbar", true, false, {}, "bars"},
        {"actStatebar", true, false, {}, "bars"},
        {"actViewCommonToolbar", true, false, {}, "bars"},
        {"actViewFormatToolbar", true, false, {}, "bars"},
        {"actViewMergeToolbar", true, false, {}, "bars"},
        {"actViewLock", false, true, {}, "nothing"},
        // Formats.
        {"actThousandFormat", false, {}, {}, "step 设置格式"},
        {"actFormatRMB", false, {}, {}, "step 设置格式"},
        {"actFormatDollar", false, {}, {}, "step 设置格式"},
        {"actPercentFormat", false, {}, {}, "step 设置格式"},
        {"actFormatText", false, {}, {}, "step 设置格式"},
        {"eCheckBoxType", false, {}, {}, "step 设置单元格类型"},
        {"eEditType", false, {}, {}, "step 设置单元格类型"},
        {"actEDataFontB", false, true, {}, "step 设置字体"},
        {"actEDataFontI", false, true, {}, "step 设置字体"},
        {"actEDataFontU", false, true, {}, "step 设置字体"},
        {"actEDataAlignLeft", false, true, {}, "step 设置对齐方式"},
        {"actEDataAlignCenter", false, true, {}, "step 设置对齐方式"},
        {"actEDataAlignRight", false, true, {}, "step 设置对齐方式"},
        {"actEDataHAlignTop", false, true, {}, "step 设置对齐方式"},
        {"actEDataHAlignCenter", false, true, {}, "step 设置对齐方式"},
        {"actEDataHAlignBottom", false, true, {}, "step 设置对齐方式"},
        {"actEDataWrapText", false, true, {}, "step 自动换行"},
        {"actSelectionLock", false, true, {}, "step 设置保护"},
        {"actExcelBrushFill", false, {}, {noColor}, "color "},
        {"actFontColor", false, {}, {noColor}, "color "},
        {"actBorderLine", false, {}, {}, "step 边框"},
        {"actEDataAscSort", false, {}, {}, "nothing"}, // already in order,
        {"actEDataDescSort", false, {}, {}, "step 排序"},
        {"actSumAll", false, {}, {}, "step 求和"},
        {"actSumRow", false, {}, {}, "step 求和"},
        {"actSumCol", false, {}, {}, "step 求和"},
        {"actnHide", false, {}, {}, "nothing"},
        {"actnCancelHide", false, {}, {}, "nothing"},
        // Merging.
        {"actEDataMerge", false, {}, {}, "step 合并单元格"},
        {"actEDataSplit", false, {}, {}, "step 取消合并单元格"},
        {"actEDataCellsHorzMerge", false, {}, {}, "step 合并单元格"},
        {"actEDataCellsVertMerge", false, {}, {}, "step 合并单元格"},
        {"actEDataMergeAlignCenter", false, {}, {}, "step 合并和居中"},
        // Help.
        {"actEHelpContractUs", true, {}, {}, "url mailto:help@example.com"},
        {"actEHelpRepair", true, {}, {}, "message 正在开发之中"},
        {"actEHelpAboutVLExcel", true, {}, {}, "message 维图电子表格\n版本 1.0"},
    };
    // Names covered by the table, kept so the last loop can check the rest.
    std::set<std::string> listed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        listed.insert(c.Name);
        Prepare();
        const TVelaAction& action = *Form.Action(c.Name);
        // The enabled state is read on the freshly prepared workbook, before any answer is
        // scripted.
        EXPECT_EQ(action.IsEnabled(), c.EnabledOpen);
        for (const auto& answer : c.Answers) Prompts.Expect(answer);
        EXPECT_EQ(Run(c.Name), c.Does);
        // Every scripted answer must have been used, so an action asking fewer prompts than listed
        // fails here.
        EXPECT_TRUE(Prompts.ScriptEmpty());
        // A Checked rule on the action must exist exactly when the row gives a checked state.
        EXPECT_EQ(static_cast<bool>(action.Checked), c.Checked.has_value());
        if (c.Checked) {
            EXPECT_EQ(action.IsChecked(), *c.Checked);
        }

        Prepare();
        // A modified workbook asks whether to save before closing; answering No lets the close go
        // through without a file dialog.
        if (Form.IsModified()) Prompts.Expect(TGdAnswer::No);
        Form.Run("actFileClose");
        ASSERT_FALSE(Form.IsWorkbookOpen());
        EXPECT_EQ(action.IsEnabled(), c.EnabledClosed);
        if (!c.EnabledClosed) {
            // The workbook is closed both before and after the run, so a disabled action that did
            // nothing reports "closed" alone; any other effect would be added to it.
            EXPECT_EQ(Run(c.Name), "closed") << "a disabled action does nothing";
        }
    }
    // The rest: help links the build leaves without an address, and the commands still to come
    // or shown without a command: disabled either way.
    for (const TVelaAction& action : Form.Actions()) {
        // Every action outside the table must be disabled even with a workbook open.
        if (listed.contains(action.Name)) continue;
        SCOPED_TRACE(action.Name);
        Prepare();
        EXPECT_FALSE(action.IsEnabled());
    }
}

} // namespace
