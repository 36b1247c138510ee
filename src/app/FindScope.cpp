/*
 * Turns a find scope into a list of pieces, each a sheet index with an inclusive cell rectangle,
 * built once by the constructor, and walks them through the sheets' cell stores so only stored
 * rows and cells are read. FindNext orders the walk by the active sheet's current cell and the
 * search order, wrapping round the pieces; RowCount and ForEachMatch cover every piece top to
 * bottom with progress. A cell that several selection ranges share is accepted only in the first
 * piece holding it, using the Overlapped flag set at construction. Pieces keep sheet indices, so
 * each scan fetches the sheet's store from the control again.
 */
#include "app/FindScope.h"

#include "app/FindTextMatch.h"
#include "platform/GdProgress.h"
#include "workbook/VelaSheetControl.h"

#include <algorithm>

namespace {

// The data cells of a sheet: past the fixed lines, up to the last row and column.
TRect DataRect(const TGdCustomGrid& Sheet)
{
    // With no data rows or columns past the fixed ones, Right falls below Left or Bottom below
    // Top, which IsEmpty reports and the constructor's add drops.
    return {Sheet.GetFixedColCount(), Sheet.GetFixedRowCount(), Sheet.GetColCount() - 1, Sheet.GetRowCount() - 1};
}

bool IsEmpty(const TRect& Rect) { return Rect.Right < Rect.Left || Rect.Bottom < Rect.Top; }

bool Holds(const TRect& Rect, int Col, int Row)
{
    return Col >= Rect.Left && Col <= Rect.Right && Row >= Rect.Top && Row <= Rect.Bottom;
}

TRect Intersect(const TRect& A, const TRect& B)
{
    // Disjoint rectangles give an inverted result, for example (0,0,2,2) with (5,0,7,2) gives Left
    // 5 and Right 2, which IsEmpty treats as holding no cells.
    return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
}

// Calls Visit (Row, Cells) for the stored rows from First to Last, stepping by Delta (1 or -1),
// until it returns false.
template <class TVisit>
void WalkRows(const TCells& Store, int First, int Last, int Delta, TVisit&& Visit)
{
    // Rows past the last stored one hold nothing.
    if (Delta > 0)
        Last = std::min(Last, Store.LastIndex());
    else
        First = std::min(First, Store.LastIndex());
    // The sign test serves both directions: forwards First 2, Last 5 visits 2 to 5; backwards
    // First 5, Last 2 visits 5, 4, 3, 2. Rows the store lacks give null from Get and are passed
    // over without calling Visit.
    for (int row = First; (row - Last) * Delta <= 0; row += Delta)
        if (const TGxGridRow* cells = Store.Get(row); cells && !Visit(row, *cells)) return;
}

} // namespace

TFindScopeWalk::TFindScopeWalk(const TVelaSheetControl& Control, TFindScope Scope, TFindOrder Order)
    : FControl(Control), FOrder(Order)
{
    // Without an active sheet no piece is added and FActiveSheet stays -1, so FindNext finds
    // nothing and CurrentPiece reports none.
    const TVelaGridSheet* active = Control.GetActiveSheet();
    if (!active) return;
    FActiveSheet = Control.IndexOfSheet(*active);
    const auto add = [this](int sheet, const TRect& rect) {
        if (IsEmpty(rect)) return;
        // Overlap is checked against every earlier piece of the same sheet, so a piece is flagged
        // even when only part of it is shared; only flagged pieces pay for HeldEarlier on their
        // cells.
        const bool overlapped = std::ranges::any_of(FPieces, [&](const TPiece& earlier) {
            return earlier.Sheet == sheet && !IsEmpty(Intersect(earlier.Rect, rect));
        });
        FPieces.push_back({sheet, rect, overlapped});
    };
    switch (Scope) {
    case TFindScope::fsPage: add(FActiveSheet, DataRect(*active)); break;
    case TFindScope::fsSelection: {
        const TGdGridSelection& selection = active->GetSelection();
        // Each selection range is clipped to the data cells, so a range lying wholly in the fixed
        // rows or columns becomes empty and is left out.
        for (int i = 0; i < selection.GetRangeCount(); ++i)
            add(FActiveSheet, Intersect(selection.GetRanges(i).GetInclusiveRect(), DataRect(*active)));
        break;
    }
    case TFindScope::fsAllSheets:
        // Pieces follow the control's sheet order, one per sheet.
        for (int i = 0; i < Control.SheetCount(); ++i) add(i, DataRect(Control.Sheets(i)));
        break;
    }
}

TPoint TFindScopeWalk::FirstOf(const TRect& Rect) const
{
    // Both orders start at the top-left corner forwards and at the bottom-right backwards; only
    // the way from line to line differs.
    return FOrder.Backwards ? TPoint{Rect.Right, Rect.Bottom} : TPoint{Rect.Left, Rect.Top};
}

TPoint TFindScopeWalk::LastOf(const TRect& Rect) const
{
    return FOrder.Backwards ? TPoint{Rect.Left, Rect.Top} : TPoint{Rect.Right, Rect.Bottom};
}

