#pragma once

#include "grid/model/GdCellFormats.h"
#include "core/GdGridLimits.h"
#include "core/GdValue.h"
#include "core/GdVariant.h"
#include "platform/Geometry.h"
#include "platform/GdCursors.h"
#include "platform/Keys.h"
#include "style/GdGridStyle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TGdCell;
class TGdCustomGrid;
class TGdEditorControl;
class TGxGridRow;
class TUnion;
struct TGdCellPaint;

// The standard cell types; each names the class that a data-grid column or a stored file selects.
enum TGdCellType : std::uint8_t {
    cellDefault, cellTextBox, cellCheckBox, cellRadioBox, cellComboBox, cellNumberSpin, cellChart,
    cellEllipsisBtn, cellImageBox, cellCalendar, cellCurrency, cellDropDownList,
};

// What a copy or paste carries: values and formats, values (formulas as formulas), formats,
// formats tiled over the target (the format painter), or values with formulas replaced by their
// results.
enum TGdGridPasteMode : std::uint8_t { pmPasteNormal, pmPasteValue, pmPasteStyle, pmStyleBrush, pmPasteResult };
inline bool PasteCarriesValue(TGdGridPasteMode Mode) { return Mode == pmPasteNormal || Mode == pmPasteValue || Mode == pmPasteResult; }
inline bool PasteCarriesFormat(TGdGridPasteMode Mode) { return Mode == pmPasteNormal || Mode == pmPasteStyle || Mode == pmStyleBrush; }

// A cell class: its name, how to make a cell of it at a position, how it paints a position
// (with or without a cell object there), and whether its cells act on the mouse (then a click
// makes the cell; elsewhere only typing or editing does). The registry and the store compare
// classes by address; CellClassOf gives the one descriptor of each class.
struct TGdCellClass {
    const char* Name;
    std::unique_ptr<TGdCell> (*Create)(TGxGridRow& Row, int Col);
    void (*Paint)(const TGdCellPaint& Paint);
    bool ActsOnMouse;
};

// What a cell type keeps besides its value: its items (a check box's caption is its one item),
// a check-box group's name, and a radio group's column count (0 where the type has none or keeps
// its default). Kept with the cell's value by the edit history.
struct TGdComboSettings {
    bool AllowInput = true;
    int ItemIndex = -1;
    int DropDownCount = 8;
    bool operator==(const TGdComboSettings&) const = default;
};
struct TGdSpinSettings {
    bool Editable = true;
    float MaxValue = 3.4E38f;
    float MinValue = -3.4E38f;
    float Increment = 1.0f;
    bool operator==(const TGdSpinSettings&) const = default;
};
struct TGdCellSettings {
    std::vector<WideString> Items;
    WideString GroupName;
    int Columns = 0;
    // A combo box's or number spin's own settings, where they differ from its type's defaults.
    std::optional<TGdComboSettings> Combo;
    std::optional<TGdSpinSettings> Spin;

    bool IsEmpty() const { return Items.empty() && GroupName.empty() && Columns == 0 && !Combo && !Spin; }
    bool operator==(const TGdCellSettings&) const = default;
};

// The one descriptor of a cell class.
template <class TCellKind>
const TGdCellClass& CellClassOf();

// One cell of a grid: a typed value with its own style and font, held by a row of the grid's cell
// store. The cell reaches its grid through that row. Style and font live in the grid's table of
// cell formats, so a cell with the default style and the grid's font stores only a number 0.
// The subclasses (cell types) decide how a cell paints, edits and answers input.
class TGdCell : public TGdValue {
public:
    static constexpr const char* ClassName = "TGdCell";
    static constexpr bool ActsOnMouse = false;

    TGdCell(TGxGridRow& Row, int Col);
    ~TGdCell() override;

    virtual const TGdCellClass& GetClass() const { return CellClassOf<TGdCell>(); }
    // Runs once the cell is made, before it is stored.
    virtual void InitCell() {}
    virtual TGdCellType GetCellType() const { return cellDefault; }
    // Paints a position of this class; cell types that look different declare their own.
    static void PaintPosition(const TGdCellPaint& Paint);

