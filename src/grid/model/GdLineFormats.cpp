/*
 * Formats whole rows and columns by writing into the line objects' own style and font, and reads
 * back what a position shows by falling from its cell to its column, its row and the defaults.
 * FormatRect is the entry point: whole-line rectangles go through FormatLines, which first gives
 * cells to the positions where the line change would be hidden and then changes the lines; any
 * other rectangle creates and changes a cell at every position. FormatScope, Capture and
 * TState::Restore work together for undo: the scope names the line bands, Capture copies their
 * lines' formats, and Restore clears the bands before writing the copies back.
 */
#include "grid/model/GdLineFormats.h"

#include "grid/GXGrid.h"

#include <algorithm>
#include <map>

namespace {

const TGdGridStyle* StyleOf(const TGdGridLineData* Line) { return Line ? Line->FindStyle() : nullptr; }

// The group's bit is its enum value shifted into the attribute mask; a null style assigns nothing.
bool Assigns(const TGdGridStyle* Style, TGdStyleGroup Group)
{
    return Style && (Style->GetAttrMask() & (1u << static_cast<unsigned>(Group))) != 0;
}

// The attribute groups a style change assigns; 0 for a change that removes attributes (no fill).
std::uint8_t TouchedGroups(const TGdFormatChange& Change)
{
    // The change is run once on a scratch style, and the mask it leaves is taken as the set of
    // groups it assigns; a change without a style part touches nothing, so 0.
    if (!Change.Style) return 0;
    TGdGridStyle probe;
    Change.Style(probe);
    return probe.GetAttrMask();
}

// Whether a style holds attributes a change with these touched groups replaces.
bool HoldsTouched(const TGdGridStyle* Style, std::uint8_t Touched)
{
    // A missing or default style holds nothing. With Touched 0 (a change that assigns no group),
    // any non-default style counts as holding what it replaces.
    if (!Style || Style->IsDefault()) return false;
    return Touched == 0 || (Style->GetAttrMask() & Touched) != 0;
}

std::vector<TGdCell*> StoredCells(const TGdCustomGrid& Grid, const TRect& Rect)
{
    // The cells are gathered first and changed afterwards, so the changes, and the cells
    // FormatLines creates later, happen outside the store's ForEachIn walk, and cells created
    // later are not in the list.
    std::vector<TGdCell*> cells;
    Grid.GetCellStore().ForEachIn(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, [&cells](TGdCell& cell) { cells.push_back(&cell); });
    return cells;
}

void ClearLine(TGdGridLineData& Line)
{
    // Only a non-default style is reset and only an existing line font is dropped, so a line
    // holding nothing is left as it is.
    if (Line.FindStyle() && !Line.FindStyle()->IsDefault()) Line.GetStyle().ResetToDefault();
    if (Line.FindLineFont()) Line.SetLineFont(nullptr);
}

// Visits the column or row objects that exist from First to Last.
void ForEachLineIn(TGdCustomGrid& Grid, bool Columns, int First, int Last, void (*Visit)(TGdGridLineData&))
{
    // Last is clamped to the last column object, or for rows to the cell store's last index, and
    // First to 0; indexes without an object are skipped, so no line object is created.
    const int last = std::min(Last, Columns ? Grid.GetColumnList().LastIndex() : Grid.GetCellStore().LastIndex());
    for (int index = std::max(First, 0); index <= last; ++index) {
        if (Columns && Grid.FindColumn(index)) Visit(Grid.Columns(index));
        if (!Columns && Grid.FindRowData(index)) Visit(Grid.Rows(index));
    }
}

// The line's own format changes; the font starts from the line's, else the grid's.
void ChangeLine(TGdCustomGrid& Grid, TGdGridLineData& Line, const TGdFormatChange& Change)
{
    // The style change works on the line's style in place; the font is copied, changed and set
    // back, so a line without a font of its own gains a changed copy of the grid font.
    if (Change.Style) Change.Style(Line.GetStyle());
    if (Change.Font) {
        TGdFont font = Line.FindLineFont() ? *Line.FindLineFont() : Grid.GetFont();
        Change.Font(font);
        Line.SetLineFont(&font);
    }
}

void ChangeFont(TGdCell& Cell, const std::function<void(TGdFont&)>& Change)
{
    TGdFont font = Cell.GetFont();
    Change(font);
    Cell.SetFont(font);
}

// A position that carries the change itself: a cell keeping what the position showed, changed.
void ChangePosition(TGdCustomGrid& Grid, TGdCell& Cell, const TGdFormatChange& Change, std::uint8_t Touched, bool Style, bool Font)
{
    // When the cell's own style holds none of the touched groups, it is first replaced by a style
    // built from ShownRecordAt, so what the position showed from its column or row becomes the
    // cell's own before the change lands on top; a cell already holding them only takes the
    // change.
    if (Style && Change.Style) {
        if (!HoldsTouched(&Cell.GetStyle(), Touched)) {
            TGdGridStyle shown;
            shown.SetRecord(TGdLineFormats(Grid).ShownRecordAt(Cell.GetCol(), Cell.GetRow()));
            Cell.SetStyle(shown);
        }
        Cell.ChangeStyle(Change.Style);
    }
    if (Font && Change.Font) ChangeFont(Cell, Change.Font);
}

// Whole columns or whole rows take the change. Positions where it would not show as a whole get
// cells of their own first: cells with own attributes of the kind changed, and the positions
// where a formatted line across (a row for columns, a column for rows) holds them, since a
// column's format hides a row's and the later format should win.
void FormatLines(TGdCustomGrid& Grid, const TRect& Rect, const TGdFormatChange& Change, bool Columns)
{
    const std::uint8_t touched = TouchedGroups(Change);
    struct TCross {
        bool Style;
        bool Font;
    };
    // Maps each line across the formatted ones that lies in Rect and holds what the change
    // replaces to the parts (style, font) it holds. Example: giving rows 3..4 a background while
    // column 2 holds its own background records {2: style}.
    std::map<int, TCross> crosses;
    const auto consider = [&](int index, const TGdGridLineData* line) {
        const TCross cross{Change.Style && HoldsTouched(StyleOf(line), touched), Change.Font && line && line->FindLineFont()};
        if (cross.Style || cross.Font) crosses.emplace(index, cross);
    };
    // Only crossing lines that exist, up to the last column object or last cell-store row, are
    // looked at; lines without an object hold nothing.
    if (Columns)
        for (int row = Rect.Top; row <= std::min(Rect.Bottom, Grid.GetCellStore().LastIndex()); ++row) consider(row, Grid.FindRowData(row));
    else
        for (int col = Rect.Left; col <= std::min(Rect.Right, Grid.GetColumnList().LastIndex()); ++col) consider(col, Grid.FindColumn(col));

    // An existing cell takes the style change where its own style or its crossing line holds
    // touched groups, and the font change where GetParentFont is false or its crossing line has a
    // font; other cells are left alone and show the new line format through the fallback order.
    for (TGdCell* cell : StoredCells(Grid, Rect)) {
        const auto cross = crosses.find(Columns ? cell->GetRow() : cell->GetCol());
        const bool crossed = cross != crosses.end();
        ChangePosition(Grid, *cell, Change, touched, HoldsTouched(&cell->GetStyle(), touched) || (crossed && cross->second.Style),
                       !cell->GetParentFont() || (crossed && cross->second.Font));
    }
    const int first = Columns ? Rect.Left : Rect.Top;
    const int last = Columns ? Rect.Right : Rect.Bottom;
    // Positions on a crossing line without a cell get one holding what they showed, then the
    // change: in the example, (2,3) and (2,4) get cells with column 2's attributes and the new
    // background, so column 2 no longer hides the rows' new format.
    for (const auto& [index, cross] : crosses)
        for (int line = first; line <= last; ++line) {
            const int col = Columns ? line : index;
            const int row = Columns ? index : line;
            if (!Grid.FindCell(col, row)) ChangePosition(Grid, Grid.Cells(col, row), Change, touched, cross.Style, cross.Font);
        }
    // The lines change last because ChangePosition reads ShownRecordAt, which must still see the
    // old line formats for the new cells to keep what the position showed. Unlike ForEachLineIn,
    // every index from first to last is reached through Columns or Rows, not only existing
    // objects.
    for (int line = first; line <= last; ++line) {
        if (Columns)
            ChangeLine(Grid, Grid.Columns(line), Change);
        else
            ChangeLine(Grid, Grid.Rows(line), Change);
    }
}

} // namespace

