/*
 * A grid cell that reaches its grid through its row's owner, keeps its value in the TGdValue base
 * and its look as a format id held in the grid's shared format table. Setting a format acquires
 * the new id before releasing the old one, and the destructor releases the last. A cell's merge
 * lives in rare data allocated only while a merge is set. Clearing and copying with ViaCommand
 * first ask CanEdit and then hand the work to the grid's command sink when there is one, otherwise
 * change the cell directly. The list-item methods throw for this cell type.
 */
#include "grid/GXGrid.h"

#include "core/GdCellNames.h"
#include "core/GdFormulaValue.h"
#include "grid/model/GdSortKey.h"
#include "grid/model/GdUnion.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <cmath>
#include <limits>

static_assert(sizeof(TGdCell) <= 40, "a cell must stay within 40 bytes");

// The merge a cell belongs to; kept out of the cell itself since few cells have one.
struct TGdCell::TCellRareData : TGdValue::TRareData {
    // IsEmpty tells DropEmptyRareData that the block can be freed once no merge is set.
    TUnion* Union = nullptr;
    bool IsEmpty() const override { return Union == nullptr; }
    static std::unique_ptr<TRareData> Make() { return std::make_unique<TCellRareData>(); }
};

TGdCell::TGdCell(TGxGridRow& Row, int Col) : FCol(Col), FRow(&Row) {}

TGdCell::~TGdCell()
{
    TGdCustomGrid& grid = GetGrid();
    if (grid.IsDestroying()) {
        ClearValue(true);
    } else {
        ClearValue(false);
        NotifyDestroyed();
    }
    grid.CellDestroying(*this);
    grid.FFormats.Release(FFormat);
}

TGdCustomGrid& TGdCell::GetGrid() const { return FRow->GetOwner().GetGrid(); }

int TGdCell::GetRow() const { return FRow->GetIndex(); }

// Client coordinates count from the first data line: with one fixed column, column 3 is client
// column 2, and fixed cells get negative numbers.
int TGdCell::GetClientCol() const { return FCol - GetGrid().GetFixedColCount(); }

int TGdCell::GetClientRow() const { return GetRow() - GetGrid().GetFixedRowCount(); }

int TGdCell::GetSheetIndex() const { return GetGrid().GetSheetIndex(); }

int TGdCell::GetGlobalSheetIndex() const { return GetGrid().GetGlobalSheetIndex(); }

TGdValueContext TGdCell::GetValueContext() const
{
    const TGdCustomGrid& grid = GetGrid();
    return {&grid.GetLocale(), grid.GetClock(), grid.GetRecalcGraph()};
}

bool TGdCell::IsFixed() const
{
    const TGdCustomGrid& grid = GetGrid();
    return FCol < grid.GetFixedColCount() || GetRow() < grid.GetFixedRowCount();
}

std::string TGdCell::GetRefName() const { return CellName(FCol, GetRow()); }

const TGdCellFormats& TGdCell::GetFormats() const { return GetGrid().FFormats; }

TGdCellFormats& TGdCell::GetFormats() { return GetGrid().FFormats; }

const TGdGridStyle& TGdCell::GetStyle() const { return GetFormats().Style(FFormat); }

const TGdFont& TGdCell::GetFont() const
{
    const TGdFont* own = GetFormats().Font(FFormat);
    // A cell without its own font shows the font its row or column gives at this position.
    return own ? *own : TGdLineFormats(GetGrid()).LineFontAt(FCol, GetRow());
}

void TGdCell::SetFormat(const TGdGridStyle& Style, const TGdFont* Font)
{
    TGdCellFormats& formats = GetFormats();
    // The new id is acquired before the old one is released, so when both are the same id the cell
    // keeps its hold on it and nothing is repainted.
    const TGdCellFormatId id = formats.Acquire(Style, Font);
    formats.Release(FFormat);
    const bool changed = id != FFormat;
    FFormat = id;
    if (changed) Invalidate();
}

void TGdCell::SetStyle(const TGdGridStyle& Source) { SetFormat(Source, GetFormats().Font(FFormat)); }

void TGdCell::ChangeStyle(const std::function<void(TGdGridStyle&)>& Change)
{
    TGdGridStyle style(GetStyle());
    Change(style);
    SetStyle(style);
}

void TGdCell::SetFont(const TGdFont& Font) { SetFormat(GetStyle(), &Font); }

// Following the line drops the cell's own font; leaving it copies the font currently shown into an
// own font, so the cell looks the same. A cell that already has its own font is unchanged.
void TGdCell::SetParentFont(bool Value)
{
    if (Value)
        SetFormat(GetStyle(), nullptr);
    else if (GetParentFont())
        SetFont(TGdFont(GetFont()));
}

