/*
 * Keeps a grid's merges, each cell holding a raw pointer to the TUnion it belongs to while FItems
 * owns the objects. AddUnion and SetRect first absorb every merge the rectangle meets, then
 * release cells left outside, then let Populate assign cells, main cell, style and values, and
 * finally ApplyBorders sets the outer lines. Removal always releases a merge's cells before
 * erasing it, so no cell points at a freed merge. Shift keeps merges in step with inserted or
 * deleted lines, and queries taking inclusive rectangles widen them by one to test against the
 * exclusive ones.
 */
#include "grid/model/GdUnion.h"

#include "grid/GXGrid.h"
#include "core/GdLineShift.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Slot numbers as GetBorderStyle and SetBorder take them; the left-top-right-bottom order lets
// FacingSlot find the opposite side.
constexpr int LeftSlot = 0;
constexpr int TopSlot = 1;
constexpr int RightSlot = 2;
constexpr int BottomSlot = 3;

// Left 0 faces Right 2, Bottom 3 faces Top 1.
int FacingSlot(int Slot) { return (Slot + 2) % 4; }

// A drawn border line: its line style (never 0) and colour.
struct TBorderLine {
    std::uint8_t LineStyle;
    TColor Color;
    friend bool operator==(const TBorderLine&, const TBorderLine&) = default;
};

std::optional<TBorderLine> ShownBorder(const TGdCell& Cell, int Slot)
{
    // Reads the effective border style, so a line the cell shows without owning it still counts.
    const TGdGridStyle& style = Cell.EffectiveStyle(TGdStyleGroup::sgBorders);
    const std::uint8_t line = style.GetBorderStyle(Slot);
    if (line == 0) return std::nullopt;
    return TBorderLine{line, style.GetBorderColor(Slot)};
}

// The inclusive form of an exclusive rectangle, as the cell store walks it.
void ForEachCellIn(const TGdCustomGrid& Grid, const TRect& Rect, const std::function<void(TGdCell&)>& Visit)
{
    // An empty rectangle would turn into an inverted inclusive one.
    if (Rect.IsEmpty()) return;
    Grid.GetCellStore().ForEachIn(Rect.Left, Rect.Top, Rect.Right - 1, Rect.Bottom - 1, Visit);
}

} // namespace

void TUnion::SetRect(const TRect& Rect)
{
    // A copy, since Absorb grows it and Rect may be this merge's own FRect, overwritten below.
    TRect rect = Rect;
    FOwner.Absorb(*this, rect);
    const TRect old = FRect;
    FRect = rect;
    ForEachCellIn(FOwner.FGrid, old, [this, &rect](TGdCell& cell) {
        // Only cells of this merge outside the new rectangle are released; those inside are kept
        // for Populate.
        if (cell.GetUnion() == this && !rect.Contains({cell.GetCol(), cell.GetRow()})) cell.SetUnion(nullptr);
    });
    // The current main cell is the requesting cell, so its value survives even when it is not the
    // top-left.
    FOwner.Populate(*this, FMainCell);
    // Borders come last because Populate overwrites the covered cells' styles.
    FOwner.ApplyBorders(*this);
}

TUnions::~TUnions() = default;

TUnion& TUnions::AddUnion(const TRect& Rect, TGdCell* MainCell)
{
    TGdCell* main = MainCell ? MainCell : &FGrid.Cells(Rect.Left, Rect.Top);
    // Starts with an empty rectangle so SetRect releases nothing, and it is already listed so
    // Absorb skips it by identity.
    FItems.push_back(std::make_unique<TUnion>(*this, main, TRect{}));
    TUnion& merge = *FItems.back();
    // Absorbed merges may make the result larger than Rect.
    merge.SetRect(Rect);
    return merge;
}

void TUnions::Release(const TUnion& Union, const TRect& Rect)
{
    // Cells pointing at another merge are left as they are.
    ForEachCellIn(FGrid, Rect, [&Union](TGdCell& cell) {
        if (cell.GetUnion() == &Union) cell.SetUnion(nullptr);
    });
}

// Erasing frees the TUnion, so its cells must be released first.
void TUnions::Remove(std::size_t Index) { FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(Index)); }

