/*
 * Drives the grid's shared ledger editor, which holds an amount as digits in the slots the
 * currency cell paints and moves a caret between those slots. Keys go straight to the ledger
 * control through KeyPress and KeyDown, bypassing the grid. The fake child window counts beeps,
 * runs the caret timer and records painting. Each case opens the editor on B2, types keys, checks
 * value, caret slot and beeps, then presses Escape so the next case starts with the editor closed.
 * Committing with Enter or Tab writes the value back and records one undo step.
 */
#include "cells/GdCurrencyEdit.h"
#include "cells/GdCurrencyLayout.h"
#include "cells/GdStdCells.h"
#include "grid/input/GdEditor.h"
#include "platform/headless/FakeChildControls.h"
#include "support/InputSheet.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Ledger cells in column B, edited in the grid's ledger editor (10 slots, 2 decimals: the units
// slot is 7, the decimals are slots 8 and 9).
class CurrencyEditTest : public ::testing::Test {
public:
    CurrencyEditTest() { S.Grid.SetColumnCellClass(2, &CellClassOf<TGdCurrencyCell>()); }

    // SharedBy gives one editor per grid, so every case reaches the same ledger control.
    TGdCurrencyEdit& Editor() { return TGdCurrencyEdit::SharedBy(S.Grid); }
    TGdCustomCurrencyEdit& Ledger() { return Editor().Ledger(); }
    // The ledger lives in a fake child window whose content host supplies beep count, timers and
    // the paint record.
    TGdFakeWindowHost& LedgerHost() { return dynamic_cast<TGdFakeChildWindow&>(Editor().Box().Window()).ContentHost(); }
    // Opens the editor on B2 holding Value (F2 keeps the amount).
    void EditB2(double Value)
    {
        S.At(2, 2).SetAsFloat(Value);
        S.Select(2, 2);
        S.Press(VK_F2);
    }
    // Keys as the ledger's window delivers them: characters are typed; <B> Backspace, <D> Delete,
    // <H> Home, <E> End, <L> Left, <R> Right; ^ before a key holds Ctrl.
    void Keys(std::string_view keys)
    {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] != '<') {
                char16_t c = static_cast<char16_t>(keys[i]);
                Ledger().KeyPress(c);
                continue;
            }
            // A key name runs to the next '>', and the loop resumes after that '>'; every string
            // used in these tests closes its brackets.
            const std::size_t end = keys.find('>', i);
            std::string_view name = keys.substr(i + 1, end - i - 1);
            i = end;
            const TShiftState shift = name.front() == '^' ? TShiftState{ssCtrl} : TShiftState{};
            if (name.front() == '^') name.remove_prefix(1);
            if (name == "B") {
                // Backspace arrives as the character '\b' through KeyPress, as from a character
                // message, not as a key-down.
                char16_t back = u'\b';
                Ledger().KeyPress(back);
                continue;
            }
            // Any name not matched falls through to Right.
            TVirtualKey key = name == "D" ? VK_DELETE : name == "H" ? VK_HOME : name == "E" ? VK_END : name == "L" ? VK_LEFT : VK_RIGHT;
            Ledger().KeyDown(key, shift);
        }
    }
    void PressInLedger(TVirtualKey key)
    {
        Ledger().KeyDown(key, {});
        Ledger().KeyUp(key, {});
    }

    TInputSheet S;
};

} // namespace