void ApplyFormatChange(TGdCell& Cell, const TGdFormatChange& Change)
{
    // Either part may be empty and is then skipped; the cell's own style and font change in place.
    if (Change.Style) Cell.ChangeStyle(Change.Style);
    if (Change.Font) ChangeFont(Cell, Change.Font);
}

const TGdGridStyle& TGdLineFormats::StyleAt(int Col, int Row, TGdStyleGroup Group) const
{
    // A cell at the position decides through its own EffectiveStyle; otherwise the column's style,
    // the row's style and the defaults are combined, with a flag for header rows.
    if (const TGdCell* cell = FGrid.FindCell(Col, Row)) return cell->EffectiveStyle(Group);
    const TGdGridStyle* columnStyle = StyleOf(FGrid.FindColumn(Col));
    return ::EffectiveStyle(Group, DefaultStyle(), Row < FGrid.GetFixedRowCount(), columnStyle ? *columnStyle : DefaultStyle(),
                            StyleOf(FGrid.FindRowData(Row)), DefaultStyle());
}

TGdStyleRecord TGdLineFormats::ShownRecordAt(int Col, int Row) const
{
    // Each group's fields come from the style deciding that group, and the group's bit is set in
    // the result only when that style really assigns it, so a group left to the defaults brings
    // default values with its bit clear.
    const auto group = [&](TGdStyleGroup Group, TGdStyleRecord& into) -> const TGdStyleRecord& {
        const TGdGridStyle& style = StyleAt(Col, Row, Group);
        into.AttrMask = static_cast<std::uint8_t>(into.AttrMask | (style.GetAttrMask() & (1u << static_cast<unsigned>(Group))));
        return style.Data();
    };
    const TGdCell* cell = FGrid.FindCell(Col, Row);
    // Fields outside these groups come from the cell's own record, or from the defaults when there
    // is no cell; the mask starts empty and is rebuilt group by group.
    TGdStyleRecord shown = (cell ? cell->GetStyle() : DefaultStyle()).Data();
    shown.AttrMask = 0;
    shown.FormatIndex = group(TGdStyleGroup::sgNumberFormat, shown).FormatIndex;
    const TGdStyleRecord& alignment = group(TGdStyleGroup::sgAlignment, shown);
    shown.HorzAlign = alignment.HorzAlign;
    shown.VertAlign = alignment.VertAlign;
    shown.Indent = alignment.Indent;
    shown.Options.Set(TGdCellOption::gcoWrapText, alignment.Options.Contains(TGdCellOption::gcoWrapText));
    const TGdStyleRecord& borders = group(TGdStyleGroup::sgBorders, shown);
    shown.BorderStyle = borders.BorderStyle;
    shown.BorderColor = borders.BorderColor;
    shown.BgColor = group(TGdStyleGroup::sgBackground, shown).BgColor;
    shown.Options.Set(TGdCellOption::gcoLocked, group(TGdStyleGroup::sgProtection, shown).Options.Contains(TGdCellOption::gcoLocked));
    const TGdStyleRecord& options = group(TGdStyleGroup::sgOptions, shown);
    for (const TGdCellOption option : {TGdCellOption::gcoHidden, TGdCellOption::gcoShrinkToFit, TGdCellOption::gcoNotPrint})
        shown.Options.Set(option, options.Options.Contains(option));
    return shown;
}