    TGdCustomGrid& GetGrid() const;
    TGxGridRow& GetHoldingRow() const { return *FRow; }
    int GetCol() const override { return FCol; }
    int GetRow() const override;
    int GetClientCol() const override;
    int GetClientRow() const override;
    int GetSheetIndex() const override;
    int GetGlobalSheetIndex() const override;
    TGdValueContext GetValueContext() const override;
    // In a fixed (header) row or column.
    bool IsFixed() const;
    // The A1 name of the position ("A1" for (1, 1)).
    std::string GetRefName() const;

    // Display text on read; typed text on write: CanModify, then AssignText (Text, true).
    WideString GetText() const override;
    void SetText(WideStringView Text) override;
    // Edit text on read; an editor commit on write: CanEdit, then AssignText (Text, false).
    virtual WideString GetEditText() const;
    virtual void SetEditText(WideStringView Text);
    // The display text (Display) or the edit text, and the colour a number format asks for
    // (unchanged when it names none).
    virtual void GetTextEx(bool Display, TColor& Color, WideString& Text) const;
    // The text pipeline: changing events, formula detection, storing, changed event, repaint.
    virtual void AssignText(WideStringView Text, bool FromText);
    // Stores a committed text by its form: nothing, empty, a string, or what it reads as.
    virtual void StoreText(WideStringView Text);

    void SetAsDateTime(TDateTime Value) override;
    void SetFormula(WideStringView Text) override;
    void ValueChanged() override;
    void FormulaChanged() override;
    void ForEachDependent(const std::function<void(TGdValue&)>& Visit) const override;
    // A formula, also for cell types that hold one by other means.
    bool IsFormula() const override { return TGdValue::IsFormula(); }

    // The value as a variant: a double, a string, an integer, or Null for empty and formulas.
    TGdVariant GetValue() const;
    // As GetValue, with a formula's current result in its place (a text for any result that is
    // not a number: its display form, such as "#DIV/0!").
    TGdVariant GetResult() const;
    // Empty and Null clear; integers and Booleans store integers, floats and currencies floats,
    // dates a date, strings a string; other types raise EGdError, leaving the value unchanged.
    void SetValue(const TGdVariant& Value);
    // For sorting: numbers by value, anything else by its text in the 8-bit code page.
    virtual int Compare(const TGdCell& Other) const;

    // The own style (the grid's table holds it; the reference is valid until the cell's style or
    // font changes).
    const TGdGridStyle& GetStyle() const;
    // Takes the attributes of Source into the own style.
    void SetStyle(const TGdGridStyle& Source);
    // Changes the own style through Change, which gets a copy to edit.
    void ChangeStyle(const std::function<void(TGdGridStyle&)>& Change);
    // The style that decides an attribute group: own, then column, then row, then the grid's.
    const TGdGridStyle& EffectiveStyle(TGdStyleGroup Group) const;
    // The own font; while ParentFont holds, the font of the cell's lines (the column's, the
    // row's, else the grid's).
    const TGdFont& GetFont() const;
    // Gives the cell a font of its own (ParentFont becomes false).
    void SetFont(const TGdFont& Font);
    bool GetParentFont() const { return GetFormats().Font(FFormat) == nullptr; }
    // True: the cell follows the grid's font again.
    void SetParentFont(bool Value);
    // Background of the effective style, passed through OnCellGetColor; writing sets the own
    // style's background.
    TColor GetColor() const;
    void SetColor(TColor Color);