std::optional<TPoint> TFindScopeWalk::Step(const TRect& Rect, TPoint At) const
{
    const int delta = FOrder.Backwards ? -1 : 1;
    // Minor: along a line; major: from line to line.
    int& minor = FOrder.ByColumns ? At.Y : At.X;
    int& major = FOrder.ByColumns ? At.X : At.Y;
    const int minorFirst = FOrder.ByColumns ? (FOrder.Backwards ? Rect.Bottom : Rect.Top) : (FOrder.Backwards ? Rect.Right : Rect.Left);
    const int minorLast = FOrder.ByColumns ? (FOrder.Backwards ? Rect.Top : Rect.Bottom) : (FOrder.Backwards ? Rect.Left : Rect.Right);
    const int majorLast = FOrder.ByColumns ? (FOrder.Backwards ? Rect.Left : Rect.Right) : (FOrder.Backwards ? Rect.Top : Rect.Bottom);
    // Worked example, rows forwards in (1,1)-(3,2): at (2,1) X steps to 3; at (3,1) X is at its
    // last, so Y moves to 2 and X restarts at 1, giving (1,2); at (3,2) both are at their last and
    // nothing follows.
    if (minor != minorLast) {
        minor += delta;
        return At;
    }
    if (major == majorLast) return std::nullopt;
    major += delta;
    minor = minorFirst;
    return At;
}

bool TFindScopeWalk::HeldEarlier(std::size_t Piece, int Col, int Row) const
{
    // Only earlier pieces count, so the first piece in order owns a shared cell and FindNext and
    // ForEachMatch report it once.
    for (std::size_t i = 0; i < Piece; ++i)
        if (FPieces[i].Sheet == FPieces[Piece].Sheet && Holds(FPieces[i].Rect, Col, Row)) return true;
    return false;
}

bool TFindScopeWalk::Accepts(std::size_t Piece, int Col, int Row, const TGdCell& Cell, const TFindTextMatch& Match) const
{
    // The text match runs first, so the loop over earlier pieces runs only for matching cells of
    // overlapped pieces.
    return Match.MatchCell(Cell) && !(FPieces[Piece].Overlapped && HeldEarlier(Piece, Col, Row));
}

const TCells& TFindScopeWalk::StoreOf(std::size_t Piece) const { return FControl.Sheets(FPieces[Piece].Sheet).GetCellStore(); }

std::optional<TFindPlace> TFindScopeWalk::ScanPiece(std::size_t Piece, TPoint From, TPoint To, const TFindTextMatch& Match) const
{
    return FOrder.ByColumns ? ScanByColumns(Piece, From, To, Match) : ScanByRows(Piece, From, To, Match);
}

std::optional<TFindPlace> TFindScopeWalk::ScanByRows(std::size_t Piece, TPoint From, TPoint To, const TFindTextMatch& Match) const
{
    const TRect& rect = FPieces[Piece].Rect;
    const TCells& store = StoreOf(Piece);
    const bool backwards = FOrder.Backwards;
    const int delta = backwards ? -1 : 1;
    std::optional<TFindPlace> found;
    WalkRows(store, From.Y, To.Y, delta, [&](int row, const TGxGridRow& cells) {
        // The row's positions in the order, cut to the columns it stores.
        int first = row == From.Y ? From.X : (backwards ? rect.Right : rect.Left);
        int last = row == To.Y ? To.X : (backwards ? rect.Left : rect.Right);
        (backwards ? first : last) = std::min(backwards ? first : last, cells.LastIndex());
        for (int col = first; (col - last) * delta <= 0; col += delta)
            if (const TGdCell* cell = cells.Get(col); cell && Accepts(Piece, col, row, *cell, Match)) {
                found = TFindPlace{FPieces[Piece].Sheet, col, row};
                // Returning false ends WalkRows, so the first accepted cell in row order is the
                // result.
                return false;
            }
        return true;
    });
    return found;
}

// By columns the store is walked by rows all the same, which keeps to its memory order: the first
// match in column order is the one of the leftmost column (rightmost backwards) and, within it,
// the first row met. Once a column holds a match, only the columns before it are still examined.
std::optional<TFindPlace> TFindScopeWalk::ScanByColumns(std::size_t Piece, TPoint From, TPoint To, const TFindTextMatch& Match) const
{
    const TRect& rect = FPieces[Piece].Rect;
    const TCells& store = StoreOf(Piece);
    const bool backwards = FOrder.Backwards;
    const int delta = backwards ? -1 : 1;
    std::optional<TFindPlace> best;
    WalkRows(store, backwards ? rect.Bottom : rect.Top, backwards ? rect.Top : rect.Bottom, delta, [&](int row, const TGxGridRow& cells) {
        // The row's columns between From and To in column order, before the best match so far.
        int first = backwards ? (row <= From.Y ? From.X : From.X - 1) : (row >= From.Y ? From.X : From.X + 1);
        int last = backwards ? (row >= To.Y ? To.X : To.X + 1) : (row <= To.Y ? To.X : To.X - 1);
        // Later rows in the best column come after the best match in column order, so that column
        // is excluded as well as those beyond it.
        if (best) last = backwards ? std::max(last, best->Col + 1) : std::min(last, best->Col - 1);
        (backwards ? first : last) = std::min(backwards ? first : last, cells.LastIndex());
        for (int col = first; (col - last) * delta <= 0; col += delta)
            if (const TGdCell* cell = cells.Get(col); cell && Accepts(Piece, col, row, *cell, Match)) {
                best = TFindPlace{FPieces[Piece].Sheet, col, row};
                // Only this row is left: its first hit is its leftmost in range, while the walk
                // goes on to later rows whose earlier columns may still win.
                break;
            }
        return true;
    });
    return best;
}

