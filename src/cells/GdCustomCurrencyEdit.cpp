/*
 * Implements a ledger edit control over TGdCurrencyDigits. Keys, typed characters and clicks call
 * edit operations on the digits, and Apply turns each operation's result into a repaint, a beep or
 * a change notification. Paint draws the background, the lines and the fitted amount, and a host
 * timer blinks an underline caret. FModified is set by the first change after Load, which also
 * fires OnBeforeChange once. FStartNew makes the next editing character clear the amount first.
 * Calls on Host() are skipped when it is null.
 */
#include "cells/GdCustomCurrencyEdit.h"

#include "cells/GdCurrencyLayout.h"

#include <algorithm>

// The digits are sized from the default style, so they match FStyle before any Load.
TGdCustomCurrencyEdit::TGdCustomCurrencyEdit() { FDigits.SetLayout(FStyle.GetDigitalNumber(), FStyle.GetDecimalNumber()); }

void TGdCustomCurrencyEdit::Load(double Value, const TGdCurrencyCellStyle& Style)
{
    FStyle = Style;
    // The layout is reset before SetValue, so the value is held in the new style's slots and
    // decimals.
    FDigits.SetLayout(Style.GetDigitalNumber(), Style.GetDecimalNumber());
    FDigits.SetValue(Value);
    FModified = false;
    FStartNew = false;
    Repaint();
}

void TGdCustomCurrencyEdit::ChangeValue(double Value)
{
    // Text and sign are compared separately because the text carries no sign: turning -5 into 5
    // leaves the text alone but still counts as a change.
    const std::string before = FDigits.Text();
    const bool wasNegative = FDigits.IsNegative();
    FDigits.SetValue(Value);
    Apply(FDigits.Text() == before && FDigits.IsNegative() == wasNegative ? TGdCurrencyDigits::TEdit::edUnchanged
                                                                          : TGdCurrencyDigits::TEdit::edChanged);
}

void TGdCustomCurrencyEdit::SetFont(const TGdFont& Font)
{
    FFont = Font;
    Repaint();
}

void TGdCustomCurrencyEdit::SetColor(TColor Color)
{
    FColor = Color;
    Repaint();
}

void TGdCustomCurrencyEdit::SetFocusedColor(TColor Color)
{
    FFocusedColor = Color;
    Repaint();
}

void TGdCustomCurrencyEdit::Repaint()
{
    if (Host()) Host()->InvalidateAll();
}

TColor TGdCustomCurrencyEdit::Background() const
{
    // The focused colour wins over the negative colour.
    if (Focused()) return FFocusedColor;
    if (FDigits.IsNegative() && FStyle.GetShowNegativeColor()) return FStyle.GetNegativeColor();
    return FColor;
}

TRect TGdCustomCurrencyEdit::CaretRect(TGdCanvas* Canvas) const
{
    if (!Host()) return {};
    // While painting, the canvas's metrics are used; otherwise the host's, so invalidation outside
    // paint computes the same rectangle.
    const IGdTextMetrics& metrics = Canvas ? Canvas->TextMetrics() : Host()->TextMetrics();
    const TRect client = Host()->ClientRect();
    const TGdCurrencyLayout layout = LayoutCurrencySlots(FStyle, client);
    const TSize zero = metrics.TextExtent(FFont, u"0");
    const TRect slot = layout.Slot(FDigits.Caret());
    // The caret is 2 pixels wider than "0" and 2 pixels tall, centred in the caret's slot.
    const int width = zero.cx + 2;
    const int left = slot.Left + (slot.Width() - width) / 2;
    // The caret sits just below the centred digits, clamped to stay 2 pixels above the bottom of
    // the client area.
    const int top = std::min(client.Bottom - 2, LedgerTextOffset(zero.cy, client.Height(), TGdGridVertAlign::vaCenter) + zero.cy);
    return {left, top, left + width, top + 2};
}

void TGdCustomCurrencyEdit::Paint(TGdCanvas& Canvas, const TRect&)
{
    const TRect client = Host() ? Host()->ClientRect() : TRect{};
    Canvas.SetBrush(TGdBrush::Solid(Background()));
    Canvas.FillRect(client);
    const TGdCurrencyLayout layout = LayoutCurrencySlots(FStyle, client);
    PaintLedgerLines(Canvas, FStyle, layout);
    const bool negative = FDigits.IsNegative();
    Canvas.SetFont(negative && FStyle.GetShowNegativeFont() ? FStyle.GetNegativeFont() : FFont);
    // Zero means no significant digits and not negative. With HideZero set, such an amount paints
    // no text at all.
    const bool zero = FDigits.SignificantDigits() == 0 && !negative;
    if (!(FStyle.GetHideZero() && zero)) {
        // Without ShowNegativeSign, only the colour or font can mark a negative amount.
        const std::string sign = negative && FStyle.GetShowNegativeSign() ? "-" : "";
        PaintLedgerText(Canvas, FStyle, layout, FitLedgerText(FStyle, sign + FDigits.Text()), TGdGridVertAlign::vaCenter);
    }
    // The caret is drawn by inverting its rectangle, and only while it is shown and the control
    // has the focus.
    if (FCaretShown && Focused()) Canvas.InvertRect(CaretRect(&Canvas));
}

void TGdCustomCurrencyEdit::StopCaret()
{
    // The timer is always killed, but the caret area is invalidated only if the caret was visible.
    if (Host()) Host()->KillTimer(CaretTimer);
    if (!FCaretShown) return;
    FCaretShown = false;
    if (Host()) Host()->Invalidate(CaretRect(nullptr));
}