const TGdGridStyle& TGdCell::EffectiveStyle(TGdStyleGroup Group) const
{
    const TGdCustomGrid& grid = GetGrid();
    const TGdGridColumn* column = grid.FindColumn(FCol);
    const TGdGridStyle* columnStyle = column ? column->FindStyle() : nullptr;
    const TGdGridRow* rowData = FRow->GetRowData();
    // The cell's own style is combined with its column's style, its row's style and the default,
    // and whether the cell sits in a fixed row is passed along.
    return ::EffectiveStyle(Group, GetStyle(), GetRow() < grid.GetFixedRowCount(),
                            columnStyle ? *columnStyle : DefaultStyle(), rowData ? rowData->FindStyle() : nullptr,
                            DefaultStyle());
}

TColor TGdCell::GetColor() const
{
    TColor color = EffectiveStyle(TGdStyleGroup::sgBackground).GetBgColor();
    TGdCustomGrid& grid = GetGrid();
    // The grid's handler may change the colour the style gives.
    if (grid.OnCellGetColor) grid.OnCellGetColor(grid, {FCol, GetRow()}, color);
    return color;
}

void TGdCell::SetColor(TColor Color)
{
    ChangeStyle([Color](TGdGridStyle& style) { style.SetBgColor(Color); });
}

TUnion* TGdCell::GetUnion() const
{
    const auto* rare = static_cast<const TCellRareData*>(GetRareData());
    return rare ? rare->Union : nullptr;
}

void TGdCell::SetUnion(TUnion* Union)
{
    // Clearing a merge on a cell that has no rare data allocates nothing; otherwise the block is
    // dropped again once Union is null.
    if (!Union && !GetRareData()) return;
    static_cast<TCellRareData&>(RareData(&TCellRareData::Make)).Union = Union;
    DropEmptyRareData();
}

bool TGdCell::IsUnionMainCell() const
{
    const TUnion* merge = GetUnion();
    return merge && merge->GetMainCell() == this;
}

TGdCell* TGdCell::GetMainCell()
{
    const TUnion* merge = GetUnion();
    // A merge with no main cell yet leaves the cell as its own main cell.
    return merge && merge->GetMainCell() ? merge->GetMainCell() : this;
}

int TGdCell::GetColSpan() const
{
    const TUnion* merge = GetUnion();
    return merge ? merge->GetRect().Width() : 1;
}

int TGdCell::GetRowSpan() const
{
    const TUnion* merge = GetUnion();
    return merge ? merge->GetRect().Height() : 1;
}

TGdCell* TGdCell::GetLeftCell() const
{
    if (FCol == 0) return nullptr;
    // Left and up neighbours are taken one step away and resolved to their merge's main cell.
    return GetGrid().Cells(FCol - 1, GetRow()).GetMainCell();
}

TGdCell* TGdCell::GetUpsideCell() const
{
    const int row = GetRow();
    if (row == 0) return nullptr;
    return GetGrid().Cells(FCol, row - 1).GetMainCell();
}

TGdCell* TGdCell::GetRightCell() const
{
    TGdCustomGrid& grid = GetGrid();
    // Right and under skip this cell's whole span: a cell at column 2 spanning 3 columns has its
    // right cell at column 5, returned as it is.
    const int col = FCol + GetColSpan();
    return col < grid.GetColCount() ? &grid.Cells(col, GetRow()) : nullptr;
}

TGdCell* TGdCell::GetUndersideCell() const
{
    TGdCustomGrid& grid = GetGrid();
    const int row = GetRow() + GetRowSpan();
    return row < grid.GetRowCount() ? &grid.Cells(FCol, row) : nullptr;
}

void TGdCell::SetPostil(WideStringView Text)
{
    // The text is stored as a note under its own key, and the flag records whether any text is
    // set.
    SetNote("@Postil", Text);
    SetFlag(cfHasPostil, !Text.empty());
}

WideString TGdCell::GetName() const { return HasName() ? GetGrid().FNameCells.GetName(*this) : WideString(); }

void TGdCell::SetName(WideStringView Name)
{
    GetGrid().FNameCells.SetName(*this, Name);
    // The flag lets GetName skip the grid's name table for cells that have no name.
    SetFlag(cfHasName, !Name.empty());
}

std::string TGdCell::GetColName() const
{
    const TGdCell* header = GetGrid().FindCell(FCol, 0);
    return header && header != this ? header->GetColName() : std::string();
}

void TGdCell::SetColName(const std::string& Name)
{
    TGdCell& header = GetGrid().Cells(FCol, 0);
    if (&header != this) header.SetColName(Name);
}