TEST_F(CurrencyEditTest, KeySequences)
{
    const struct {
        double Start;
        const char* Keys;
        double Value;
        int Caret;
        int Beeps = 0;
    } cases[] = {
        {0, "75", 75, 7},
        {0, "75<B>", 7, 7},
        {1234.5, "<B>", 123.5, 7},
        {1234.5, ".9", 1234.95, 9},
        {1234.5, ".<B>", 1234, 8},
        {1234.56, "<E><B>", 1234.6, 8},
        {1234.56, "<E>7", 1234.57, 9},
        {1234.56, "<H>9", 91234.56, 3},
        {1234, "<D>", 123, 7},
        {1234, "<L><L><L><D>", 234, 5},
        {1234.56, ".<D>", 1234.6, 8},
        {1234.56, "..<D>", 123.56, 7},
        {1234.5, "<^D>", 0, 7},
        {1234.5, "-", -1234.5, 7},
        {-1234.5, "-", 1234.5, 7},
        {-1234.5, "+", 1234.5, 7},
        {1234567, "<^L>", 1234567, 4},
        {1234567, "<^L><^L><^L>", 1234567, 0},
        {5, "<^R>", 5, 9},
        {1234567, "<H><^R>", 1234567, 1},
        {1234567, "<H><^R><^R>", 1234567, 4},
        {5, "<L><L><L><L><^R>", 5, 7},
        {0, ".05", 0.05, 9},
        {5, "<H><H><L>", 5, 6},
        {123456789012345, "1", 123456789012345, 7, 1},
        {0, "1000000000000000000", 1e17, 7, 1},
        {12, "<H>0", 12, 5},
    };
    // The caret starts on units slot 7. For 1234.5, Backspace removes the units digit 4 and keeps
    // the decimals, giving 123.5, while '.' moves the caret to decimal slot 8. Ctrl+Delete clears
    // the amount to 0, '-' flips the sign and '+' only makes it positive. A 15-digit amount
    // refuses a sixteenth digit with one beep and no change.
    for (const auto& c : cases) {
        // to_string prints the start value with six decimals, which is enough to tell the cases
        // apart in failure messages.
        const std::string label = std::to_string(c.Start) + " " + c.Keys;
        EditB2(c.Start);
        ASSERT_TRUE(S.Grid.IsEditing()) << label;
        const int beeps = LedgerHost().BeepCount();
        Keys(c.Keys);
        EXPECT_EQ(Ledger().Value(), c.Value) << label;
        EXPECT_EQ(Ledger().Digits().Caret(), c.Caret) << label;
        EXPECT_EQ(LedgerHost().BeepCount() - beeps, c.Beeps) << label;
        // Escape cancels, so B2 keeps its value and the next EditB2 opens the editor afresh.
        PressInLedger(VK_ESCAPE);
    }
}

TEST_F(CurrencyEditTest, TypingOnTheCellStartsANewAmountEnterCommitsAsOneStep)
{
    S.At(2, 2).SetAsFloat(99);
    S.Select(2, 2);
    int changes = 0;
    S.Grid.OnEditChange = [&](TGdCustomGrid&) { ++changes; };
    S.Type(u'7');
    ASSERT_TRUE(S.Grid.IsEditing());
    Keys("5");
    EXPECT_EQ(Ledger().Value(), 75);
    // Two changes are counted, one for the '7' that opens the editor and one for the '5'.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(S.Grid.GetInplaceEditor().GetText(), u"75");
    const std::size_t steps = S.History.ListUndo().size();
    PressInLedger(VK_RETURN);
    EXPECT_FALSE(S.Grid.IsEditing());
    EXPECT_EQ(S.At(2, 2).GetAsFloat(), 75);
    ASSERT_EQ(S.History.ListUndo().size(), steps + 1);
    // The commit is one step labelled as typing 75 in B2, and undoing it brings back 99.
    EXPECT_EQ(S.History.ListUndo().front(), u"在 B2 中键入 \"75\"");
    S.History.Undo();
    EXPECT_EQ(S.At(2, 2).GetAsFloat(), 99);
}

TEST_F(CurrencyEditTest, EscapeCancelsAndAnUnchangedAmountRecordsNothing)
{
    const std::size_t steps = S.History.ListUndo().size();
    EditB2(12.5);
    Keys("9");
    PressInLedger(VK_ESCAPE);
    EXPECT_FALSE(S.Grid.IsEditing());
    EXPECT_EQ(S.At(2, 2).GetAsFloat(), 12.5);
    EditB2(12.5);
    // Moving the caret left and back changes nothing, so Enter commits the same 12.5 and adds no
    // undo step.
    Keys("<L><R>");
    PressInLedger(VK_RETURN);
    EXPECT_EQ(S.History.ListUndo().size(), steps);
}