void TGdCustomCurrencyEdit::StartCaret()
{
    FCaretShown = true;
    if (Host()) Host()->SetTimer(CaretTimer, CaretBlinkMs);
    Repaint();
}

void TGdCustomCurrencyEdit::FocusIn()
{
    FDigits.PlaceCaret(FDigits.UnitsSlot(), false);
    StartCaret();
}

void TGdCustomCurrencyEdit::FocusOut()
{
    StopCaret();
    Repaint();
    if (OnExit) OnExit();
}

void TGdCustomCurrencyEdit::Timer(int Id)
{
    if (Id != CaretTimer || !Host()) return;
    // Each tick toggles the caret and repaints only the caret rectangle.
    FCaretShown = !FCaretShown;
    Host()->Invalidate(CaretRect(nullptr));
}

void TGdCustomCurrencyEdit::Apply(TGdCurrencyDigits::TEdit Edit)
{
    switch (Edit) {
    case TGdCurrencyDigits::TEdit::edUnchanged: Repaint(); return;
    case TGdCurrencyDigits::TEdit::edRefused:
        // A refused edit beeps; it neither repaints nor marks the amount modified.
        if (Host()) Host()->Beep();
        return;
    case TGdCurrencyDigits::TEdit::edChanged: break;
    }
    // OnBeforeChange fires only on the first change since Load, before FModified is set and before
    // OnChange.
    if (!FModified && OnBeforeChange) OnBeforeChange();
    FModified = true;
    Repaint();
    if (OnChange) OnChange();
}

void TGdCustomCurrencyEdit::CaretMoved(bool Moved)
{
    if (Moved) Repaint();
}

void TGdCustomCurrencyEdit::KeyDown(TVirtualKey& Key, TShiftState Shift)
{
    // The switch reads Key after the handler has run, so a handler that zeroes Key falls through
    // to the default case and the key is left alone.
    if (OnKeyDown) OnKeyDown(Key, Shift);
    const bool ctrl = Shift.Contains(ssCtrl);
    switch (Key) {
    case VK_END: CaretMoved(FDigits.End()); break;
    case VK_HOME: CaretMoved(FDigits.Home()); break;
    case VK_LEFT: CaretMoved(FDigits.Left(ctrl)); break;
    case VK_RIGHT: CaretMoved(FDigits.Right(ctrl)); break;
    case VK_DELETE:
        // When read-only, Delete is still consumed and still ends select-all, but edits nothing.
        if (FReadOnly) break;
        FStartNew = false;
        Apply(ctrl ? FDigits.Clear() : FDigits.Delete());
        break;
    // Any other key is returned untouched, and the select-all state is kept.
    default: return;
    }
    FStartNew = false;
    Key = 0;
}

void TGdCustomCurrencyEdit::KeyUp(TVirtualKey& Key, TShiftState Shift)
{
    if (OnKeyUp) OnKeyUp(Key, Shift);
}

void TGdCustomCurrencyEdit::KeyPress(char16_t& Key)
{
    if (OnKeyPress) OnKeyPress(Key);
    // A character zeroed by the handler is not typed.
    if (Key == 0) return;
    TypeCharacter(Key);
    Key = 0;
}

void TGdCustomCurrencyEdit::TypeText(WideStringView Text)
{
    for (char16_t c : Text) TypeCharacter(c);
}

void TGdCustomCurrencyEdit::TypeCharacter(char16_t Character)
{
    if (FReadOnly) return;
    using TEdit = TGdCurrencyDigits::TEdit;
    // Digits, +, - and Backspace count as edits; the point and any other character don't clear a
    // selected amount.
    const bool edits = (Character >= u'0' && Character <= u'9') || Character == u'+' || Character == u'-' || Character == u'\b';
    // Typing over the selected amount starts a new one; Backspace just clears it.
    const TEdit cleared = FStartNew && edits ? FDigits.Clear() : TEdit::edUnchanged;
    const bool startedNew = FStartNew && edits;
    // Any character ends select-all, including ones that edit nothing.
    FStartNew = false;
    TEdit edit = TEdit::edUnchanged;
    if (Character >= u'0' && Character <= u'9')
        edit = FDigits.TypeDigit(static_cast<char>(Character));
    else if (Character == u'\b' && !startedNew)
        edit = FDigits.Backspace();
    else if (Character == u'+')
        edit = FDigits.MakePositive();
    else if (Character == u'-')
        edit = FDigits.ToggleSign();
    else if (Character == u'.')
        CaretMoved(FDigits.TogglePoint());
    // When the main edit reports no change, the result of the clear is used instead. So + typed
    // over a selected positive amount still reports the amount being cleared.
    Apply(edit == TEdit::edUnchanged ? cleared : edit);
}

void TGdCustomCurrencyEdit::MouseDown(TMouseButton Button, TShiftState, int X, int)
{
    if (Button != TMouseButton::mbLeft || !Host()) return;
    const bool hadFocus = Focused();
    // A click on an unfocused control focuses it first, and the caret then goes to the slot under
    // the click.
    if (!hadFocus) Host()->SetFocus();
    FStartNew = false;
    FDigits.PlaceCaret(LayoutCurrencySlots(FStyle, Host()->ClientRect()).SlotAt(X), !hadFocus);
    Repaint();
}
