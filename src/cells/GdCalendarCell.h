#pragma once

#include "cells/GdButtonCells.h"
#include "cells/GdPopupCalendar.h"
#include "platform/GdChildControls.h"

#include <memory>

// An edit cell whose button drops down a month calendar under the cell. The calendar opens on
// the cell's date (a number that is a date of years 1 to 9999), else on today by the grid's
// clock. It never takes the focus: while it is open the grid hands Page Up, Page Down and the
// arrows to it through the cell, Enter picks the highlighted day and Escape closes it. Picking a
// day is one step of the edit history (typed input of the date, which also gives a cell without a
// number format the date format); a click outside, cancel mode, the grid's focus loss, leaving
// the cell and the end of editing close it without a date.
class TGdCalendarCell : public TGdBaseBtnCell {
public:
    static constexpr const char* ClassName = "TGdCalendarCell";
    using TGdBaseBtnCell::TGdBaseBtnCell;
    ~TGdCalendarCell() override;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdCalendarCell>(); }
    TGdCellType GetCellType() const override { return cellCalendar; }

    bool IsDroppedDown() const { return FDroppedDown; }
    // The open calendar and its window, or nil.
    TGdPopupCalendar* Calendar() const { return FDroppedDown ? FCalendar.get() : nullptr; }
    IGdPopupWindow* CalendarWindow() const { return FDroppedDown ? FWindow.get() : nullptr; }
    // Opens the calendar when the cell may be edited and none is open.
    void DropDown();
    // Closes the calendar; Accept takes its date.
    void CloseUp(bool Accept);

    bool WantSpecialKey(TVirtualKey Key) const override;
    void KeyDown(TVirtualKey& Key, TShiftState Shift) override;
    bool MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void ButtonClick() override;
    void CancelMode() override;
    void DoExit() override;
    bool EditorHidden(bool Commit) override;

private:
    // The date the calendar opens on.
    TDateTime OpeningDate(TDateTime Today) const;
    void TakeDate(TDateTime Date);

    // Hidden, not freed, when the calendar closes: closing may run inside its own callbacks. The
    // next calendar or the cell's end frees them.
    std::unique_ptr<TGdPopupCalendar> FCalendar;
    std::unique_ptr<IGdPopupWindow> FWindow; // goes before the calendar it shows
    bool FDroppedDown = false;
};
