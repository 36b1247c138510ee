#pragma once

#include <string>

// The amount a ledger editor holds, kept as decimal digits so that nothing is rounded while the
// user types, with the slot of the caret. The slots are those of a ledger of N slots, the last D
// for decimals; the magnitude's text T ("0.00" with D decimals) stands right-aligned, its last
// integer digit in the units slot N - D - 1, so it starts at slot c = N + P - L (P = 1 with
// decimals, L = length of T).
//
// In the integer part the caret's slot holds the digit just before the insertion point: a digit
// typed there goes after it (on the units slot digits enter from the right), Backspace removes
// it. In the decimal part the insertion point lies before the caret's digit: a digit typed there
// takes its place (the later decimals move right, the last drops out) and the caret moves on.
// An amount never has more than 18 integer digits nor more than 15 significant digits (what a
// stored number keeps); a digit that would break either is refused.
class TGdCurrencyDigits {
public:
    static constexpr int MaxIntegerDigits = 18;
    static constexpr int MaxSignificantDigits = 15;

    enum class TEdit { edUnchanged, edChanged, edRefused };

    // N slots, D of them decimals (0 <= D < N); the amount is kept, the caret goes to the units.
    void SetLayout(int Slots, int Decimals);
    int Slots() const { return FSlots; }
    int Decimals() const { return FDecimals; }

    // The amount rounded to D decimals (as numbers show), its digits cut to the 15 significant
    // digits a stored number keeps; anything not finite gives 0.
    void SetValue(double Value);
    double Value() const;
    bool IsNegative() const { return FNegative; }
    // T: the magnitude with D decimals.
    std::string Text() const;
    // The number of significant digits (first to last non-zero digit).
    int SignificantDigits() const;

    int Caret() const { return FCaret; }
    int UnitsSlot() const { return FSlots - FDecimals - 1; }
    // c: the slot of T's first character.
    int FirstSlot() const;

    TEdit TypeDigit(char Digit);
    TEdit Backspace();
    TEdit Delete();
    // Ctrl+Delete: the amount becomes 0 and the caret goes to the units.
    TEdit Clear();
    TEdit MakePositive();
    TEdit ToggleSign();
    // The point key: to the first decimal slot from the integer part, back to the units from the
    // decimals. False without decimals.
    bool TogglePoint();
    // Navigation; false when the caret cannot move. Group steps to the previous or next
    // thousands-group slot.
    bool End();
    bool Home();
    bool Left(bool Group);
    bool Right(bool Group);
    // A click on a slot: the caret goes there, but not left of slot c - 1 (c with ToNumber).
    void PlaceCaret(int Slot, bool ToNumber);

private:
    bool InDecimals() const { return FCaret > UnitsSlot(); }
    // The leftmost slot the caret may reach by keys, c - 1 (not below 0).
    int LeftmostSlot() const;
    bool MoveCaret(int Slot);
    // Replaces the magnitude with a text like T (leading zeros dropped, decimals cut or padded
    // to D; an empty integer part is 0).
    void AssignText(const std::string& Text);
    // T with one character removed; the caret is the caller's.
    TEdit RemoveAt(int Index);
    TEdit Changed(const std::string& Before) const { return Text() == Before ? TEdit::edUnchanged : TEdit::edChanged; }

    int FSlots = 10;
    int FDecimals = 2;
    bool FNegative = false;
    std::string FInteger;           // no leading zeros; empty for 0
    std::string FFraction = "00";  // exactly D digits
    int FCaret = 7;
};
