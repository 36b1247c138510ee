/*
 * Runs the drop-down calendar of a calendar cell. DropDown builds a new popup calendar and window
 * and wires the calendar's pick and the window's cancel back to CloseUp. CloseUp hides the window
 * and, when accepting, passes the calendar's date to TakeDate, which writes it through the grid's
 * input path. While FDroppedDown is set, the cell claims the navigation keys and forwards them to
 * the calendar. Exit, cancel mode and the editor's hiding each close the calendar without a date.
 */
#include "cells/GdCalendarCell.h"

#include "cells/GdPopupCalendar.h"
#include "grid/GXGrid.h"
#include "grid/input/GdEditor.h"
#include "grid/model/GdValueText.h"

TGdCalendarCell::~TGdCalendarCell()
{
    // The window is freed before the calendar it shows.
    FWindow.reset();
    FCalendar.reset();
}

TDateTime TGdCalendarCell::OpeningDate(TDateTime Today) const
{
    double value = 0;
    // An amount beyond 9999-12-31 is no date the calendar can show.
    if (TryGetNumber(value) && value > 0 && DecodeDateTime(value)) return value;
    return Today;
}

void TGdCalendarCell::DropDown()
{
    TGdCustomGrid& grid = GetGrid();
    // Nothing opens when a calendar is already open, the cell may not be edited, or the grid has
    // no host or clock.
    if (FDroppedDown || !CanEdit() || !grid.Host() || !grid.GetClock()) return;
    const TDateTime today = grid.GetClock()->Today();
    const TGdFixedCellStyle& fixed = grid.GetFixedCellStyle();
    TGdCalendarLook look;
    look.GradientFrom = LightenColor(fixed.GetBgColor(fcsNormal), fixed.GetGradientStart());
    look.GradientTo = LightenColor(fixed.GetBgColor(fcsNormal), fixed.GetGradientStop());
    look.DayNames = grid.GetLocale().ShortDayNames;
    // Frees the previous window before its calendar is replaced; CloseUp only hid them.
    FWindow.reset();
    FCalendar = std::make_unique<TGdPopupCalendar>(OpeningDate(today), today, std::move(look));
    // The picked date passed in is ignored; CloseUp reads it back from FCalendar->Date().
    FCalendar->OnPick = [this](TDateTime) { CloseUp(true); };
    FWindow = grid.Host()->CreatePopupWindow(*FCalendar);
    FWindow->OnCancel = [this] { CloseUp(false); };
    FWindow->SetBounds(DropDownBounds({TGdPopupCalendar::Width, TGdPopupCalendar::Height}));
    FDroppedDown = true;
    FWindow->SetVisible(true);
}

void TGdCalendarCell::CloseUp(bool Accept)
{
    if (!FDroppedDown) return;
    // Cleared before hiding, so a CloseUp reached again while the window hides returns at once.
    FDroppedDown = false;
    FWindow->SetVisible(false);
    // FCalendar is still alive after hiding, so its date can be read here.
    if (Accept) TakeDate(FCalendar->Date());
}

void TGdCalendarCell::TakeDate(TDateTime Date)
{
    TGdCustomGrid& grid = GetGrid();
    // The picked date replaces whatever is being typed into the cell.
    if (grid.IsEditing() && grid.GetInplaceEditor().GetCell() == this) grid.HideEditor(false);
    const WideString text = DateTimeEditText(Date, grid.GetLocale());
    // A refusal from the grid's complete-edit check drops the date with no change.
    if (!grid.AllowsCompleteEdit(GetCol(), GetRow(), text)) return;
    // The grid records the text as typed input, and the callback stores the date itself as a date
    // value.
    grid.InputCellValue(*this, text, {}, [this, Date] { SetAsDateTime(Date); });
}

bool TGdCalendarCell::WantSpecialKey(TVirtualKey Key) const
{
    // A closed calendar leaves every key to the grid.
    if (!FDroppedDown) return false;
    switch (Key) {
    case VK_PRIOR: case VK_NEXT: case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_RETURN: case VK_ESCAPE: return true;
    default: return false;
    }
}

void TGdCalendarCell::KeyDown(TVirtualKey& Key, TShiftState Shift)
{
    if (!FDroppedDown) {
        TGdBaseBtnCell::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_RETURN || Key == VK_ESCAPE) {
        const bool accept = Key == VK_RETURN;
        // Zeroing the key stops the grid from also acting on Enter or Escape.
        Key = 0;
        CloseUp(accept);
        return;
    }
    // Page keys and arrows move the calendar's highlight.
    FCalendar->KeyDown(Key, Shift);
}

bool TGdCalendarCell::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A press the base button cell does not take is not a button click.
    if (!TGdBaseBtnCell::MouseDown(Button, Shift, X, Y)) return false;
    ButtonClick();
    return true;
}

void TGdCalendarCell::ButtonClick()
{
    if (FDroppedDown)
        CloseUp(false);
    else
        DropDown();
}

void TGdCalendarCell::CancelMode()
{
    // The calendar is closed before the base class handles the event; the same holds for DoExit
    // and EditorHidden.
    CloseUp(false);
    TGdBaseBtnCell::CancelMode();
}

void TGdCalendarCell::DoExit()
{
    CloseUp(false);
    TGdBaseBtnCell::DoExit();
}

bool TGdCalendarCell::EditorHidden(bool Commit)
{
    CloseUp(false);
    return TGdBaseBtnCell::EditorHidden(Commit);
}