void TUnions::RemoveUnionsIn(const TRect& Rect)
{
    const TRect area = Rect; // may be a merge's own rectangle, freed on the way
    // Walking backwards keeps the indexes still to visit valid after an erase.
    for (std::size_t i = FItems.size(); i-- > 0;) {
        if (!RectsMeet(FItems[i]->FRect, area)) continue;
        Release(*FItems[i], FItems[i]->FRect);
        Remove(i);
    }
}

void TUnions::Clear()
{
    for (const auto& merge : FItems) Release(*merge, merge->FRect);
    FItems.clear();
}

// Unites into Rect every other merge it meets, repeatedly, since each union may reach further ones.
void TUnions::Absorb(TUnion& Union, TRect& Rect)
{
    // Items after i were checked against the smaller rectangle; e.g. uniting with item 0 may now
    // reach item 2, so the pass repeats until nothing is absorbed.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = FItems.size(); i-- > 0;) {
            TUnion& other = *FItems[i];
            if (&other == &Union || !RectsMeet(other.FRect, Rect)) continue;
            Rect = UnionRect(Rect, other.FRect);
            Release(other, other.FRect);
            // Erasing shifts only later items; Union is held by reference, so it stays valid
            // wherever it sits.
            Remove(i);
            changed = true;
        }
    }
}

// Every covered position gets a cell of the merge. The top-left cell becomes the main cell; the
// others take its style and lose their values, except the cell that asked for the merge: when an
// absorbed merge reached above or left of it, its value is kept (hidden under the merge) rather
// than lost.
void TUnions::Populate(TUnion& Union, TGdCell* RequestingCell)
{
    const TRect& rect = Union.FRect;
    TGdCell& topLeft = FGrid.Cells(rect.Left, rect.Top);
    // The main cell is always reset to the top-left, whatever the caller passed.
    Union.FMainCell = &topLeft;
    const TGdGridStyle style(topLeft.GetStyle());
    for (int row = rect.Top; row < rect.Bottom; ++row)
        for (int col = rect.Left; col < rect.Right; ++col) {
            TGdCell& cell = FGrid.Cells(col, row);
            cell.SetUnion(&Union);
            if (&cell == &topLeft) continue;
            if (&cell != RequestingCell && !cell.IsEmpty()) cell.ClearValueAndNotify();
            cell.SetStyle(style);
        }
}