TEST_F(CurrencyEditTest, TabGoesToTheGridAndCommits)
{
    // The ledger claims Tab itself; pressing it commits 12 and moves the current cell one column
    // right, to (3, 2).
    EXPECT_TRUE(Ledger().WantsKey(VK_TAB, {}));
    EditB2(1);
    Keys("2");
    PressInLedger(VK_TAB);
    EXPECT_FALSE(S.Grid.IsEditing());
    EXPECT_EQ(S.At(2, 2).GetAsFloat(), 12);
    EXPECT_EQ(S.Grid.GetSelection().GetCurrent(), (TPoint{3, 2}));
}

TEST_F(CurrencyEditTest, OtherCharactersAreRefusedOnTheCell)
{
    S.Select(2, 2);
    const int beeps = S.Host.BeepCount();
    S.Type(u'a');
    // A non-digit typed on a ledger cell beeps once and writes no text.
    EXPECT_EQ(S.Host.BeepCount() - beeps, 1);
    EXPECT_EQ(S.At(2, 2).GetText(), u"");
}

TEST_F(CurrencyEditTest, CaretBlinksWhileFocusedAndClicksPlaceIt)
{
    EditB2(1234.5);
    ASSERT_TRUE(Editor().Edit().Focused());
    EXPECT_TRUE(Ledger().CaretShown());
    // The caret blinks on a 500 ms timer, hidden after one interval and shown after the next, and
    // is drawn as one inverted rectangle.
    EXPECT_EQ(LedgerHost().TimerInterval(TGdCustomCurrencyEdit::CaretTimer), 500);
    LedgerHost().AdvanceTime(500);
    EXPECT_FALSE(Ledger().CaretShown());
    LedgerHost().AdvanceTime(500);
    EXPECT_TRUE(Ledger().CaretShown());
    const TGdRecordingCanvas& paint = LedgerHost().Paint();
    EXPECT_EQ(paint.CallsOf(TGdCanvasOp::coInvertRect).size(), 1u);

    // The slot under a click, but not left of the slot before the number (slot 4 here).
    const TRect bounds = Editor().Edit().GetBounds();
    const TGdCurrencyLayout layout = LayoutCurrencySlots(Ledger().Style(), {0, 0, bounds.Width(), bounds.Height()});
    const TRect slot8 = layout.Slot(8);
    // A click in the middle of slot 8 puts the caret there. A click at x 1, inside slot 0, is held
    // at slot 3, the slot just before the digits of 1234.5.
    Ledger().MouseDown(TMouseButton::mbLeft, {}, (slot8.Left + slot8.Right) / 2, 5);
    EXPECT_EQ(Ledger().Digits().Caret(), 8);
    Ledger().MouseDown(TMouseButton::mbLeft, {}, 1, 5);
    EXPECT_EQ(Ledger().Digits().Caret(), 3);

    // Losing focus hides the caret and stops its timer.
    LedgerHost().LoseFocus();
    EXPECT_FALSE(Ledger().CaretShown());
    EXPECT_FALSE(LedgerHost().TimerRunning(TGdCustomCurrencyEdit::CaretTimer));
}

// Random keys never break the amount: its value is its digit text, the caret stays in the
// slots, and no more than 15 significant digits are ever held.
TEST_F(CurrencyEditTest, RandomKeysKeepTheAmountWhole)
{
    // The fixed seed gives the same 5000 keys on every run, so a failure can be repeated.
    std::mt19937 random(20261213);
    const std::string keys[] = {"0", "1", "5", "9", "<B>", "<D>", "<^D>", "<H>", "<E>", "<L>", "<R>", "<^L>", "<^R>", ".", "-", "+"};
    EditB2(0);
    for (int i = 0; i < 5000; ++i) {
        const std::string& key = keys[random() % std::size(keys)];
        Keys(key);
        const TGdCurrencyDigits& digits = Ledger().Digits();
        const double expected = std::stod((digits.IsNegative() ? "-" : "") + digits.Text());
        // The held value must equal the digit text read as a signed number.
        ASSERT_EQ(Ledger().Value(), expected == 0 ? 0 : expected) << i << " " << key;
        ASSERT_GE(digits.Caret(), 0) << i;
        ASSERT_LT(digits.Caret(), 10) << i;
        ASSERT_LE(digits.SignificantDigits(), 15) << i;
    }
}