const TGdFont& TGdLineFormats::FontAt(int Col, int Row) const
{
    const TGdCell* cell = FGrid.FindCell(Col, Row);
    return cell ? cell->GetFont() : LineFontAt(Col, Row);
}

const TGdFont& TGdLineFormats::LineFontAt(int Col, int Row) const
{
    // Header rows and columns always show the grid font; at data positions a column's line font
    // wins over the row's.
    if (Row < FGrid.GetFixedRowCount() || Col < FGrid.GetFixedColCount()) return FGrid.GetFont();
    if (const TGdGridColumn* column = FGrid.FindColumn(Col); column && column->FindLineFont()) return *column->FindLineFont();
    if (const TGdGridRow* row = FGrid.FindRowData(Row); row && row->FindLineFont()) return *row->FindLineFont();
    return FGrid.GetFont();
}

bool TGdLineFormats::IsFullColumns(const TRect& Rect) const
{
    // The right edge is not checked, and Top may sit on the first data row or above it in the
    // headers. Example: with 1 fixed row and 100 rows, Top 1 and Bottom 99 count as whole columns,
    // Top 2 does not.
    return Rect.Left >= FGrid.GetFixedColCount() && Rect.Top <= FGrid.GetFixedRowCount() && Rect.Bottom >= FGrid.GetRowCount() - 1;
}

