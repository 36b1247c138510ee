/*
 * Registers the main window's named commands and then lays them out into menus, toolbars and the
 * grid's context menu. Each command has a caption and a handler, and may also have a shortcut, a
 * hint, and enabled, checked or visible predicates. BuildActions must run before BuildPlaces,
 * because Place looks every entry up through MustFind, and MustFind throws for an unknown name.
 * Sheet commands quietly do nothing while no sheet is current. Place records each placement both
 * in FLayout and in the action's own Places, and it builds the context menu's items directly;
 * RefreshGridMenu reads the predicates again each time that menu pops up.
 */
#include "app/VelaCellForm.h"

#include "app/SelectivePasteDialog.h"
#include "platform/TextCodec.h"
#include "print/GdGridPrinter.h"
#include "workbook/VelaSheetControl.h"

#include <cstring>
#include <stdexcept>

// Appends a command whose stored Execute calls the handler only through Guard. It returns the
// element just appended, so callers can set Shortcut, Hint, Enabled or Checked on it before the
// next command is registered.
TVelaAction& TVelaCellForm::WindowAction(std::string Name, WideString Caption, std::function<void()> Execute)
{
    TVelaAction action;
    action.Name = std::move(Name);
    action.Caption = std::move(Caption);
    action.Execute = [this, run = std::move(Execute)] { Guard(run); };
    FActions.push_back(std::move(action));
    return FActions.back();
}

TVelaAction& TVelaCellForm::SheetAction(std::string Name, WideString Caption, std::function<void()> Execute)
{
    // Gives the command two layers for the no-sheet case: the handler is skipped at run time, and
    // Enabled reports false so the command can be shown disabled. A caller that replaces Enabled,
    // as undo and redo do, must repeat the FCurrentSheet test itself.
    TVelaAction& action = WindowAction(std::move(Name), std::move(Caption), [this, run = std::move(Execute)] {
        if (FCurrentSheet) run();
    });
    action.Enabled = [this] { return FCurrentSheet != nullptr; };
    return action;
}

// Registers a name and caption only, leaving Execute and every predicate unset, so the command can
// be placed in menus and toolbars without a handler.
void TVelaCellForm::InertAction(std::string Name, WideString Caption)
{
    TVelaAction action;
    action.Name = std::move(Name);
    action.Caption = std::move(Caption);
    FActions.push_back(std::move(action));
}

// Linear search that returns the first command registered under Name. If two commands share a
// name, the later one is never found. An unknown name throws logic_error with that name, so a
// misspelt entry in BuildPlaces fails as soon as the layout is built.
TVelaAction& TVelaCellForm::MustFind(std::string_view Name)
{
    for (TVelaAction& action : FActions)
        if (action.Name == Name) return action;
    throw std::logic_error("no action " + std::string(Name));
}

