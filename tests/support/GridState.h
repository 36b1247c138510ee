/*
 * Renders a grid as text lines so that tests can compare two states with a readable difference.
 * StyleState and FontState flatten a style record and a font into slash-separated fields,
 * LineFormatState builds on them for a row or column, and GridState puts them all together. The
 * lines always come in a fixed order: counts, stored cells, position classes, column classes, row
 * classes, sorted merges, column widths, then row heights. Two snapshots of the same grid
 * therefore match line for line, and any change shows up as the lines that differ.
 */
#pragma once

#include "cells/GdStdCells.h"
#include "grid/GXGrid.h"
#include "core/GdCellNames.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

// A style record and a font as text.
inline std::string StyleState(const TGdGridStyle& Style)
{
    const TGdStyleRecord& style = Style.Data();
    std::ostringstream line;
    // Fields are written in a fixed order, separated by "/". The enum-like members are cast to int
    // so they print as numbers.
    line << int(style.AttrMask) << "/" << int(style.HorzAlign) << "/" << int(style.VertAlign) << "/" << style.Options.Bits() << "/"
         << style.BgColor << "/" << style.TextColor << "/" << style.FormatIndex << "/" << WideToUtf8(Style.GetFormatString());
    // Each of the BorderSlotCount slots adds one "/style:color" field, so every style line has the
    // same number of fields.
    for (int slot = 0; slot < BorderSlotCount; ++slot)
        line << "/" << int(style.BorderStyle[static_cast<std::size_t>(slot)]) << ":" << style.BorderColor[static_cast<std::size_t>(slot)];
    return line.str();
}

inline std::string FontState(const TGdFont& Font)
{
    const TGdFontData& font = Font.Data();
    // Writes name, height, style bits and colour, joined by "/".
    return font.Name + "/" + std::to_string(font.Height) + "/" + std::to_string(font.Style.Bits()) + "/" + std::to_string(font.Color);
}

// A row's or column's format, empty when it has none.
inline std::string LineFormatState(const TGdGridLineData* Line)
{
    if (!Line) return {};
    std::string text;
    // A style that is present but default adds nothing, so a line whose style was reset reads the
    // same as one that never had a style.
    if (Line->FindStyle() && !Line->FindStyle()->IsDefault()) text += " style " + StyleState(*Line->FindStyle());
    // Any line font is written, even one equal to the grid's font.
    if (Line->FindLineFont()) text += " font " + FontState(*Line->FindLineFont());
    return text;
}

// Everything a user can see of a grid and undo, as lines of text, so that two states compare
// with a readable difference: counts, every cell that holds something (value type and value,
// formula text, own style record, own font, type settings), the formats of rows and columns,
// the cell classes of the positions
// and of the columns and rows, merges, column widths and row heights
// with their hiding.
inline std::vector<std::string> GridState(const TGdCustomGrid& grid)
{
    std::vector<std::string> lines;
    std::ostringstream head;
    head << "counts " << grid.GetColCount() << "x" << grid.GetRowCount() << " fixed " << grid.GetFixedColCount() << "x"
         << grid.GetFixedRowCount();
    lines.push_back(head.str());
    // The scan reaches 100 columns and rows past the counts, so stored cells just outside the
    // grid's current extent are listed too.
    grid.GetCellStore().ForEachIn(0, 0, grid.GetColCount() + 100, grid.GetRowCount() + 100, [&](TGdCell& cell) {
        const TGdCellSettings settings = cell.GetSettings();
        // A cell is skipped only when all four hold: null value, default style, font taken from
        // its parent, and no settings. A cell with an own font or any settings is listed even when
        // it is empty.
        if (cell.GetValueType() == zvtNull && cell.GetStyle().IsDefault() && cell.GetParentFont() && settings.IsEmpty()) return;
        std::ostringstream line;
        line << CellName(cell.GetCol(), cell.GetRow()) << " type " << static_cast<int>(cell.GetValueType());
        switch (cell.GetValueType()) {
        case zvtNumber: line << " number " << cell.GetAsFloat(); break;
        case zvtInteger: line << " integer " << cell.GetAsInteger(); break;
        case zvtString: line << " string '" << WideToUtf8(cell.GetAsWideString()) << "'"; break;
        // A formula line shows both its text and its displayed result, so a recalculation changes
        // the line.
        case zvtFormula: line << " formula '" << WideToUtf8(cell.GetFormula()) << "' = " << WideToUtf8(cell.GetText()); break;
        default: break;
        }
        line << " style " << StyleState(cell.GetStyle());
        if (!settings.IsEmpty()) {
            line << " settings columns " << settings.Columns << " group '" << WideToUtf8(settings.GroupName) << "' items";
            for (const WideString& item : settings.Items) line << " '" << WideToUtf8(item) << "'";
        }
        // The font is written only when the cell has its own, so an inherited font never varies
        // the line.
        if (!cell.GetParentFont()) line << " font " << FontState(cell.GetFont());
        lines.push_back(line.str());
    });
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int col = 0; col < grid.GetColCount(); ++col) {
            // The two default classes are recognised by address, not by name. Only positions with
            // another class produce a line.
            const TGdCellClass& cellClass = grid.GetCellClass(col, row);
            if (&cellClass != &CellClassOf<TGdTextBoxCell>() && &cellClass != &CellClassOf<TGxProFixedCell>())
                lines.push_back(CellName(col, row) + " class " + cellClass.Name);
        }
    for (int col = 0; col < grid.GetColCount(); ++col)
        if (const TGdCellClass* cellClass = grid.GetColumnCellClass(col)) lines.push_back("column " + std::to_string(col) + " class " + cellClass->Name);
    for (int row = 0; row < grid.GetRowCount(); ++row)
        if (const TGdCellClass* cellClass = grid.GetRowCellClass(row)) lines.push_back("row " + std::to_string(row) + " class " + cellClass->Name);
    // Merges are collected apart and sorted, so the order in which unions were added does not
    // affect the comparison.
    std::vector<std::string> merges;
    for (int i = 0; i < grid.GetUnions().GetCount(); ++i) {
        const TRect& r = grid.GetUnions().GetItem(i).GetRect();
        // The union rect's Right and Bottom are one past the last cell. For example, Left 1, Top
        // 1, Right 3, Bottom 2 is named as columns 1 to 2 on row 1.
        merges.push_back("merge " + RangeName(r.Left, r.Top, r.Right - 1, r.Bottom - 1));
    }
    std::sort(merges.begin(), merges.end());
    lines.insert(lines.end(), merges.begin(), merges.end());
    for (int col = 0; col < grid.GetColCount(); ++col)
        lines.push_back("col " + std::to_string(col) + " width " + std::to_string(grid.GetColWidths(col)) +
                        LineFormatState(grid.FindColumn(col)));
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        const TGdGridRow* data = grid.FindRowData(row);
        // Writes the stored height, which is kept even for hidden rows, then " hidden" and "
        // custom" when they apply.
        lines.push_back("row " + std::to_string(row) + " height " + std::to_string(grid.GetRowHeightList().GetStoredHeight(row)) +
                        (grid.GetRowVisible(row) ? "" : " hidden") + (data && data->GetCustomHeight() ? " custom" : "") +
                        LineFormatState(data));
    }
    return lines;
}