bool TGdLineFormats::IsFullRows(const TRect& Rect) const
{
    return Rect.Top >= FGrid.GetFixedRowCount() && Rect.Left <= FGrid.GetFixedColCount() && Rect.Right >= FGrid.GetColCount() - 1;
}

std::vector<const TGdGridStyle*> TGdLineFormats::EmptyPositionStyles(const std::vector<TRect>& Rects, TGdStyleGroup Group) const
{
    // Styles of equal content share their record: one of each is enough.
    std::map<const TGdStyleRecord*, const TGdGridStyle*> found;
    const auto add = [&found](const TGdGridStyle* style) { found.emplace(&style->Data(), style); };
    for (const TRect& rect : Rects) {
        // Inverted rectangles add nothing.
        if (rect.Right < rect.Left || rect.Bottom < rect.Top) continue;
        // Positions fall in three kinds: in a column deciding Group, else in a row deciding it,
        // else neither; each kind that has a position without a cell adds its style.
        std::map<int, long long> columns; // deciding columns and their cells in the rectangle
        std::map<int, long long> rows;
        const int lastCol = std::min(rect.Right, FGrid.GetColumnList().LastIndex());
        for (int col = rect.Left; col <= lastCol; ++col)
            if (Assigns(StyleOf(FGrid.FindColumn(col)), Group)) columns[col] = 0;
        const int lastRow = std::min(rect.Bottom, FGrid.GetCellStore().LastIndex());
        for (int row = rect.Top; row <= lastRow; ++row)
            if (Assigns(StyleOf(FGrid.FindRowData(row)), Group)) rows[row] = 0;
        long long plain = 0;
        // A cell counts for its deciding column first, since a column's style hides a row's; only
        // cells in neither a deciding column nor a deciding row count as plain.
        FGrid.GetCellStore().ForEachIn(rect.Left, rect.Top, rect.Right, rect.Bottom, [&](const TGdCell& cell) {
            if (const auto column = columns.find(cell.GetCol()); column != columns.end())
                ++column->second;
            else if (const auto row = rows.find(cell.GetRow()); row != rows.end())
                ++row->second;
            else
                ++plain;
        });
        // Counts are in long long so the area cannot overflow int. Example: 3 wide, 4 tall, one
        // deciding column and one deciding row: height 4, plainWidth 2, so the row needs 2 cells
        // and the plain positions number 2 × 3 = 6; fewer cells than that add the style.
        const long long height = static_cast<long long>(rect.Bottom) - rect.Top + 1;
        const long long plainWidth = static_cast<long long>(rect.Right) - rect.Left + 1 - static_cast<long long>(columns.size());
        for (const auto& [col, cells] : columns)
            if (cells < height) add(FGrid.FindColumn(col)->FindStyle());
        for (const auto& [row, cells] : rows)
            if (cells < plainWidth) add(FGrid.FindRowData(row)->FindStyle());
        if (plain < plainWidth * (height - static_cast<long long>(rows.size()))) add(&DefaultStyle());
    }
    std::vector<const TGdGridStyle*> styles;
    for (const auto& entry : found) styles.push_back(entry.second);
    return styles;
}

