/*
 * Start-up settings shared by new sheets and by the workbook. One font helper feeds both the grid
 * and the tab control. A wrapper runs a change with the grid's command sink detached, then puts it
 * back whether the change returns or throws.
 */
#include "app/VelaSheetSettings.h"

#include "grid/GXGrid.h"
#include "workbook/VelaSheetControl.h"

namespace {

// The sheet font, also the tabs' font.
TGdFont StartupFont(TGdFont Font)
{
    Font.SetName("宋体");
    // A height of -14 gives the 14-pixel size the header describes.
    Font.SetHeight(-14);
    return Font;
}

} // namespace

void ApplyStartupSheetSettings(TGdCustomGrid& Grid)
{
    // BeginUpdate and EndUpdate bracket the changes so the grid is updated once for the whole
    // batch.
    Grid.BeginUpdate();
    // One extra column and one extra row hold the fixed headers, giving 257 columns and 65537 rows
    // in all.
    Grid.SetColCount(StartupSheetColumns + 1);
    Grid.SetRowCount(StartupSheetRows + 1);
    Grid.SetDefaultColWidth(73);
    Grid.SetDefaultFixedRowHeight(17);
    Grid.SetFont(StartupFont(Grid.GetFont()));
    Grid.SetVisualStyle(TGdGridVisualStyle::vsExcel2007);
    Grid.GetFixedCellStyle().SetUseGradientColorValue(true);
    Grid.SetIsProtected(true);
    TGridOptions options = Grid.GetOptions();
    options.Include(goRowMoving).Include(goColMoving);
    Grid.SetOptions(options);
    TGridOptionsEx optionsEx = Grid.GetOptionsEx();
    optionsEx.Include(goxSupportFormula).Include(goxAutoCalculate);
    Grid.SetOptionsEx(optionsEx);
    Grid.EndUpdate();
}

void WithoutEditHistory(TGdCustomGrid& Grid, const std::function<void()>& Change)
{
    // The saved sink is restored on both the normal and the throwing path, so the grid's undo
    // history stays attached after Change.
    IGdGridCommandSink* history = Grid.GetCommandSink();
    Grid.SetCommandSink(nullptr);
    try {
        Change();
    } catch (...) {
        Grid.SetCommandSink(history);
        throw;
    }
    Grid.SetCommandSink(history);
}

void ApplyStartupWorkbookLook(TVelaSheetControl& Control)
{
    Control.SetSheetBaseName(u"Sheet");
    Control.SetVisualStyle(TGdGridVisualStyle::vsExcel2007);
    Control.SetHorzScrollBarLength(StartupHorzScrollBarLength);
    Control.SetFont(StartupFont(Control.GetFont()));
}
