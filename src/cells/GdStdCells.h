#pragma once

#include "grid/GXGrid.h"
#include "grid/model/GdGridClasses.h"

#include <string>

// The base of the cell types that can fall back to the items of their data-grid column.
class TGdDataCell : public TGdCell {
public:
    static constexpr const char* ClassName = "TGdDataCell";
    using TGdCell::TGdCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdDataCell>(); }
};

// A cell edited through the in-place editor: typing a character opens the editor with the
// character replacing the content, a double click opens it keeping the content.
class TGdBaseEditCell : public TGdDataCell {
public:
    static constexpr const char* ClassName = "TGdBaseEditCell";
    using TGdDataCell::TGdDataCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdBaseEditCell>(); }
    void KeyPress(char16_t& Key) override;
    void DblClick() override;
    // Only an editable cell attaches the editor.
    void EditorShown() override;
    // Commits only when asked and the cell may be modified.
    bool EditorHidden(bool Commit) override;
};

// The default class of data cells: text, numbers, dates and formulas typed into the editor.
class TGdTextBoxCell : public TGdBaseEditCell {
public:
    static constexpr const char* ClassName = "TGdTextBoxCell";
    using TGdBaseEditCell::TGdBaseEditCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdTextBoxCell>(); }
    TGdCellType GetCellType() const override { return cellTextBox; }
};

// The default class of header (fixed) cells. A column's header cell in row 0 holds the column's
// name.
class TGxProFixedCell : public TGdCell {
public:
    static constexpr const char* ClassName = "TGxProFixedCell";
    using TGdCell::TGdCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGxProFixedCell>(); }
    // A header cell: its state's background (flat or a gradient), then its caption (its own text,
    // or the column letters or row number of its position).
    static void PaintPosition(const TGdCellPaint& Paint);
    std::string GetColName() const override { return FColName; }
    void SetColName(const std::string& Name) override { FColName = Name; }

private:
    std::string FColName;
};

// The cell classes of a sheet: header cells and text-box cells.
TGdDefaultCellClasses StandardCellClasses();