// Each edge of the merge gets the border its cells agree on (reading the neighbour outside where a
// cell shows none); inner sides and edges without agreement lose their lines, and so do the facing
// sides of the neighbours along such edges.
void TUnions::ApplyBorders(const TUnion& Union)
{
    const TRect& rect = Union.FRect;
    const int fixedCols = FGrid.GetFixedColCount();
    const int fixedRows = FGrid.GetFixedRowCount();
    const int colCount = FGrid.GetColCount();
    // Fixed lines and the grid's end bound which neighbours may lend or lose a line.
    const int rowCount = FGrid.GetRowCount();

    // The neighbour just outside the edge at a position along it, when it may lend its border.
    auto outsideNeighbour = [&](int Slot, int Along) -> const TGdCell* {
        switch (Slot) {
        // Column Left - 1 must lie outside the fixed columns; the top edge checks fixed rows
        // likewise.
        case LeftSlot: return rect.Left - 1 >= fixedCols ? FGrid.FindCell(rect.Left - 1, Along) : nullptr;
        case TopSlot: return rect.Top - 1 >= fixedRows ? FGrid.FindCell(Along, rect.Top - 1) : nullptr;
        case RightSlot: return rect.Right < colCount ? FGrid.FindCell(rect.Right, Along) : nullptr;
        default: return rect.Bottom < rowCount ? FGrid.FindCell(Along, rect.Bottom) : nullptr;
        }
    };
    auto edgeCell = [&](int Slot, int Along) -> const TGdCell& {
        switch (Slot) {
        case LeftSlot: return FGrid.Cells(rect.Left, Along);
        case TopSlot: return FGrid.Cells(Along, rect.Top);
        case RightSlot: return FGrid.Cells(rect.Right - 1, Along);
        default: return FGrid.Cells(Along, rect.Bottom - 1);
        }
    };
    auto derive = [&](int Slot) -> std::optional<TBorderLine> {
        const bool vertical = Slot == LeftSlot || Slot == RightSlot;
        const int first = vertical ? rect.Top : rect.Left;
        const int last = vertical ? rect.Bottom : rect.Right;
        std::optional<TBorderLine> candidate;
        for (int along = first; along < last; ++along) {
            std::optional<TBorderLine> shown = ShownBorder(edgeCell(Slot, along), Slot);
            if (!shown)
                if (const TGdCell* neighbour = outsideNeighbour(Slot, along)) shown = ShownBorder(*neighbour, FacingSlot(Slot));
            if (!candidate) {
                if (shown) candidate = shown;
                continue;
            }
            // Positions without a line before the first one found are skipped, but after it any
            // other value, a gap included, drops the edge; e.g. none, thin, thin gives thin, while
            // thin, none, thin gives nothing.
            if (shown != candidate) return std::nullopt;
        }
        return candidate;
    };

    std::array<std::optional<TBorderLine>, 4> derived;
    // All four edges are derived before any style changes, since the loop below clears the lines
    // they read.
    for (int slot = LeftSlot; slot <= BottomSlot; ++slot) derived[static_cast<std::size_t>(slot)] = derive(slot);

    auto clearSide = [](TGdCell& Cell, int Slot) {
        // Only a cell that has its own line is changed.
        if (Cell.GetStyle().GetBorderStyle(Slot) != 0) Cell.ChangeStyle([Slot](TGdGridStyle& style) { style.SetBorder(Slot, 0, clNone); });
    };
    for (int row = rect.Top; row < rect.Bottom; ++row)
        for (int col = rect.Left; col < rect.Right; ++col) {
            TGdCell& cell = FGrid.Cells(col, row);
            const std::array<bool, 4> onEdge{col == rect.Left, row == rect.Top, col == rect.Right - 1, row == rect.Bottom - 1};
            cell.ChangeStyle([&](TGdGridStyle& style) {
                // Each cell keeps only derived lines on outer sides; inner sides and undecided
                // edges lose their lines.
                for (int slot = LeftSlot; slot <= BottomSlot; ++slot) {
                    const auto& line = derived[static_cast<std::size_t>(slot)];
                    if (onEdge[static_cast<std::size_t>(slot)] && line)
                        style.SetBorder(slot, line->LineStyle, line->Color);
                    else if (style.GetBorderStyle(slot) != 0)
                        style.SetBorder(slot, 0, clNone);
                }
            });
            // Facing sides of the neighbours along edges that got no common border.
            const std::array<std::pair<int, int>, 4> neighbours{std::pair{col - 1, row}, {col, row - 1}, {col + 1, row}, {col, row + 1}};
            // Same bounds as outsideNeighbour, so fixed cells and cells past the grid's end are
            // never changed.
            const std::array<bool, 4> neighbourAllowed{col > fixedCols, row > fixedRows, col < colCount - 1, row < rowCount - 1};
            for (int slot = LeftSlot; slot <= BottomSlot; ++slot) {
                const auto s = static_cast<std::size_t>(slot);
                // Only along an outer edge that got no common line.
                if (!onEdge[s] || derived[s] || !neighbourAllowed[s]) continue;
                if (TGdCell* neighbour = FGrid.FindCell(neighbours[s].first, neighbours[s].second)) clearSide(*neighbour, FacingSlot(slot));
            }
        }
}

