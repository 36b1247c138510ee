/*
 * Keeps a ledger amount as an integer digit string, a fraction of exactly D digits and a sign
 * flag, with a caret in slot coordinates. Edits build T with Text(), change it at an index derived
 * from the caret and FirstSlot, and normalise it back through AssignText. Each edit reports
 * whether T changed, and each method moves the caret itself.
 */
#include "cells/GdCurrencyDigits.h"

#include "cells/GdCurrencyLayout.h"
#include "core/GdNumberText.h"

#include <algorithm>

void TGdCurrencyDigits::SetLayout(int Slots, int Decimals)
{
    // Read before the layout changes, so the old D interprets the digits; SetValue then rounds to
    // the new D.
    const double value = Value();
    FSlots = Slots;
    FDecimals = Decimals;
    SetValue(value);
    FCaret = UnitsSlot();
}

void TGdCurrencyDigits::SetValue(double Value)
{
    const std::optional<std::string> text = LedgerAmountText(Value, FDecimals, false);
    AssignText(text.value_or("0"));
    // Negative only when some digit is non-zero, so a value that rounds to "0.00" loses its sign.
    FNegative = text && Value < 0 && (!FInteger.empty() || FFraction.find_first_not_of('0') != std::string::npos);
}

double TGdCurrencyDigits::Value() const
{
    const double magnitude = DecimalToDouble(false, FInteger, FFraction, 0).value_or(0.0);
    // Zero is never returned as a negative zero.
    return FNegative && magnitude != 0 ? -magnitude : magnitude;
}

std::string TGdCurrencyDigits::Text() const
{
    std::string text = FInteger.empty() ? std::string("0") : FInteger;
    if (FDecimals > 0) text += '.' + FFraction;
    return text;
}

