#pragma once

#include "cells/VelaDataGrid.h"
#include "platform/WideString.h"
#include "style/GdGridStyle.h"

class IGdPrompts;
class IGdTextMetrics;
class TGdCustomPageSetup;

// The three editing grids of the page setup dialog: the page header and footer, each a small
// table whose data cell (Col + 1, Row + 1) is the header or footer cell at (Col, Row), and the
// report titles, one per data row of the column "标题".
class TGdPageSetupTitleGrids {
public:
    // Metrics measure text while no window hosts the grids (none: a host must come first).
    explicit TGdPageSetupTitleGrids(const IGdTextMetrics* Metrics);

    TVelaDataGrid& Header() { return FHeader; }
    TVelaDataGrid& Footer() { return FFooter; }
    TVelaDataGrid& Titles() { return FTitles; }

    // Fills the grids from the setup. Header and footer cells whose position lies outside what a
    // grid can hold are left out.
    void Load(const TGdCustomPageSetup& Setup);
    // Makes the setup's header, footer and titles what the grids hold: every non-empty cell, rows
    // first, with its font, alignment and row height.
    void Save(TGdCustomPageSetup& Setup) const;

    // The header or footer grid the field, alignment and font buttons of their page act on; none
    // until one had the focus or the page was shown.
    TGdCustomGrid* GetActiveTitleGrid() const { return FActive; }
    // The header or footer grid got the focus; other grids are ignored.
    void TitleGridFocused(TGdCustomGrid& Grid);
    // The header and footer page was shown: the header grid is active when none was.
    void HeaderFooterPageShown();

    // The horizontal alignment of every selected cell of the grid.
    static void AlignSelection(TGdCustomGrid& Grid, TGdGridHorzAlign Align);
    // The font dialog, preset with the current cell's font; the chosen font goes to the selection.
    static void ChooseSelectionFont(TGdCustomGrid& Grid, IGdPrompts& Prompts);
    // Puts a field's text into the active grid's current cell: at the caret of the open editor,
    // else after the cell's text. Nothing without an active grid.
    void InsertField(WideStringView Text);

private:
    TVelaDataGrid FHeader;
    TVelaDataGrid FFooter;
    TVelaDataGrid FTitles;
    TGdCustomGrid* FActive = nullptr;
};

// The texts of the field buttons.
inline constexpr const char16_t* PageNumberField = u"第&[Page]页";  // 页号
inline constexpr const char16_t* PageCountField = u"共&[Pages]页";  // 页数
inline constexpr const char16_t* DateField = u"&[Date]";            // 日期
inline constexpr const char16_t* TimeField = u"&[Time]";            // 时间
inline constexpr const char16_t* ReportNameField = u"&[ReportName]"; // 表名