void TVelaCellForm::BuildActions()
{
    // Files and the window.
    WindowAction("actFileNew", u"新建", [this] { NewWorkbook(); }).Shortcut = "Ctrl+N";
    WindowAction("actFileOpen", u"打开", [this] { OpenFileWithDialog(); }).Shortcut = "Ctrl+O";
    SheetAction("actFileClose", u"关闭", [this] { CloseWorkbook(); });
    SheetAction("actFileSave", u"保存", [this] { SaveFile(true); }).Shortcut = "Ctrl+S";
    SheetAction("actFileSaveAs", u"另存为", [this] { SaveFileAs(); });
    WindowAction("actClose", u"退出", [this] {
        if (CloseQuery() && OnCloseWindow) OnCloseWindow();
    });

    // Editing.
    SheetAction("actExcelInsertRow", u"行", [this] { InsertLinesAtCurrent(true, 1); });
    SheetAction("actExcelInsertCol", u"列", [this] { InsertLinesAtCurrent(false, 1); });
    SheetAction("actAddSheet", u"工作表", [this] { AddSheet(); });
    SheetAction("actnDeleteRow", u"删除行", [this] { FCurrentSheet->GetSelection().DeleteSelectedRows(); });
    SheetAction("actnDeleteCol", u"删除列", [this] { DeleteSelectedColumns(); });
    SheetAction("actnDeleteSheet", u"删除工作表", [this] { DeleteSheet(); });
    SheetAction("actExcelClearContent", u"清空内容", [this] { ClearCells(true, false); });
    SheetAction("actExcelClearStyle", u"清空格式", [this] { ClearCells(false, true); });
    SheetAction("actExcelClearAll", u"清空全部", [this] { ClearCells(true, true); });
    SheetAction("actPasteToUp", u"向上填充", [this] { FillRange(0, -1); });
    SheetAction("actPasteToBottom", u"向下填充", [this] { FillRange(0, 1); });
    SheetAction("actPasteToLeft", u"向左填充", [this] { FillRange(-1, 0); });
    SheetAction("actPasteToRight", u"向右填充", [this] { FillRange(1, 0); });
    TVelaAction& undo = SheetAction("actUndo", u"撤销", [this] { UndoSteps(1); });
    undo.Shortcut = "Ctrl+Z";
    // Replaces the Enabled that SheetAction installed so the command history also has to allow the
    // step; the FCurrentSheet test comes first because FControl's history is asked only when a
    // sheet is current.
    undo.Enabled = [this] { return FCurrentSheet && FControl->CommandHistory().CanUndo(); };
    TVelaAction& redo = SheetAction("actRedo", u"恢复", [this] { RedoSteps(1); });
    redo.Shortcut = "Ctrl+Y";
    redo.Enabled = [this] { return FCurrentSheet && FControl->CommandHistory().CanRedo(); };

    // Views.
    const auto toggle = [this](const char* name, const char16_t* caption, bool TVelaCellForm::*shown) {
        TVelaAction& action = WindowAction(name, caption, [this, shown] { this->*shown = !(this->*shown); });
        action.Checked = [this, shown] { return this->*shown; };
    };
    toggle("actEditbar", u"公式输入栏", &TVelaCellForm::FFormulaBarVisible);
    toggle("actStatebar", u"状态栏", &TVelaCellForm::FStatusBarVisible);
    toggle("actViewCommonToolbar", u"常用工具栏", &TVelaCellForm::FCommonToolbarVisible);
    toggle("actViewFormatToolbar", u"格式工具栏", &TVelaCellForm::FFormatToolbarVisible);
    toggle("actViewMergeToolbar", u"拆分合并工具栏", &TVelaCellForm::FMergeToolbarVisible);
    TVelaAction& freeze = SheetAction("actViewLock", u"窗格冻结", [this] { ToggleFreeze(); });
    freeze.Checked = [this] { return IsFrozen(); };

    // Formats.
    const auto format = [this](const char* name, const char16_t* caption, const char16_t* mask) {
        SheetAction(name, caption, [this, mask] { FCurrentSheet->GetSelection().SetFormatString(mask); });
    };
    format("actThousandFormat", u"千分位", u"#,##0.00_ ");
    format("actFormatRMB", u"人民币", u"￥#,##0.00;￥-#,##0.00");
    format("actFormatDollar", u"美元", u"$#,##0.00;$-#,##0.00");
    format("actPercentFormat", u"百分号", u"#%");
    format("actFormatText", u"文本", u"@");
    SheetAction("eCheckBoxType", u"复选框格式", [this] { SetCellTypes(true); }).Hint = u"复选框类型";
    SheetAction("eEditType", u"文本格式", [this] { SetCellTypes(false); }).Hint = u"文本框类型";
    // Toggles a font style against the current cell's font. If that font already contains the
    // style, the setter is called with false; otherwise it is called with true. Checked repeats
    // the FCurrentSheet test because SheetAction guards only Execute and Enabled.
    const auto fontStyle = [this](const char* name, const char16_t* caption, TFontStyle style, void (TGdGridSelection::*set)(bool)) {
        TVelaAction& action = SheetAction(name, caption, [this, style, set] {
            TGdGridSelection& selection = FCurrentSheet->GetSelection();
            (selection.*set)(!selection.GetCurrentFont().GetStyle().Contains(style));
        });
        action.Checked = [this, style] { return FCurrentSheet && FCurrentSheet->GetSelection().GetCurrentFont().GetStyle().Contains(style); };
    };
    fontStyle("actEDataFontB", u"粗体", fsBold, &TGdGridSelection::SetBold);
    fontStyle("actEDataFontI", u"斜体", fsItalic, &TGdGridSelection::SetItalic);
    fontStyle("actEDataFontU", u"下划线", fsUnderline, &TGdGridSelection::SetUnderline);
    // Clicking the alignment that is already active resets the selection to haGeneral, so each
    // button acts as a toggle. The vertical alignment buttons below set their value without
    // toggling.
    const auto horzAlign = [this](const char* name, const char16_t* caption, TGdGridHorzAlign align) {
        TVelaAction& action = SheetAction(name, caption, [this, align] {
            FCurrentSheet->GetSelection().SetHorzAlign(CurrentHorzAlign() == align ? TGdGridHorzAlign::haGeneral : align);
        });
        action.Checked = [this, align] { return FCurrentSheet && CurrentHorzAlign() == align; };
    };
    horzAlign("actEDataAlignLeft", u"左对齐", TGdGridHorzAlign::haLeft);
    horzAlign("actEDataAlignCenter", u"水平居中", TGdGridHorzAlign::haCenter);
    horzAlign("actEDataAlignRight", u"右对齐", TGdGridHorzAlign::haRight);
    const auto vertAlign = [this](const char* name, const char16_t* caption, TGdGridVertAlign align) {
        TVelaAction& action = SheetAction(name, caption, [this, align] { FCurrentSheet->GetSelection().SetVertAlign(align); });
        action.Checked = [this, align] { return FCurrentSheet && FCurrentSheet->GetSelection().GetCurrentVertAlign() == align; };
    };
    vertAlign("actEDataHAlignTop", u"置顶", TGdGridVertAlign::vaTop);
    vertAlign("actEDataHAlignCenter", u"垂直居中", TGdGridVertAlign::vaCenter);
    vertAlign("actEDataHAlignBottom", u"置底", TGdGridVertAlign::vaBottom);
    // The new wrap state is the opposite of the current cell's state and is computed before the
    // step. The wrap change and the row-height fit are made inside one AsOneStep call, so they
    // form a single step.
    TVelaAction& wrap = SheetAction("actEDataWrapText", u"自动换行", [this] {
        TGdGridSelection& selection = FCurrentSheet->GetSelection();
        const bool wrapOn = !CurrentStyle(TGdStyleGroup::sgAlignment).WrapText();
        AsOneStep(u"自动换行", [&] {
            selection.SetWrapText(wrapOn);
            selection.AutoFitRowHeights();
        });
    });
    wrap.Checked = [this] { return FCurrentSheet && CurrentStyle(TGdStyleGroup::sgAlignment).WrapText(); };
    TVelaAction& lock = SheetAction("actSelectionLock", u"锁定单元格", [this] {
        FCurrentSheet->GetSelection().SetLocked(!CurrentStyle(TGdStyleGroup::sgProtection).Locked());
    });
    lock.Checked = [this] { return FCurrentSheet && CurrentStyle(TGdStyleGroup::sgProtection).Locked(); };
    SheetAction("actExcelBrushFill", u"填充", [this] { ChooseColor(false); });
    SheetAction("actFontColor", u"字体颜色", [this] { ChooseColor(true); });
    SheetAction("actBorderLine", u"框线设置", [this] { ApplyBorders(); });
    SheetAction("actEDataAscSort", u"升序", [this] { SortSelection(true); });
    SheetAction("actEDataDescSort", u"降序", [this] { SortSelection(false); });
    SheetAction("actSumAll", u"双向求和", [this] { SumRanges(true, true); });
    SheetAction("actSumRow", u"横向求和", [this] { SumRanges(true, false); });
    SheetAction("actSumCol", u"纵向求和", [this] { SumRanges(false, true); });
    // Creates actnHide for false and actnCancelHide for true. Both are visible only while whole
    // rows or whole columns are selected.
    for (const bool visible : {false, true}) {
        TVelaAction& action = SheetAction(visible ? "actnCancelHide" : "actnHide", visible ? u"取消隐藏" : u"隐藏",
                                          [this, visible] { SetLinesVisible(visible); });
        action.Visible = [this] { return WholeLinesSelected(); };
    }

    // Merging.
    SheetAction("actEDataMerge", u"合并", [this] { FCurrentSheet->GetSelection().Merge(); });
    SheetAction("actEDataSplit", u"拆分", [this] { FCurrentSheet->GetSelection().Split(); });
    SheetAction("actEDataCellsHorzMerge", u"横向合并", [this] { FCurrentSheet->GetSelection().MergeEachRow(); });
    SheetAction("actEDataCellsVertMerge", u"纵向合并", [this] { FCurrentSheet->GetSelection().MergeEachColumn(); });
    SheetAction("actEDataMergeAlignCenter", u"合并和居中", [this] { MergeAndCenter(); });

    // Help: an address the build leaves empty disables its command.
    const auto link = [this](const char* name, const char16_t* caption, const std::string& url) {
        TVelaAction& action = WindowAction(name, caption, [this, url] { OpenUrl(url); });
        action.Enabled = [empty = url.empty()] { return !empty; };
    };
    link("actEHelpChm", u"帮助文档", FProduct.HelpUrl);
    link("actEHelpContractUs", u"联系我们", FProduct.ContactUrl);
    link("actEHelpUpdate", u"更新", FProduct.UpdateUrl);
    WindowAction("actEHelpRepair", u"检测并修复", [this] { FPrompts.ShowMessage(u"正在开发之中"); });
    WindowAction("actEHelpAboutVLExcel", u"关于维表", [this] { ShowAbout(); });

    // Dialogs.
    SheetAction("actExcelFind", u"查找", [this] { ShowFindReplace(true); });
    SheetAction("actExcelReplace", u"替换", [this] { ShowFindReplace(false); });
    SheetAction("actExcelLocate", u"定位", [this] { ShowLocate(); });
    SheetAction("actAddMutliRow", u"多行", [this] { InsertManyLines(true); });
    SheetAction("actAddMutliCol", u"多列", [this] { InsertManyLines(false); });
    SheetAction("actGridSet", u"工作表设置", [this] { ShowSheetSettings(); });
    SheetAction("actExcelFormatCell", u"单元格格式", [this] { ShowCellFormat(); }).Shortcut = "Ctrl+1";
    // Printing the current sheet through the window's grid printer.
    const auto print = [this](bool Preview) {
        if (!FGridPrinter) return;
        FGridPrinter->SetGrid(FCurrentSheet);
        if (Preview)
            FGridPrinter->Preview();
        else
            FGridPrinter->Print();
    };
    SheetAction("actPrintView", u"打印预览", [print] { print(true); });
    SheetAction("actPrint", u"打印", [print] { print(false); });
    SheetAction("actPrintSet", u"页面设置", [this] { FControl->ShowPageSetup(); });
    // Runs only when dialog views exist; otherwise the command does nothing even though it stays
    // enabled.
    SheetAction("actCondtionPaste", u"选择性粘贴", [this] {
        if (FDialogViews) RunSelectivePaste(*FDialogViews, *FCurrentSheet);
    });

    // The clipboard and the format painter.
    SheetAction("actCut", u"剪切", [this] { FCurrentSheet->DoCut(SelectedRect()); }).Shortcut = "Ctrl+X";
    SheetAction("actCopy", u"复制", [this] { FCurrentSheet->DoCopy(SelectedRect()); }).Shortcut = "Ctrl+C";
    SheetAction("actPaste", u"粘帖", [this] { PasteSelection(); }).Shortcut = "Ctrl+V";
    // Checked is true exactly while StyleBrushCopy finds an armed brush, so the button stays
    // pressed until the brush is used or cancelled.
    TVelaAction& brush = SheetAction("actnStyleBrush", u"格式刷", [this] { ToggleStyleBrush(); });
    brush.Checked = [this] { return StyleBrushCopy() != nullptr; };

    // Tools and data commands the window shows without a handler.
    for (const auto& [name, caption] : std::initializer_list<std::pair<const char*, const char16_t*>>{
             {"actEToolSpellCheck", u"拼写检查"}, {"actEToolInformCheck", u"信息检索"}, {"actEToolWrongCheck", u"错误检查"},
             {"actEToolProtect", u"保护"}, {"actEToolCustomDo", u"自定义"}, {"actEToolOption", u"选项"},
             {"actEDataSort", u"排序"}, {"actEDataConditionChoose", u"筛选"}, {"actEDataCols", u"分列"},
             {"actEDataMergeCalc", u"合并计算"}, {"actEDataImportOuter", u"导入外部数据"}, {"actEDataRangeBelong", u"列表"},
             {"actEDataRefrush", u"刷新数据"}}) {
        InertAction(name, caption);
    }
    // These are set after every command is registered, through a fresh lookup, so they do not
    // depend on references returned during registration.
    MustFind("actExcelFind").Shortcut = "Ctrl+F";
    MustFind("actExcelReplace").Shortcut = "Ctrl+R";
    MustFind("actExcelLocate").Shortcut = "Ctrl+L";
    MustFind("actAddMutliRow").Hint = u"插入多行";
    MustFind("actAddMutliCol").Hint = u"插入多列";
}