int TGdCurrencyDigits::SignificantDigits() const
{
    const std::string digits = FInteger + FFraction;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

// Example: N = 10, D = 2, T = "123.45" (L = 6) gives c = 10 + 1 - 6 = 5; slots 5 to 7 hold 1, 2, 3
// and slots 8 and 9 the decimals.
int TGdCurrencyDigits::FirstSlot() const
{
    const int length = static_cast<int>(Text().size());
    return FSlots + (FDecimals > 0 ? 1 : 0) - length;
}

// c - 1 is the empty slot before the number, where a typed digit goes in front; for "0.00" with N
// = 10 it is 6.
int TGdCurrencyDigits::LeftmostSlot() const { return std::clamp(FirstSlot() - 1, 0, FSlots - 1); }

void TGdCurrencyDigits::AssignText(const std::string& Text)
{
    const std::size_t point = Text.find('.');
    std::string integer = Text.substr(0, point);
    // For an all-zero integer part find_first_not_of gives npos, so min erases everything and the
    // part becomes empty.
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    std::string fraction = point == std::string::npos ? std::string() : Text.substr(point + 1);
    fraction.resize(static_cast<std::size_t>(FDecimals), '0');
    FInteger = std::move(integer);
    FFraction = std::move(fraction);
}

TGdCurrencyDigits::TEdit TGdCurrencyDigits::TypeDigit(char Digit)
{
    if (static_cast<int>(FInteger.size()) >= MaxIntegerDigits) return TEdit::edRefused;
    const std::string before = Text();
    std::string text = before;
    // After the character standing in the caret's slot (the point takes no slot of its own).
    const int index = std::clamp(FCaret - FirstSlot() + 1, 0, static_cast<int>(text.size()));
    text.insert(static_cast<std::size_t>(index), 1, Digit);
    // The digit pushed past the D-th decimal drops out: "123.945" becomes "123.94".
    if (FDecimals > 0 && static_cast<int>(text.size() - text.find('.') - 1) > FDecimals) text.pop_back();
    const std::string oldInteger = FInteger;
    const std::string oldFraction = FFraction;
    AssignText(text);
    if (static_cast<int>(FInteger.size()) > MaxIntegerDigits || SignificantDigits() > MaxSignificantDigits) {
        // On refusal the digits are restored and the caret is left where it was.
        FInteger = oldInteger;
        FFraction = oldFraction;
        return TEdit::edRefused;
    }
    // In the decimals the caret moves to the next slot but never past the last.
    if (InDecimals() && FCaret < FSlots - 1) ++FCaret;
    return Changed(before);
}

TGdCurrencyDigits::TEdit TGdCurrencyDigits::RemoveAt(int Index)
{
    const std::string before = Text();
    std::string text = before;
    if (Index < 0 || Index >= static_cast<int>(text.size())) return TEdit::edUnchanged;
    text.erase(static_cast<std::size_t>(Index), 1);
    AssignText(text);
    return Changed(before);
}

TGdCurrencyDigits::TEdit TGdCurrencyDigits::Backspace()
{
    const int first = FirstSlot();
    if (!InDecimals()) {
        if (FCaret < first) return TEdit::edUnchanged;
        const TEdit edit = RemoveAt(FCaret - first);
        // Removing the first digit shortens T, so c moves right and the caret follows onto the new
        // first digit; on the units slot the length stays.
        if (FCaret == first && FCaret != UnitsSlot()) ++FCaret;
        return edit;
    }
    // The decimal left of the caret, or on the first decimal slot the one at the caret.
    const int decimal = FCaret - (UnitsSlot() + 1);
    const int pointIndex = static_cast<int>(Text().size()) - FDecimals - 1;
    // Example for "123.45": caret 8 removes the 4 (giving "123.50") and stays; caret 9 removes the
    // 4 too, but the caret steps back to 8.
    if (decimal == 0) return RemoveAt(pointIndex + 1);
    --FCaret;
    return RemoveAt(pointIndex + decimal);
}

TGdCurrencyDigits::TEdit TGdCurrencyDigits::Delete()
{
    const int first = FirstSlot();
    if (!InDecimals()) {
        if (FCaret < first) return TEdit::edUnchanged;
        const TEdit edit = RemoveAt(FCaret - first);
        // The digits left of the removed one shift one slot right, so stepping right keeps the
        // caret on the digit that followed it.
        if (FCaret != UnitsSlot()) ++FCaret;
        return edit;
    }
    const int pointIndex = static_cast<int>(Text().size()) - FDecimals - 1;
    // Removes the caret's own decimal; the later decimals move left and AssignText pads a 0.
    return RemoveAt(pointIndex + 1 + FCaret - (UnitsSlot() + 1));
}

TGdCurrencyDigits::TEdit TGdCurrencyDigits::Clear()
{
    // Only a positive zero counts as unchanged, so clearing a negative zero reports a change.
    const bool wasZero = Value() == 0 && !FNegative;
    FNegative = false;
    AssignText("0");
    FCaret = UnitsSlot();
    return wasZero ? TEdit::edUnchanged : TEdit::edChanged;
}

TGdCurrencyDigits::TEdit TGdCurrencyDigits::MakePositive()
{
    if (!FNegative) return TEdit::edUnchanged;
    FNegative = false;
    return TEdit::edChanged;
}

TGdCurrencyDigits::TEdit TGdCurrencyDigits::ToggleSign()
{
    FNegative = !FNegative;
    // Reports a change even for a zero amount, whose flag flips although Value stays 0.
    return TEdit::edChanged;
}

bool TGdCurrencyDigits::TogglePoint()
{
    if (FDecimals == 0) return false;
    return MoveCaret(InDecimals() ? UnitsSlot() : UnitsSlot() + 1);
}

bool TGdCurrencyDigits::MoveCaret(int Slot)
{
    if (Slot == FCaret) return false;
    FCaret = Slot;
    return true;
}

bool TGdCurrencyDigits::End() { return MoveCaret(FSlots - 1); }

bool TGdCurrencyDigits::Home() { return MoveCaret(LeftmostSlot()); }

bool TGdCurrencyDigits::Left(bool Group)
{
    const int leftmost = LeftmostSlot();
    if (FCaret <= leftmost) return false;
    if (!Group) return MoveCaret(FCaret - 1);
    // The nearest thousands-group slot (units, thousands, ...) left of the caret.
    const int units = UnitsSlot();
    // Example with the units slot at 7: from slot 7 or 5 the target is 4, from 4 it is 1; from the
    // decimals it is the units slot.
    int target = FCaret > units ? units : units - ((units - FCaret) / 3 + 1) * 3;
    return MoveCaret(std::max(target, leftmost));
}

bool TGdCurrencyDigits::Right(bool Group)
{
    const int last = FSlots - 1;
    if (FCaret >= last) return false;
    if (!Group) return MoveCaret(FCaret + 1);
    const int units = UnitsSlot();
    // From the units slot or the decimals the target is the last slot; with the units slot at 7,
    // slot 4 goes to 7 and slots 1 to 3 go to 4.
    const int target = FCaret >= units ? last : units - ((units - FCaret - 1) / 3) * 3;
    return MoveCaret(std::min(target, last));
}

void TGdCurrencyDigits::PlaceCaret(int Slot, bool ToNumber)
{
    // Both bounds are clamped into 0 to N - 1, so a number wider than the slots still yields a
    // valid caret.
    const int leftmost = std::clamp(ToNumber ? FirstSlot() : FirstSlot() - 1, 0, FSlots - 1);
    FCaret = std::clamp(Slot, leftmost, FSlots - 1);
}
