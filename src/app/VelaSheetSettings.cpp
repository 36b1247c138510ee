#include "app/VelaSheetSettings.h"

#include "grid/GXGrid.h"

void ApplyStartupSheetSettings(TGdCustomGrid& Grid)
{
    Grid.BeginUpdate();
    Grid.SetColCount(StartupSheetColumns + 1);
    Grid.SetRowCount(StartupSheetRows + 1);
    Grid.SetDefaultColWidth(73);
    Grid.SetDefaultFixedRowHeight(17);
    TGdFont font = Grid.GetFont();
    font.SetName("宋体");
    font.SetHeight(-14);
    Grid.SetFont(font);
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