void TUnions::Shift(TGdGridAxis Axis, int Index, int Delta)
{
    if (Delta == 0) return;
    const bool columns = Axis == TGdGridAxis::gaColumns;
    // Backwards, so Remove leaves unvisited indexes valid.
    for (std::size_t i = FItems.size(); i-- > 0;) {
        TUnion& merge = *FItems[i];
        TRect rect = merge.FRect;
        const TGdLineSpan span = columns ? TGdLineSpan{rect.Left, rect.Right} : TGdLineSpan{rect.Top, rect.Bottom};
        const TGdLineSpan shifted = ShiftLineSpan(span, Index, Delta);
        // An unchanged span needs no update.
        if (shifted == span) continue;
        if (columns) {
            rect.Left = shifted.Start;
            rect.Right = shifted.End;
        } else {
            rect.Top = shifted.Start;
            rect.Bottom = shifted.End;
        }
        // An empty or single-cell result is no merge: its cells are released and it is dropped.
        if (rect.IsEmpty() || (rect.Width() == 1 && rect.Height() == 1)) {
            Release(merge, rect);
            Remove(i);
            continue;
        }
        merge.FRect = rect;
        // An unchanged start with an insert means lines went inside; e.g. rows 2 to 5 with 2 rows
        // inserted at 3 become 2 to 7, and rows 3 and 4 join the merge.
        if (Delta > 0 && shifted.Start == span.Start) {
            // Widened: the inserted lines inside the merge get cells that belong to it.
            const TRect band = columns ? TRect{Index, rect.Top, Index + Delta, rect.Bottom} : TRect{rect.Left, Index, rect.Right, Index + Delta};
            for (int row = band.Top; row < band.Bottom; ++row)
                for (int col = band.Left; col < band.Right; ++col) FGrid.Cells(col, row).SetUnion(&merge);
        }
        // The old main cell may have been deleted: the merge's content is that of its corner now.
        TGdCell& main = FGrid.Cells(rect.Left, rect.Top);
        main.SetUnion(&merge);
        merge.FMainCell = &main;
    }
}

bool TUnions::IntersectsAny(const TRect& Rect) const
{
    // E.g. the inclusive cell {2, 2, 2, 2} becomes {2, 2, 3, 3}.
    const TRect exclusive{Rect.Left, Rect.Top, Rect.Right + 1, Rect.Bottom + 1};
    return std::any_of(FItems.begin(), FItems.end(), [&exclusive](const auto& merge) { return RectsMeet(merge->FRect, exclusive); });
}

void TUnions::ExpandToMerges(TRect& Rect) const
{
    // Repeats because growth may reach merges already passed in the list.
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& merge : FItems) {
            if (!RectsMeet(merge->FRect, Rect)) continue;
            const TRect grown = UnionRect(Rect, merge->FRect);
            // A merge already inside Rect changes nothing, so the loop can end.
            if (grown == Rect) continue;
            Rect = grown;
            changed = true;
        }
    }
}

bool TUnions::MainCellPosition(TPoint& Point) const
{
    // FindCell creates no cell; a position without a cell is in no merge.
    const TGdCell* cell = FGrid.FindCell(Point.X, Point.Y);
    const TUnion* merge = cell ? cell->GetUnion() : nullptr;
    if (!merge) return false;
    const TPoint corner{merge->FRect.Left, merge->FRect.Top};
    // Already at its merge's top-left: no move, so false.
    if (corner == Point) return false;
    Point = corner;
    return true;
}

TUnion* TUnions::FindByMainCell(const TGdCell& Cell) const
{
    TUnion* merge = Cell.GetUnion();
    // A covered cell that is not the main cell gives nil.
    return merge && merge->FMainCell == &Cell ? merge : nullptr;
}

TUnion* TUnions::FindByRect(const TRect& Rect) const
{
    // Exact match of the exclusive rectangle.
    const auto found = std::find_if(FItems.begin(), FItems.end(), [&Rect](const auto& merge) { return merge->FRect == Rect; });
    return found == FItems.end() ? nullptr : found->get();
}

std::vector<TUnion*> TUnions::UnionsInRect(const TRect& Rect, bool Contained) const
{
    const TRect exclusive{Rect.Left, Rect.Top, Rect.Right + 1, Rect.Bottom + 1};
    std::vector<TUnion*> found;
    for (const auto& merge : FItems) {
        const TRect& r = merge->FRect;
        // Containment tested on the widened, exclusive bounds.
        const bool inside = r.Left >= exclusive.Left && r.Top >= exclusive.Top && r.Right <= exclusive.Right && r.Bottom <= exclusive.Bottom;
        if (Contained ? inside : RectsMeet(r, exclusive)) found.push_back(merge.get());
    }
    return found;
}