    // The merge the cell belongs to, or nil.
    TUnion* GetUnion() const;
    void SetUnion(TUnion* Union);
    bool IsUnited() const { return GetUnion() != nullptr; }
    bool IsUnionMainCell() const;
    TGdCell* GetMainCell();
    int GetColSpan() const;
    int GetRowSpan() const;
    // Spans from this cell: the merge grows, shrinks or is made; a single cell splits it. Ignored
    // by a covered cell that is not its merge's main cell. Rect is exclusive and is moved to start
    // at the cell; it is clipped to the grid.
    void SetSpanRect(const TRect& Rect);
    void SetColSpan(int Span);
    void SetRowSpan(int Span);
    // Whether the text wraps: the grid's goWrapText or the effective style's wrapping.
    virtual bool IsWrapText() const;

    // Neighbours, created when missing: left and up are nil at index 0 and move to the main cell
    // of a merge found there; right and down step past the span and are nil beyond the last one.
    TGdCell* GetLeftCell() const;
    TGdCell* GetUpsideCell() const;
    TGdCell* GetRightCell() const;
    TGdCell* GetUndersideCell() const;

    WideString GetHint() const { return GetNote("@Hint"); }
    void SetHint(WideStringView Text) { SetNote("@Hint", Text); }
    WideString GetTag() const { return GetNote("@Tag"); }
    void SetTag(WideStringView Text) { SetNote("@Tag", Text); }
    WideString GetNoteText() const { return GetTag(); }
    void SetNoteText(WideStringView Text) { SetTag(Text); }
    WideString GetPostil() const { return GetNote("@Postil"); }
    void SetPostil(WideStringView Text);
    bool HasPostil() const { return FFlags & cfHasPostil; }

    // The cell's name in the grid's name list; setting an empty name removes it.
    WideString GetName() const;
    void SetName(WideStringView Name);
    bool HasName() const { return FFlags & cfHasName; }
    // The name of the cell's column, held by the column's header cell in row 0.
    virtual std::string GetColName() const;
    virtual void SetColName(const std::string& Name);
    // Set by cell types that keep external data: destroying the cell then fires the grid's
    // free-data notification.
    bool HasData() const { return FFlags & cfHasData; }
    void SetHasData(bool Value) { SetFlag(cfHasData, Value); }

    virtual bool IsEmpty() const { return GetValueType() == zvtNull; }
    virtual bool CanModify() const;
    virtual bool CanEdit() const;
    // Repaints the cell (nothing while the grid is updating).
    virtual void Invalidate() const;
    // ViaCommand false: clears the value (and with ClearStyle the own style) directly. ViaCommand
    // true: only when CanEdit, through the grid's edit history when it has one.
    virtual void Clear(bool ViaCommand, bool ClearStyle);
    void ClearValueAndNotify();

    // Copies of another cell: the value (formulas move their relative references by the distance
    // between the cells), the format (font, span and style as the source shows them, its lines'
    // formats included), or what PasteMode asks for.
    void AssignValue(const TGdCell& Source);
    void AssignResult(const TGdCell& Source) { SetValue(Source.GetResult()); }
    void AssignFormat(const TGdCell& Source);
    void CopyFrom(const TGdCell& Source, TGdGridPasteMode PasteMode, bool ViaCommand);
    void Assign(const TGdCell& Source);