bool TGdCell::CanModify() const
{
    bool allow = true;
    TGdCustomGrid& grid = GetGrid();
    // Modifying is allowed unless the grid's handler turns it off.
    if (grid.OnCellCanModify) grid.OnCellCanModify(grid, {FCol, GetRow()}, allow);
    return allow;
}

bool TGdCell::CanEdit() const
{
    TGdCustomGrid& grid = GetGrid();
    // Editing is refused when the grid forbids edits, then when the sheet is protected and the
    // cell's protection style is locked; only then may the handler refuse.
    if (!grid.GetAllowEdit()) return false;
    if (grid.GetIsProtected() && EffectiveStyle(TGdStyleGroup::sgProtection).Locked()) return false;
    bool allow = true;
    if (grid.OnCellCanEdit) grid.OnCellCanEdit(grid, {FCol, GetRow()}, allow);
    return allow;
}

void TGdCell::Invalidate() const
{
    TGdCustomGrid& grid = GetGrid();
    // During a grid update no single cells are invalidated.
    if (!grid.IsUpdating()) grid.InvalidateCell(FCol, GetRow());
}

void TGdCell::Clear(bool ViaCommand, bool ClearStyle)
{
    // Without a command, the value is cleared and change listeners are told at once.
    if (!ViaCommand) {
        ClearValue(false);
        if (ClearStyle) SetStyle(DefaultStyle());
        ValueChanged();
        return;
    }
    if (!CanEdit()) return;
    if (IGdGridCommandSink* sink = GetGrid().GetCommandSink()) {
        sink->ClearCell(*this, ClearStyle);
    } else {
        // With no command sink, the cell is emptied by writing an empty edit text.
        SetEditText(u"");
        if (ClearStyle) SetStyle(DefaultStyle());
    }
}

void TGdCell::ClearValueAndNotify()
{
    ClearValue(false);
    ValueChanged();
}

void TGdCell::SetAsDateTime(TDateTime Value)
{
    // Only a cell still at format index 0 gets a format here: 14 for values of 1 or more, 20
    // below, so 0.5 gets 20.
    if (GetStyle().GetFormatIndex() == 0)
        ChangeStyle([Value](TGdGridStyle& style) { style.SetFormatIndex(Value >= 1 ? 14 : 20); });
    SetAsFloat(Value);
}

// A formula read from a file that does not compile keeps its text, so the rest of the file loads.
void TGdCell::SetFormula(WideStringView Text)
{
    TGdCustomGrid& grid = GetGrid();
    try {
        SetFormulaEx(Text, -1, !grid.IsUpdating(), -1);
    } catch (const EGdError&) {
        // Outside loading the error reaches the caller; while loading the formula text is kept as
        // a string with its leading "=".
        if (!grid.IsLoading()) throw;
        SetAsWideString(u"=" + WideString(Text));
    }
}

void TGdCell::ValueChanged()
{
    TGdCustomGrid& grid = GetGrid();
    // The used extent grows even during an update; only the change notices wait.
    grid.WidenUsedExtent(*this);
    if (grid.IsUpdating()) return;
    TGdValue::ValueChanged();
    grid.CellValueChanged(*this);
}

// A new result: the recalculation that computed it has already reached the dependents.
void TGdCell::FormulaChanged()
{
    TGdCustomGrid& grid = GetGrid();
    grid.WidenUsedExtent(*this);
    if (!grid.IsUpdating()) grid.CellValueChanged(*this);
}

void TGdCell::ForEachDependent(const std::function<void(TGdValue&)>& Visit) const
{
    TGdValue::ForEachDependent(Visit);
    const TGdCustomGrid& grid = GetGrid();
    // Dependents through areas are visited only when the grid owns its formula host.
    if (const IGdGridFormulaHost* host = grid.GetFormulaHost(); host && grid.OwnsFormulaHost())
        host->ForEachAreaDependent(*this, Visit);
}

IGdCellFormula* TGdCell::CreateFormula(WideStringView Text, IGdCellFormula* OldFormula)
{
    IGdGridFormulaHost* host = GetGrid().GetFormulaHost();
    // Without a formula host no formula is compiled and null is returned.
    return host ? host->CompileFormula(Text, OldFormula, *this) : nullptr;
}

void TGdCell::FreeFormula(IGdCellFormula* Formula)
{
    if (IGdGridFormulaHost* host = GetGrid().GetFormulaHost())
        host->ReleaseFormula(Formula);
    else
        TGdValue::FreeFormula(Formula);
}

TGdVariant TGdCell::GetValue() const
{
    // Formulas and any other value type read as Null here; GetResult gives a formula's outcome.
    switch (GetValueType()) {
    case zvtNumber: return TGdVariant::Float(GetAsFloat());
    case zvtString: return TGdVariant::String(GetAsWideString());
    case zvtInteger: return TGdVariant::Integer(GetAsInteger());
    default: return TGdVariant::Null();
    }
}