// Each entry is either "-" for a separator, an action name that uses the action's own caption, or
// "name=caption", whose caption replaces the action's for this placement only. The path is Folder,
// a backslash, then the caption. For example, "actnDeleteRow=行" under 编辑(&E)\删除 gives the path
// 编辑(&E)\删除\行.
void TVelaCellForm::Place(TVelaActionPlace::TKind Kind, const WideString& Folder, std::initializer_list<const char*> Entries)
{
    for (const char* entry : Entries) {
        const char* equals = std::strchr(entry, '=');
        const bool separator = std::strcmp(entry, "-") == 0;
        // For "name=caption", the part before '=' is looked up; the pointer difference gives its
        // length.
        TVelaAction* action = separator ? nullptr : &MustFind(equals ? std::string_view(entry, static_cast<std::size_t>(equals - entry)) : entry);
        // The text after '=' is read as UTF-8.
        const WideString caption = separator ? WideString(u"-") : equals ? Utf8ToWide(equals + 1) : action->Caption;
        const TVelaActionPlace place{Kind, Folder + u"\\" + caption};
        // Separators go into FLayout with an empty name and are not added to any action's Places.
        FLayout.push_back({action ? action->Name : std::string(), place});
        if (action) action->Places.push_back(place);
        if (Kind != TVelaActionPlace::pkContextMenu) continue;
        // The context menu is built here: its path below the menu's own name.
        TGdMenuItem& item = FGridMenu.Items().AddPath(WideStringView(place.Path).substr(place.Path.find(u'\\') + 1));
        if (!action) continue;
        item.Name = action->Name;
        // The click looks the command up again by name through Run, so no pointer to the command
        // is kept in the menu item.
        item.OnClick = [this, name = action->Name](TGdMenuItem&) { Run(name); };
    }
}

