#include "app/FindScope.h"

#include "workbook/VelaSheetControl.h"

#include <algorithm>

namespace {

// The data cells of a sheet: past the fixed lines, up to the last row and column.
TRect DataRect(const TGdCustomGrid& Sheet)
{
    return {Sheet.GetFixedColCount(), Sheet.GetFixedRowCount(), Sheet.GetColCount() - 1, Sheet.GetRowCount() - 1};
}

bool IsEmpty(const TRect& Rect) { return Rect.Right < Rect.Left || Rect.Bottom < Rect.Top; }

bool Holds(const TRect& Rect, int Col, int Row)
{
    return Col >= Rect.Left && Col <= Rect.Right && Row >= Rect.Top && Row <= Rect.Bottom;
}

TRect Intersect(const TRect& A, const TRect& B)
{
    return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
}

} // namespace

TFindScopeWalk::TFindScopeWalk(const TVelaSheetControl& Control, TFindScope Scope, TFindOrder Order)
    : FControl(Control), FOrder(Order)
{
    const TVelaGridSheet* active = Control.GetActiveSheet();
    if (!active) return;
    FActiveSheet = Control.IndexOfSheet(*active);
    const auto add = [this](int sheet, const TRect& rect) {
        if (!IsEmpty(rect)) FPieces.push_back({sheet, rect});
    };
    switch (Scope) {
    case TFindScope::fsPage: add(FActiveSheet, DataRect(*active)); break;
    case TFindScope::fsSelection: {
        const TGdGridSelection& selection = active->GetSelection();
        for (int i = 0; i < selection.GetRangeCount(); ++i)
            add(FActiveSheet, Intersect(selection.GetRanges(i).GetInclusiveRect(), DataRect(*active)));
        break;
    }
    case TFindScope::fsAllSheets:
        for (int i = 0; i < Control.SheetCount(); ++i) add(i, DataRect(Control.Sheets(i)));
        break;
    }
}

TPoint TFindScopeWalk::FirstOf(const TRect& Rect) const
{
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
    for (std::size_t i = 0; i < Piece; ++i)
        if (FPieces[i].Sheet == FPieces[Piece].Sheet && Holds(FPieces[i].Rect, Col, Row)) return true;
    return false;
}

std::optional<TFindPlace> TFindScopeWalk::ScanPiece(std::size_t Piece, TPoint From, TPoint To, const TMatch& Match) const
{
    const TPiece& piece = FPieces[Piece];
    const TCells& store = FControl.Sheets(piece.Sheet).GetCellStore();
    const TRect& rect = piece.Rect;
    const int delta = FOrder.Backwards ? -1 : 1;
    const auto visit = [&](int col, int row) -> std::optional<TFindPlace> {
        const TGdCell* cell = store.Find(col, row);
        if (cell && !HeldEarlier(Piece, col, row) && Match(*cell)) return TFindPlace{piece.Sheet, col, row};
        return std::nullopt;
    };
    // A line's positions from First to Last (in the order's direction), cut to [Low, High].
    const auto line = [&](int first, int last, int low, int high, const auto& at) -> std::optional<TFindPlace> {
        const int from = FOrder.Backwards ? std::min(first, high) : std::max(first, low);
        const int to = FOrder.Backwards ? std::max(last, low) : std::min(last, high);
        if ((to - from) * delta < 0) return std::nullopt;
        for (int i = from;; i += delta) {
            if (std::optional<TFindPlace> found = at(i)) return found;
            if (i == to) return std::nullopt;
        }
    };
    const int lastRow = std::min(rect.Bottom, store.LastIndex());
    if (lastRow < rect.Top) return std::nullopt;
    if (!FOrder.ByColumns) {
        const int rowLow = FOrder.Backwards ? To.Y : From.Y;
        const int rowHigh = std::min(FOrder.Backwards ? From.Y : To.Y, lastRow);
        for (int row = FOrder.Backwards ? rowHigh : rowLow; row >= rowLow && row <= rowHigh; row += delta) {
            const TGxGridRow* cells = store.Get(row);
            if (!cells) continue;
            const int first = row == From.Y ? From.X : (FOrder.Backwards ? rect.Right : rect.Left);
            const int last = row == To.Y ? To.X : (FOrder.Backwards ? rect.Left : rect.Right);
            const int high = std::min(rect.Right, cells->LastIndex());
            if (auto found = line(first, last, rect.Left, high, [&](int col) { return visit(col, row); })) return found;
        }
        return std::nullopt;
    }
    // By columns the store is walked by rows all the same, which keeps to its memory order: the
    // first match in column order is the one of the leftmost column (rightmost backwards) and,
    // within it, the first row met. Once a column holds a match, only the columns before it are
    // still examined.
    std::optional<TFindPlace> best;
    const auto inSegment = [&](int col, int row) {
        const auto before = [](int c1, int r1, int c2, int r2) { return c1 != c2 ? c1 < c2 : r1 <= r2; };
        return FOrder.Backwards ? before(To.X, To.Y, col, row) && before(col, row, From.X, From.Y)
                                : before(From.X, From.Y, col, row) && before(col, row, To.X, To.Y);
    };
    for (int i = 0, rows = lastRow - rect.Top + 1; i < rows; ++i) {
        const int row = FOrder.Backwards ? lastRow - i : rect.Top + i;
        const TGxGridRow* cells = store.Get(row);
        if (!cells) continue;
        const int left = FOrder.Backwards ? std::max(To.X, best ? best->Col + 1 : rect.Left) : From.X;
        const int right = FOrder.Backwards ? From.X : std::min(To.X, best ? best->Col - 1 : rect.Right);
        if (auto found = line(FOrder.Backwards ? right : left, FOrder.Backwards ? left : right, rect.Left,
                              std::min(rect.Right, cells->LastIndex()), [&](int col) {
                                  return inSegment(col, row) ? visit(col, row) : std::nullopt;
                              }))
            best = found;
    }
    return best;
}

