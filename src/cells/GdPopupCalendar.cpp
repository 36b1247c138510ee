/*
 * A drop-down month calendar that paints itself and handles mouse and key input. FMonth holds the
 * shown month and the selected day, FToday the date used by the today band, and FLook the gradient
 * colours and day names. Day cells sit on a fixed grid of 7 columns, with row 0 for day names and
 * rows 1..6 for dates. The year, month and today controls are placed from the bottom edge, taken
 * from the host's client height when there is a host. Arrows and keys move the month or year,
 * hovering moves the selected day, and a left release over a day reports the date through OnPick.
 */
#include "cells/GdPopupCalendar.h"

#include "platform/TextCodec.h"

#include <string>

namespace {

constexpr int DayCellWidth = 40;
constexpr int DayCellHeight = 16;
// This lies between the name row (3..19) and the first date row (26..42).
constexpr int DayNameLine = 22; // the line under the day names

TGdFont CalendarFont(TColor Color)
{
    TGdFont font;
    font.SetName("Tahoma");
    font.SetSize(9);
    font.SetColor(Color);
    return font;
}

WideString Number(int Value) { return Utf8ToWide(std::to_string(Value)); }

// A small solid triangle in a rectangle, pointing up or down.
std::vector<TPoint> Triangle(const TRect& Rect, bool Up)
{
    const int middle = (Rect.Left + Rect.Right) / 2;
    const int top = Rect.Top + 2;
    const int bottom = Rect.Bottom - 2;
    if (Up) return {{middle - 4, bottom}, {middle + 4, bottom}, {middle, top}};
    return {{middle - 4, top}, {middle + 4, top}, {middle, bottom}};
}

} // namespace

TGdPopupCalendar::TGdPopupCalendar(TDateTime Date, TDateTime Today, TGdCalendarLook Look)
    : FMonth(Date), FToday(Today), FLook(std::move(Look))
{
}

TRect TGdPopupCalendar::DayCellRect(int Col, int Row)
{
    // Date rows are pushed 7 pixels further down than the name row, to clear the line at 22.
    const int dy = Row == 0 ? 3 : 10;
    // For example, column 2 of row 1 is {86, 26, 126, 42}.
    return {Col * DayCellWidth + 6, Row * DayCellHeight + dy, Col * DayCellWidth + DayCellWidth + 6, Row * DayCellHeight + DayCellHeight + dy};
}

// Without a host, the control's own Height serves as the bottom.
int TGdPopupCalendar::Bottom() const { return Host() ? Host()->ClientSize().cy : Height; }

WideString TGdPopupCalendar::TodayText() const
{
    const TGdCalendarMonth today(FToday);
    return u"今天是" + Number(today.Year()) + u"年" + Number(today.Month()) + u"月" + Number(today.Day()) + u"日";
}

int TGdPopupCalendar::DayUnder(int X, int Y) const
{
    // All 42 date cells are scanned. The result is 0 outside every cell or over a cell that holds
    // no day of the month.
    for (int row = 1; row <= 6; ++row)
        for (int col = 0; col < 7; ++col)
            if (DayCellRect(col, row).Contains({X, Y})) return FMonth.DayAt(col, row);
    return 0;
}

void TGdPopupCalendar::Changed(bool Moved)
{
    // Moved is the result of the FMonth call; only a true result repaints the whole host, and
    // without a host nothing is repainted.
    if (Moved && Host()) Host()->InvalidateAll();
}

void TGdPopupCalendar::PaintArrows(TGdCanvas& Canvas, const TRect& Up, const TRect& Down) const
{
    Canvas.SetPen({clBlack, 1, TPenStyle::psSolid});
    Canvas.SetBrush(TGdBrush::Solid(clBlack));
    Canvas.Polygon(Triangle(Up, true));
    Canvas.Polygon(Triangle(Down, false));
}