TGdVariant TGdCell::GetResult() const
{
    if (GetValueType() != zvtFormula) return GetValue();
    const TGdFormulaValue result = AsFormulaOperand();
    switch (result.Kind) {
    case TGdFormulaValueKind::fvkNull: return TGdVariant::Null();
    case TGdFormulaValueKind::fvkNumber: return TGdVariant::Float(ValueAsFloat(result));
    // Any formula result other than null or a number is returned as text.
    default: return TGdVariant::String(ValueAsText(result, false));
    }
}

void TGdCell::SetValue(const TGdVariant& Value)
{
    using enum TGdVarType;
    switch (Value.Type()) {
    case varEmpty:
    case varNull: ClearValueAndNotify(); break;
    case varSmallint:
    case varInteger:
    case varBoolean:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord: {
        // An unsigned 32-bit number beyond the integer range keeps its value as a float.
        const std::int64_t number = Value.AsInteger();
        // Values above the int range, such as 3000000000, are stored as a float; booleans and
        // small types go in as integers.
        if (number > std::numeric_limits<int>::max())
            SetAsFloat(static_cast<double>(number));
        else
            SetAsInteger(static_cast<int>(number));
        break;
    }
    case varSingle:
    case varDouble:
    case varCurrency: SetAsFloat(Value.AsFloat()); break;
    // Dates go through SetAsDateTime, so an unformatted cell also gets a date format.
    case varDate: SetAsDateTime(Value.AsFloat()); break;
    case varOleStr:
    case varString: SetAsWideString(Value.AsString()); break;
    default: throw EGdError(u"can not accept value type: " + Utf8ToWide(VarTypeName(Value.Type())));
    }
}

int TGdCell::Compare(const TGdCell& Other) const
{
    return CompareSortKeys(SortKeyOf(this, true), SortKeyOf(&Other, true));
}

void TGdCell::AssignValue(const TGdCell& Source)
{
    switch (Source.GetValueType()) {
    case zvtNumber: SetAsFloat(Source.GetAsFloat()); break;
    case zvtInteger: SetAsInteger(Source.GetAsInteger()); break;
    case zvtString: SetAsWideString(Source.GetAsWideString()); break;
    case zvtFormula:
        // The formula is copied with the source cell's position passed along.
        CopyFormula(*Source.GetFormulaObject(), Source.GetCol(), !GetGrid().IsUpdating(), Source.GetRow());
        break;
    default: ClearValueAndNotify(); break;
    }
}

void TGdCell::AssignFormat(const TGdCell& Source)
{
    // What the source shows, its lines' formats included; a font its line gives here too stays
    // the line's.
    TGdGridStyle shown;
    shown.SetRecord(TGdLineFormats(Source.GetGrid()).ShownRecordAt(Source.GetCol(), Source.GetRow()));
    const TGdFont font = Source.GetFont();
    const bool lineFont = Source.GetParentFont() && font == TGdLineFormats(GetGrid()).LineFontAt(FCol, GetRow());
    SetFormat(shown, lineFont ? nullptr : &font);
}

void TGdCell::CopyFrom(const TGdCell& Source, TGdGridPasteMode PasteMode, bool ViaCommand)
{
    // Through a command, a cell that cannot be edited is left as it is, and with a sink the sink
    // does the copy.
    if (ViaCommand) {
        if (!CanEdit()) return;
        if (IGdGridCommandSink* sink = GetGrid().GetCommandSink()) {
            sink->CopyCell(*this, Source, PasteMode);
            return;
        }
    }
    // The result mode copies the source's computed result; other modes copy its value or format,
    // as the mode allows.
    if (PasteMode == pmPasteResult)
        AssignResult(Source);
    else if (PasteCarriesValue(PasteMode))
        AssignValue(Source);
    if (PasteCarriesFormat(PasteMode)) AssignFormat(Source);
}

void TGdCell::Assign(const TGdCell& Source) { CopyFrom(Source, pmPasteNormal, false); }

namespace {

// Plain cells have no item list, so every item method throws this error.
[[noreturn]] void RaiseNoItems() { throw EGdError(u"此单元格类型不支持该方法"); }

} // namespace

int TGdCell::GetItemCount() const { RaiseNoItems(); }
WideString TGdCell::GetItem(int) const { RaiseNoItems(); }
void TGdCell::SetItem(int, WideStringView) { RaiseNoItems(); }
void TGdCell::InsertItem(int, WideStringView) { RaiseNoItems(); }
int TGdCell::AddItem(WideStringView) { RaiseNoItems(); }
void TGdCell::ClearItems() { RaiseNoItems(); }