std::optional<TFindPlace> TFindScopeWalk::ScanWholePiece(std::size_t Piece, const TMatch& Match) const
{
    return ScanPiece(Piece, FirstOf(FPieces[Piece].Rect), LastOf(FPieces[Piece].Rect), Match);
}

std::optional<std::size_t> TFindScopeWalk::CurrentPiece() const
{
    if (FActiveSheet < 0) return std::nullopt;
    const TPoint current = FControl.Sheets(FActiveSheet).GetSelection().GetCurrent();
    for (std::size_t i = 0; i < FPieces.size(); ++i)
        if (FPieces[i].Sheet == FActiveSheet && Holds(FPieces[i].Rect, current.X, current.Y)) return i;
    return std::nullopt;
}

std::optional<TFindPlace> TFindScopeWalk::FindNext(const TMatch& Match) const
{
    const std::size_t count = FPieces.size();
    if (count == 0) return std::nullopt;
    const std::optional<std::size_t> start = CurrentPiece();
    if (!start) {
        for (std::size_t i = 0; i < count; ++i)
            if (auto found = ScanWholePiece(FOrder.Backwards ? count - 1 - i : i, Match)) return found;
        return std::nullopt;
    }
    const std::size_t home = *start;
    const TPoint current = FControl.Sheets(FActiveSheet).GetSelection().GetCurrent();
    const TRect& rect = FPieces[home].Rect;
    if (const std::optional<TPoint> next = Step(rect, current))
        if (auto found = ScanPiece(home, *next, LastOf(rect), Match)) return found;
    for (std::size_t i = 1; i < count; ++i)
        if (auto found = ScanWholePiece(FOrder.Backwards ? (home + count - i) % count : (home + i) % count, Match)) return found;
    return ScanPiece(home, FirstOf(rect), current, Match);
}

void TFindScopeWalk::ForEachStoredCell(const std::function<bool(int Sheet, TGdCell& Cell)>& Visit) const
{
    for (std::size_t piece = 0; piece < FPieces.size(); ++piece) {
        const TRect& rect = FPieces[piece].Rect;
        const TCells& store = FControl.Sheets(FPieces[piece].Sheet).GetCellStore();
        bool go = true;
        store.ForEachIn(rect.Left, rect.Top, rect.Right, rect.Bottom, [&](TGdCell& cell) {
            if (go && !HeldEarlier(piece, cell.GetCol(), cell.GetRow())) go = Visit(FPieces[piece].Sheet, cell);
        });
        if (!go) return;
    }
}