std::optional<TFindPlace> TFindScopeWalk::ScanWholePiece(std::size_t Piece, const TFindTextMatch& Match) const
{
    return ScanPiece(Piece, FirstOf(FPieces[Piece].Rect), LastOf(FPieces[Piece].Rect), Match);
}

std::optional<std::size_t> TFindScopeWalk::CurrentPiece() const
{
    // The current cell is read anew from the active sheet's selection on each call, so moving the
    // selection between calls moves the start.
    if (FActiveSheet < 0) return std::nullopt;
    const TPoint current = FControl.Sheets(FActiveSheet).GetSelection().GetCurrent();
    for (std::size_t i = 0; i < FPieces.size(); ++i)
        if (FPieces[i].Sheet == FActiveSheet && Holds(FPieces[i].Rect, current.X, current.Y)) return i;
    return std::nullopt;
}

std::optional<TFindPlace> TFindScopeWalk::FindNext(const TFindTextMatch& Match) const
{
    const std::size_t count = FPieces.size();
    if (count == 0) return std::nullopt;
    const std::optional<std::size_t> start = CurrentPiece();
    // A current cell outside every piece makes the search scan whole pieces in order, from the
    // last piece when backwards.
    if (!start) {
        for (std::size_t i = 0; i < count; ++i)
            if (auto found = ScanWholePiece(FOrder.Backwards ? count - 1 - i : i, Match)) return found;
        return std::nullopt;
    }
    const std::size_t home = *start;
    const TPoint current = FControl.Sheets(FActiveSheet).GetSelection().GetCurrent();
    const TRect& rect = FPieces[home].Rect;
    // Step gives none when the current cell is the piece's last position, and the rest of the home
    // piece is then skipped.
    if (const std::optional<TPoint> next = Step(rect, current))
        if (auto found = ScanPiece(home, *next, LastOf(rect), Match)) return found;
    for (std::size_t i = 1; i < count; ++i)
        if (auto found = ScanWholePiece(FOrder.Backwards ? (home + count - i) % count : (home + i) % count, Match)) return found;
    // Last comes the home piece from its start up to and including the current cell, so a match
    // only at the current cell is found again.
    return ScanPiece(home, FirstOf(rect), current, Match);
}

std::int64_t TFindScopeWalk::RowCount() const
{
    std::int64_t count = 0;
    for (std::size_t piece = 0; piece < FPieces.size(); ++piece) {
        const TRect& rect = FPieces[piece].Rect;
        // Rows past the store's last stored row are not counted; Top 10, Bottom 50 and LastIndex
        // 20 give 11, and a store ending above Top gives 0.
        count += std::max(0, std::min(rect.Bottom, StoreOf(piece).LastIndex()) - rect.Top + 1);
    }
    return count;
}

void TFindScopeWalk::ForEachMatch(const TFindTextMatch& Match, TGdProgressScope& Progress,
                                  const std::function<void(int Sheet, TGdCell& Cell)>& Visit) const
{
    for (std::size_t piece = 0; piece < FPieces.size(); ++piece) {
        const TRect& rect = FPieces[piece].Rect;
        // Rows without cells count as searched too.
        int searched = rect.Top;
        WalkRows(StoreOf(piece), rect.Top, rect.Bottom, 1, [&](int row, const TGxGridRow& cells) {
            // Each step covers the empty rows since the last visited one plus this row, so a
            // piece's steps add up to its share of RowCount.
            Progress.Step(row + 1 - searched);
            searched = row + 1;
            // The order here is always rows top to bottom, each left to right, whatever FOrder
            // says.
            for (int col = rect.Left, last = std::min(rect.Right, cells.LastIndex()); col <= last; ++col)
                if (TGdCell* cell = cells.Get(col); cell && Accepts(piece, col, row, *cell, Match)) Visit(FPieces[piece].Sheet, *cell);
            return true;
        });
        // Steps the rows between the last visited one and the piece's end within the store; max
        // keeps a store ending above the piece from giving a negative step.
        Progress.Step(std::max(0, std::min(rect.Bottom, StoreOf(piece).LastIndex()) + 1 - searched));
    }
}