    // Input the grid routes through its current cell; a handler consumes a key by setting it to 0.
    // Navigation keys (Tab, Enter, Escape, arrows, Delete) reach KeyDown only when the cell wants
    // them; otherwise the grid handles them.
    virtual bool WantSpecialKey(TVirtualKey) const { return false; }
    virtual void KeyDown(TVirtualKey&, TShiftState) {}
    virtual void KeyPress(char16_t&) {}
    // A double click on the cell when it is current.
    virtual void DblClick() {}
    // The mouse, in the grid's client pixels. A button-down reaches the cell under the mouse
    // (made current first) when its class acts on the mouse; true: handled, the grid does nothing
    // more. Moves and button-ups reach the cell that captured the mouse, else the cell under it,
    // after the grid's own handling.
    virtual bool MouseDown(TMouseButton, TShiftState, int, int) { return false; }
    virtual void MouseMove(TShiftState, int, int) {}
    virtual void MouseUp(TMouseButton, TShiftState, int, int) {}
    // A wheel turn (Delta in wheel units, positive away from the user) while the cell is current;
    // true: the cell used it (an open list scrolls) and the grid does not scroll.
    virtual bool MouseWheel(int) { return false; }
    // Tracking ends without its effect (lost capture, Escape).
    virtual void CancelMode() {}
    // The cell became the current one, or stops being it.
    virtual void DoEnter() {}
    virtual void DoExit() {}
    // Whether the button-down that makes the cell current reaches it too.
    virtual bool TakesActivatingClick() const { return true; }
    // A cursor of the cell type's own over the cell.
    virtual bool GetCellCursor(TGdCursor&) const { return false; }
    // The in-place editor's rectangle over the cell, in client pixels, to narrow.
    virtual void AdjustEditorRect(TRect&) const {}
    // Settings of the cell type (none in the base); applying replaces them.
    virtual TGdCellSettings GetSettings() const { return {}; }
    virtual void ApplySettings(const TGdCellSettings&) {}
    // The control the in-place editor hosts for this cell: the grid's OnGetCellEditor answer for
    // the position, else the grid's default edit control.
    virtual TGdEditorControl* GetEditorControl();
    // Editing starts: an editable cell type attaches the grid's in-place editor.
    virtual void EditorShown() {}
    // Editing ends, committing the editor's text with Commit; false while the editor stays open.
    virtual bool EditorHidden(bool Commit);
    // Whether a character typed into the editor is taken (asks the grid's OnCanEditAcceptKey).
    virtual bool EditorAcceptKey(char16_t& Key) const;
    // Keys in the in-place editor while it edits this cell: key-down after the grid's
    // OnEditKeyDown, key press after OnEditKeyPress (both may change or consume the key), a
    // character once the edit box has taken it, key-up after the grid's handling.
    virtual void EditorKeyDown(TVirtualKey&, TShiftState) {}
    virtual void EditorKeyPress(char16_t&) {}
    virtual void EditorChar(char16_t) {}
    virtual void EditorKeyUp(TVirtualKey&, TShiftState) {}

    // Operations of list-like cell types; the base raises "此单元格类型不支持该方法".
    virtual int GetItemCount() const;
    virtual WideString GetItem(int Index) const;
    virtual void SetItem(int Index, WideStringView Text);
    virtual void InsertItem(int Index, WideStringView Text);
    virtual int AddItem(WideStringView Text);
    virtual void ClearItems();

protected:
    IGdCellFormula* CreateFormula(WideStringView Text, IGdCellFormula* OldFormula) override;
    void FreeFormula(IGdCellFormula* Formula) override;

private:
    enum TCellFlag : std::uint8_t { cfHasName = 1, cfHasPostil = 2, cfHasData = 4, cfInValueChanged = 8 };
    struct TCellRareData;

    const TGdCellFormats& GetFormats() const;
    TGdCellFormats& GetFormats();
    void SetFormat(const TGdGridStyle& Style, const TGdFont* Font);
    void SetFlag(TCellFlag Flag, bool Value) { FFlags = static_cast<std::uint8_t>(Value ? FFlags | Flag : FFlags & ~Flag); }
    void WrapForLineBreaks();
    void NotifyTextChanged();

    // Laid out to follow the value's own fields without a gap: 40 bytes in all.
    std::uint8_t FFlags = 0;
    TGdCellFormatId FFormat = DefaultCellFormat;
    std::int32_t FCol;
    TGxGridRow* FRow;

    friend class TGdCustomGrid;
    friend class TGxGridRow;
};

template <class TCellKind>
const TGdCellClass& CellClassOf()
{
    static const TGdCellClass cellClass{TCellKind::ClassName, [](TGxGridRow& row, int col) -> std::unique_ptr<TGdCell> {
                                            std::unique_ptr<TGdCell> cell = std::make_unique<TCellKind>(row, col);
                                            cell->InitCell();
                                            return cell;
                                        },
                                        &TCellKind::PaintPosition, TCellKind::ActsOnMouse};
    return cellClass;
}