void TGdPopupCalendar::Paint(TGdCanvas& Canvas, const TRect&)
{
    const TRect client = Host() ? Host()->ClientRect() : TRect{0, 0, Width, Height};
    const int b = client.Bottom;
    Canvas.GradientFill(client, FLook.GradientFrom, FLook.GradientTo, TGdGradientDirection::gdVertical);
    Canvas.SetBrush(TGdBrush::Solid(clWindowFrame));
    Canvas.FrameRect(client);
    constexpr unsigned centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    for (int col = 0; col < 7; ++col) {
        Canvas.SetFont(CalendarFont(clBlack));
        Canvas.SetBrush(TGdBrush::Clear());
        TRect name = DayCellRect(col, 0);
        Canvas.DrawText(FLook.DayNames[static_cast<std::size_t>(col)], name, centred);
        for (int row = 1; row <= 6; ++row) {
            const int day = FMonth.DayAt(col, row);
            // A cell that holds no day of the shown month stays blank.
            if (day == 0) continue;
            TRect cell = DayCellRect(col, row);
            // The selected day gets a button-face background behind its number.
            if (day == FMonth.Day()) {
                Canvas.SetBrush(TGdBrush::Solid(clBtnFace));
                Canvas.FillRect(cell);
            }
            Canvas.SetBrush(TGdBrush::Clear());
            // Numbers in the first column are drawn in red and all others in black.
            Canvas.SetFont(CalendarFont(col == 0 ? clRed : clBlack));
            Canvas.DrawText(Number(day), cell, centred);
        }
    }
    Canvas.SetFont(CalendarFont(clBlack));
    Canvas.SetBrush(TGdBrush::Clear());
    TRect year = YearTextRect(b);
    Canvas.DrawText(Number(FMonth.Year()) + u"年", year, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    TRect month = MonthTextRect(b);
    Canvas.DrawText(Number(FMonth.Month()) + u"月", month, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    PaintArrows(Canvas, YearUpRect(b), YearDownRect(b));
    PaintArrows(Canvas, MonthUpRect(b), MonthDownRect(b));
    TRect today = TodayRect(b);
    Canvas.SetBrush(TGdBrush::Solid(TodayColor));
    // The today band is filled first, then its text is drawn with a clear brush on top.
    Canvas.FillRect(today);
    Canvas.SetBrush(TGdBrush::Clear());
    Canvas.DrawText(TodayText(), today, centred);
    Canvas.SetPen({clBlack, 1, TPenStyle::psSolid});
    // The rule under the day names is drawn last, so the fills above do not cover it.
    Canvas.MoveTo(client.Left, DayNameLine);
    Canvas.LineTo(client.Right, DayNameLine);
}

void TGdPopupCalendar::MouseDown(TMouseButton Button, TShiftState, int X, int Y)
{
    if (Button != TMouseButton::mbLeft) return;
    const int b = Bottom();
    const TPoint p{X, Y};
    if (YearUpRect(b).Contains(p))
        Changed(FMonth.AddYears(1));
    else if (YearDownRect(b).Contains(p))
        Changed(FMonth.AddYears(-1));
    else if (MonthUpRect(b).Contains(p))
        Changed(FMonth.AddMonths(1));
    else if (MonthDownRect(b).Contains(p))
        Changed(FMonth.AddMonths(-1));
    else if (TodayRect(b).Contains(p)) {
        // Clicking the today band jumps the month and selected day to FToday, then repaints
        // unconditionally.
        FMonth = TGdCalendarMonth(FToday);
        Changed(true);
    }
}

void TGdPopupCalendar::MouseMove(TShiftState, int X, int Y)
{
    const int day = DayUnder(X, Y);
    // Hovering over a new day selects it; the same day or a blank cell causes no change and no
    // repaint.
    if (day != 0 && day != FMonth.Day()) Changed(FMonth.SetDay(day));
}

void TGdPopupCalendar::MouseUp(TMouseButton Button, TShiftState, int X, int Y)
{
    if (Button != TMouseButton::mbLeft) return;
    const int day = DayUnder(X, Y);
    // A release outside the day cells, or over a blank one, picks nothing.
    if (day == 0) return;
    FMonth.SetDay(day);
    // OnPick is optional; without it, the release only sets the selected day.
    if (OnPick) OnPick(FMonth.Date());
}

void TGdPopupCalendar::KeyDown(TVirtualKey& Key, TShiftState Shift)
{
    // Shift or Ctrl makes Page Up and Page Down step by years instead of months.
    const bool byYear = Shift.Contains(ssShift) || Shift.Contains(ssCtrl);
    const int day = FMonth.Day();
    switch (Key) {
    // Page Up moves forward one month (or year), and Page Down moves back.
    case VK_PRIOR: Changed(byYear ? FMonth.AddYears(1) : FMonth.AddMonths(1)); break;
    case VK_NEXT: Changed(byYear ? FMonth.AddYears(-1) : FMonth.AddMonths(-1)); break;
    // The arrow keys step the selected day by 1 or 7, and SetDay reports whether the view must
    // repaint.
    case VK_LEFT: Changed(FMonth.SetDay(day - 1)); break;
    case VK_RIGHT: Changed(FMonth.SetDay(day + 1)); break;
    case VK_UP: Changed(FMonth.SetDay(day - 7)); break;
    case VK_DOWN: Changed(FMonth.SetDay(day + 7)); break;
    default: return;
    }
    // Handled keys are cleared so the host does not act on them again; other keys return above
    // unchanged.
    Key = 0;
}