// Depth-first walk over the whole menu tree. An item whose name finds a command takes that
// command's enabled, checked and visible states; any other item, such as a separator, keeps its
// state, but its children are still visited.
void TVelaCellForm::RefreshGridMenu(TGdMenuItem& Items)
{
    for (int i = 0; i < Items.Count(); ++i) {
        TGdMenuItem& item = Items.Items(i);
        if (const TVelaAction* action = Action(item.Name)) {
            item.Enabled = action->IsEnabled();
            item.Checked = action->IsChecked();
            item.Visible = action->IsVisible();
        }
        RefreshGridMenu(item);
    }
}

// Calls that repeat a folder add to the end of it, so the order of the calls fixes each folder's
// item order. For example, the second 编辑(&E) call puts find, replace and locate after the 插入, 删除,
// 清除 and 填充 submenus.
void TVelaCellForm::BuildPlaces()
{
    using enum TVelaActionPlace::TKind;
    Place(pkMenu, u"文件(&F)", {"actFileNew", "actFileOpen", "actFileClose", "-", "actFileSave", "actFileSaveAs", "-",
                               "actPrintSet", "actPrintView", "actPrint", "-", "actClose"});
    Place(pkMenu, u"编辑(&E)", {"actUndo", "actRedo", "-", "actCut", "actCopy", "actPaste", "actCondtionPaste", "-", "actGridSet"});
    Place(pkMenu, u"编辑(&E)\\插入", {"actExcelInsertRow", "actAddMutliRow", "actExcelInsertCol", "actAddMutliCol", "actAddSheet"});
    // Captions are overridden here so that, inside the 删除 submenu, the items read 行, 列 and 工作表
    // instead of their full captions.
    Place(pkMenu, u"编辑(&E)\\删除", {"actnDeleteRow=行", "actnDeleteCol=列", "actnDeleteSheet=工作表"});
    Place(pkMenu, u"编辑(&E)\\清除", {"actExcelClearContent", "actExcelClearStyle", "actExcelClearAll"});
    Place(pkMenu, u"编辑(&E)\\填充", {"actPasteToUp", "actPasteToBottom", "actPasteToLeft", "actPasteToRight"});
    Place(pkMenu, u"编辑(&E)", {"-", "actExcelFind", "actExcelReplace", "actExcelLocate"});
    Place(pkMenu, u"视图(&V)\\工具栏", {"actViewCommonToolbar", "actViewFormatToolbar", "actViewMergeToolbar"});
    Place(pkMenu, u"视图(&V)", {"actEditbar", "actStatebar"});
    Place(pkMenu, u"格式", {"actExcelFormatCell"});
    Place(pkMenu, u"格式\\单元格类型", {"eEditType", "eCheckBoxType"});
    Place(pkMenu, u"格式\\常用字符串格式", {"actFormatText"});
    Place(pkMenu, u"格式\\常用字符串格式\\货币", {"actFormatRMB", "actFormatDollar"});
    Place(pkMenu, u"格式\\常用字符串格式", {"actPercentFormat", "actThousandFormat"});
    Place(pkMenu, u"格式", {"-", "actEDataWrapText", "actSelectionLock", "-", "actnHide", "actnCancelHide"});
    Place(pkMenu, u"工具(&T)", {"actEToolSpellCheck", "actEToolInformCheck", "actEToolWrongCheck", "-", "actEToolProtect", "-",
                               "actEToolCustomDo", "actEToolOption"});
    Place(pkMenu, u"数据(&D)", {"actEDataSort", "actEDataConditionChoose", "-", "actEDataCols", "actEDataMergeCalc",
                               "actEDataImportOuter", "actEDataRangeBelong", "-", "actEDataRefrush"});
    Place(pkMenu, u"窗体", {"actEDataSplit", "actEDataMerge", "actEDataCellsVertMerge", "actEDataCellsHorzMerge",
                           "actEDataMergeAlignCenter", "-", "actViewLock"});
    Place(pkMenu, u"帮助(&H)", {"actEHelpChm", "actEHelpContractUs", "actEHelpUpdate", "actEHelpRepair", "actEHelpAboutVLExcel"});

    Place(pkToolbar, u"常用工具栏", {"actFileNew", "actFileOpen", "actFileSave", "actPrint", "actPrintView", "-", "actCut",
                                  "actCopy", "actPaste", "actnStyleBrush", "actUndo", "actRedo"});
    Place(pkToolbar, u"常用工具栏\\求和", {"actSumAll", "actSumRow", "actSumCol"});
    Place(pkToolbar, u"常用工具栏", {"actEDataDescSort", "actEDataAscSort"});
    Place(pkToolbar, u"格式工具栏", {"actEDataFontB", "actEDataFontI", "actEDataFontU", "actExcelBrushFill", "actFontColor",
                                  "-", "actEDataAlignLeft", "actEDataAlignCenter", "actEDataAlignRight", "actEDataHAlignTop",
                                  "actEDataHAlignCenter", "actEDataHAlignBottom", "-", "actBorderLine"});
    Place(pkToolbar, u"格式工具栏\\货币", {"actFormatRMB", "actFormatDollar"});
    Place(pkToolbar, u"格式工具栏", {"actPercentFormat", "actThousandFormat"});
    Place(pkToolbar, u"合并拆分工具栏", {"actEDataMerge", "actEDataSplit", "actEDataCellsVertMerge", "actEDataCellsHorzMerge",
                                     "actEDataMergeAlignCenter", "-", "eCheckBoxType=复选框类型", "eEditType=文本框类型"});

    Place(pkContextMenu, u"pmGrid", {"actCut", "actCopy", "actPaste", "actCondtionPaste", "-"});
    Place(pkContextMenu, u"pmGrid\\插入", {"actExcelInsertRow", "actAddMutliRow", "actExcelInsertCol", "actAddMutliCol", "actAddSheet"});
    Place(pkContextMenu, u"pmGrid\\删除", {"actnDeleteRow", "actnDeleteCol", "actnDeleteSheet"});
    Place(pkContextMenu, u"pmGrid\\清除", {"actExcelClearContent", "actExcelClearStyle", "actExcelClearAll"});
    Place(pkContextMenu, u"pmGrid", {"-", "actEDataMerge=合并单元格", "actEDataSplit=拆分单元格", "actnHide", "actnCancelHide", "-",
                                    "actExcelFormatCell=设置单元格格式"});
    // The popup hook refreshes every context menu item from its command's predicates just before
    // the menu is shown.
    FGridMenu.Name = "pmGrid";
    FGridMenu.OnPopup = [this](TGdPopupMenu& menu) { RefreshGridMenu(menu.Items()); };
}
