#pragma once

#include "cells/GdCalendarMonth.h"
#include "platform/GdControl.h"

#include <array>
#include <functional>

// What a drop-down calendar takes from its grid: the gradient of the header cells and the
// locale's short day names (Sunday first).
struct TGdCalendarLook {
    TColor GradientFrom = clWhite;
    TColor GradientTo = clBtnFace;
    std::array<WideString, 7> DayNames;
};

// A month calendar that drops down under a cell: the day names and six week rows (Sundays in
// red, the highlighted day on a button-face square), and along the bottom the year and the
// month with their up and down arrows and a button that goes to today. The mouse highlights the
// day under it and a release on a day picks it; Page Up and Page Down step months (years with
// Shift or Ctrl), the arrow keys step days within the month. Years stay within 1 to 9999.
class TGdPopupCalendar : public TGdControl {
public:
    static constexpr int Width = 300;
    static constexpr int Height = 150;
    static constexpr TColor TodayColor = 0x000099FF;

    TGdPopupCalendar(TDateTime Date, TDateTime Today, TGdCalendarLook Look);

    const TGdCalendarMonth& Month() const { return FMonth; }
    TDateTime Date() const { return FMonth.Date(); }
    WideString TodayText() const;

    // The rectangles of the layout (client coordinates, B the client's bottom).
    static TRect DayCellRect(int Col, int Row);
    static TRect YearTextRect(int B) { return {8, B - 22, 48, B - 8}; }
    static TRect YearUpRect(int B) { return {48, B - 24, 64, B - 16}; }
    static TRect YearDownRect(int B) { return {48, B - 15, 64, B - 7}; }
    static TRect MonthTextRect(int B) { return {70, B - 22, 100, B - 8}; }
    static TRect MonthUpRect(int B) { return {100, B - 24, 116, B - 16}; }
    static TRect MonthDownRect(int B) { return {100, B - 15, 116, B - 7}; }
    static TRect TodayRect(int B) { return {140, B - 23, 280, B - 7}; }

    void Paint(TGdCanvas& Canvas, const TRect& UpdateRect) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // Page Up/Down and the arrows; others are left (the key stays).
    void KeyDown(TVirtualKey& Key, TShiftState Shift) override;

    // A day was picked (the calendar's date).
    std::function<void(TDateTime Date)> OnPick;

private:
    // The week-row day under a point, or 0.
    int DayUnder(int X, int Y) const;
    int Bottom() const;
    void Changed(bool Moved);
    void PaintArrows(TGdCanvas& Canvas, const TRect& Up, const TRect& Down) const;

    TGdCalendarMonth FMonth;
    TDateTime FToday;
    TGdCalendarLook FLook;
};