TGdEditScope TGdLineFormats::FormatScope(const std::vector<TRect>& Rects) const
{
    TGdEditScope scope;
    // Every rectangle goes into CellRects; one that is both whole columns and whole rows becomes a
    // column band only, in the same order as FormatRect tests them.
    scope.CellRects = Rects;
    for (const TRect& rect : Rects) {
        if (IsFullColumns(rect))
            scope.FormatColBands.emplace_back(rect.Left, rect.Right);
        else if (IsFullRows(rect))
            scope.FormatRowBands.emplace_back(rect.Top, rect.Bottom);
    }
    return scope;
}

TGdLineFormats::TState TGdLineFormats::Capture(const TGdEditScope& Scope) const
{
    TState state;
    state.FColBands = Scope.FormatColBands;
    state.FRowBands = Scope.FormatRowBands;
    // Only existing lines with a non-default style or a line font are kept; the style is held as a
    // shared copy and the font by value, so later edits to the line do not reach them.
    const auto keep = [](std::vector<TState::TLine>& lines, int index, const TGdGridLineData* line) {
        if (!line) return;
        const TGdGridStyle* style = line->FindStyle();
        const bool ownStyle = style && !style->IsDefault();
        if (!ownStyle && !line->FindLineFont()) return;
        lines.push_back({index, ownStyle ? std::make_shared<const TGdGridStyle>(*style) : nullptr,
                         line->FindLineFont() ? std::optional<TGdFont>(*line->FindLineFont()) : std::nullopt});
    };
    for (const auto& [first, last] : Scope.FormatColBands)
        for (int col = first; col <= std::min(last, FGrid.GetColumnList().LastIndex()); ++col) keep(state.FCols, col, FGrid.FindColumn(col));
    for (const auto& [first, last] : Scope.FormatRowBands)
        for (int row = first; row <= std::min(last, FGrid.GetCellStore().LastIndex()); ++row) keep(state.FRows, row, FGrid.FindRowData(row));
    return state;
}

void TGdLineFormats::TState::Restore(TGdCustomGrid& Grid) const
{
    const auto write = [](TGdGridLineData& line, const TLine& kept) {
        if (kept.Style) line.GetStyle().Assign(*kept.Style);
        if (kept.Font) line.SetLineFont(&*kept.Font);
    };
    // Every existing line in the bands is cleared before the copies are written, so a line that
    // had no format at Capture ends with none, even if it gained one since.
    for (const auto& [first, last] : FColBands) ForEachLineIn(Grid, true, first, last, ClearLine);
    for (const auto& [first, last] : FRowBands) ForEachLineIn(Grid, false, first, last, ClearLine);
    // Copies are written back by index, whatever line object sits at that index now.
    for (const TLine& line : FCols) write(Grid.Columns(line.Index), line);
    for (const TLine& line : FRows) write(Grid.Rows(line.Index), line);
}

void FormatRect(TGdCustomGrid& Grid, const TRect& Rect, const TGdFormatChange& Change)
{
    const TGdLineFormats lines(Grid);
    // Whole columns are tested first, so a rectangle that is both is formatted as columns; any
    // other rectangle costs one cell per position, each made through Cells when missing.
    if (lines.IsFullColumns(Rect) || lines.IsFullRows(Rect)) {
        FormatLines(Grid, Rect, Change, lines.IsFullColumns(Rect));
    } else {
        for (int row = Rect.Top; row <= Rect.Bottom; ++row)
            for (int col = Rect.Left; col <= Rect.Right; ++col) ApplyFormatChange(Grid.Cells(col, row), Change);
    }
}

void ClearLineFormats(TGdCustomGrid& Grid, const TRect& Rect)
{
    const TGdLineFormats lines(Grid);
    // Only existing line objects lose their formats; the cells in the rectangle keep theirs.
    if (lines.IsFullColumns(Rect))
        ForEachLineIn(Grid, true, Rect.Left, Rect.Right, ClearLine);
    else if (lines.IsFullRows(Rect))
        ForEachLineIn(Grid, false, Rect.Top, Rect.Bottom, ClearLine);
}
