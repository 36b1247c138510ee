#pragma once

class TGdCustomGrid;

// The rows of the cell-type demonstration (vela --demo-cells): column A names each row as the
// format dialog names the type, the cells right of it show the type.
enum TVelaDemoRow : int {
    drTextBox = 1,
    drCheckBox = 2,
    drRadioBox = 3,
    drButton = 4,
    drImage = 5,
    drChart = 6,
    drChartHeader = 7, // the chart's table: categories in B7:D7, series in A8:A9, values B8:D9
    drChartFirstSeries = 8,
    drChartLastSeries = 9,
    drOlderCheckBox = 10,
    drComboBox = 11,
    drDropDownList = 12,
    drNumberSpin = 13,
    drOlderCombo = 14,
    drCurrency = 15,
    drCalendar = 16,
};

// Fills a sheet with one row per standard cell type, ready to be clicked and typed at; a button
// click shows a message naming its cell through the grid's prompts. Meant for a fresh sheet
// before its edit history is attached, so that the set-up is no step to undo.
void FillDemoCells(TGdCustomGrid& Grid);
