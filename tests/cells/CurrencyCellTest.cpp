/*
 * Checks ledger cells, which show an amount one digit per fixed-width slot, with thin coloured
 * lines between the slots. LayoutCurrencySlots turns a style and a rectangle into slot and line
 * positions. LedgerAmountText formats the number, FitLedgerText fits it to the slots, and
 * PaintLedgerLines and PaintLedgerText draw onto a recording canvas. Tests read the drawing back
 * by mapping the horizontal middle of each drawn run to a slot, so the expected strings list slot
 * contents from left to right.
 */
#include "cells/GdCurrencyCell.h"
#include "cells/GdCurrencyLayout.h"
#include "cells/GdStdCells.h"
#include "grid/view/GdCellPaint.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"
#include "platform/headless/RecordingCanvas.h"
#include "style/GdStyleResources.h"
#include "support/TestSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// What each slot shows: one character per slot (found by the middle of the character drawn), a
// space for an empty slot.
std::u16string SlotsOf(const TGdRecordingCanvas& Canvas, const TGdCurrencyLayout& Layout)
{
    // Every slot starts as a space, so slots with nothing drawn compare as blanks; each run is
    // taken to fill one slot, so only its first character is kept.
    std::u16string slots(static_cast<std::size_t>(Layout.Count), u' ');
    for (const TGdCanvasCall& call : Canvas.Calls()) {
        if (call.Op != TGdCanvasOp::coTextOut && call.Op != TGdCanvasOp::coDrawText) continue;
        for (const TGdTextRun& run : call.Runs) {
            const int middle = run.Position.X + Canvas.TextMetrics().TextWidth(call.Font, run.Text) / 2;
            slots[static_cast<std::size_t>(Layout.SlotAt(middle))] = run.Text.front();
        }
    }
    return slots;
}

// Ledger cells in column B, painted alone into a 110-pixel rectangle: with 10 slots and 1-pixel
// lines each slot is 10 pixels wide and slot 0 takes the one pixel left over.
class CurrencyCellTest : public ::testing::Test {
public:
    static constexpr TRect Rect{0, 0, 110, 20};

    // Column 2 (B) gets the currency cell class, so any cell made there, including B2 used
    // throughout, is a ledger cell.
    CurrencyCellTest() { S.Grid.SetColumnCellClass(2, &CellClassOf<TGdCurrencyCell>()); }
    TGdCell& Cell() { return S.At(2, 2); }
    // What each slot shows after painting: one character per slot, a space for an empty one.
    std::u16string PaintedSlots()
    {
        Canvas.ClearCalls();
        // Paints B2 alone into Rect, then rebuilds the layout from the cell's number format, so
        // SlotsOf maps positions with the same slots the painter used.
        TGdCurrencyCell::PaintPosition({S.Grid, Canvas, Rect, 2, 2, S.Grid.FindCell(2, 2)});
        return SlotsOf(Canvas, LayoutCurrencySlots(CurrencyStyleForFormat(FormatIndex()), Rect));
    }
    std::uint16_t FormatIndex() { return Cell().EffectiveStyle(TGdStyleGroup::sgNumberFormat).GetFormatIndex(); }
    std::vector<const TGdCanvasCall*> Lines() const
    {
        std::vector<const TGdCanvasCall*> lines;
        for (const TGdCanvasCall* call : Canvas.CallsOf(TGdCanvasOp::coFillRect))
            if (call->Rect.Width() == 1 && call->Rect.Height() == Rect.Height()) lines.push_back(call);
        return lines;
    }

    TTestSheet S{6, 11};
    TGdRecordingCanvas Canvas{200, 40};
};

} // namespace

TEST(CurrencyLayout, SlotsLinesAndColours)
{
    const struct {
        int Width, Slots, Decimals, LineWidth;
        int SlotWidth, Remainder;
        std::vector<int> LineX;
        std::u16string Colours; // per line from line 1: d decimal, k thousands, s ordinary
    } cases[] = {
        {110, 10, 2, 1, 10, 1, {11, 22, 33, 44, 55, 66, 77, 88, 99}, u"sksskssds"},
        {100, 10, 2, 1, 9, 1, {10, 20, 30, 40, 50, 60, 70, 80, 90}, u"sksskssds"},
        {50, 4, 0, 2, 11, 0, {11, 24, 37}, u"kss"},
        {60, 5, 3, 0, 12, 0, {12, 24, 36, 48}, u"sdss"},
        {5, 10, 2, 1, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}, u"sksskssds"},
    };
    for (const auto& c : cases) {
        TGdCurrencyCellStyle style;
        style.SetDigitalNumber(c.Slots);
        style.SetDecimalNumber(c.Decimals);
        style.SetLineWidth(c.LineWidth);
        // In the 50-pixel case the three two-pixel lines take 6 pixels, leaving exactly 11 per
        // slot. In the 5-pixel case the nine lines alone do not fit, so slot width and remainder
        // come out 0 and each line sits one pixel right of the last.
        const TGdCurrencyLayout layout = LayoutCurrencySlots(style, {0, 0, c.Width, 20});
        EXPECT_EQ(layout.SlotWidth, c.SlotWidth) << c.Width;
        EXPECT_EQ(layout.Remainder, c.Remainder) << c.Width;
        EXPECT_EQ(layout.Slot(0), (TRect{0, 0, c.SlotWidth + c.Remainder, 20})) << c.Width;
        for (int k = 1; k < c.Slots; ++k) {
            EXPECT_EQ(layout.LineX(k), c.LineX[static_cast<std::size_t>(k - 1)]) << c.Width << " line " << k;
            // Each slot begins right after the line on its left, so a line covers LineWidth pixels
            // starting at LineX.
            EXPECT_EQ(layout.Slot(k).Left, layout.LineX(k) + c.LineWidth) << c.Width << " slot " << k;
            const char16_t kind = c.Colours[static_cast<std::size_t>(k - 1)];
            const TColor colour = kind == u'd' ? clRed : kind == u'k' ? clBlue : clSilver;
            EXPECT_EQ(CurrencyLineColor(style, k), colour) << c.Width << " line " << k;
        }
    }
}

// The slot count, decimals and line width refuse values that would leave no units slot.
TEST(CurrencyLayout, StyleRefusesImpossibleSlots)
{
    TGdCurrencyCellStyle style;
    EXPECT_THROW(style.SetDigitalNumber(0), EGdError);
    EXPECT_THROW(style.SetDigitalNumber(2), EGdError) << "no slot left for the units";
    EXPECT_THROW(style.SetDecimalNumber(-1), EGdError);
    EXPECT_THROW(style.SetDecimalNumber(10), EGdError);
    EXPECT_THROW(style.SetLineWidth(-1), EGdError);
    // The refused calls leave the defaults of 10 slots, 2 decimals and 1-pixel lines untouched.
    EXPECT_EQ(style.GetDigitalNumber(), 10);
    EXPECT_EQ(style.GetDecimalNumber(), 2);
    EXPECT_EQ(style.GetLineWidth(), 1);
    // Decimals go to 0 first, because setting one slot while 2 decimals remain would leave no
    // units slot and be refused, like the 2 above.
    style.SetDecimalNumber(0);
    style.SetDigitalNumber(1);
    EXPECT_EQ(style.UnitsSlot(), 0);
}

TEST(CurrencyLayout, AmountTextRoundsAsNumbersDo)
{
    EXPECT_EQ(LedgerAmountText(1234.5, 2, true), "1234.50");
    // The double nearest 1.005 lies just below it, so the expected 1.01 needs rounding that does
    // not fall to 1.00 on that representation error.
    EXPECT_EQ(LedgerAmountText(1.005, 2, true), "1.01");
    EXPECT_EQ(LedgerAmountText(-0.001, 2, true), "0.00") << "no sign on a zero";
    EXPECT_EQ(LedgerAmountText(-7, 0, true), "-7");
    EXPECT_EQ(LedgerAmountText(-7, 0, false), "7");
    EXPECT_EQ(LedgerAmountText(0.05, 3, true), "0.050");
    // A value with no finite digits gives nullopt rather than text.
    EXPECT_EQ(LedgerAmountText(std::numeric_limits<double>::infinity(), 2, true), std::nullopt);
}

TEST_F(CurrencyCellTest, PaintsDigitsInTheirSlots)
{
    const struct {
        const char* Name;
        double Value;
        std::u16string Slots;
    } cases[] = {
        {"1234.5", 1234.5, u"   ￥123450"},
        {"0 shows nothing", 0, u"          "},
        {"-1234.5 with its sign", -1234.5, u"  ￥-123450"},
        {"overflow keeps the symbol's slot", 123456789, u"￥*********"},
        {"one free slot takes the symbol", 1234567.89, u"￥123456789"},
    };
    // With 2 decimals, 1234.5 becomes the six digits 123450 in slots 4 to 9, and the symbol takes
    // slot 3; a minus sign pushes the symbol one slot further left. 123456789 needs 11 digit
    // slots, more than the 10 available, so asterisks fill the slots after the symbol. 1234567.89
    // needs nine slots and leaves exactly slot 0 for the symbol.
    for (const auto& c : cases) {
        Cell().SetAsFloat(c.Value);
        EXPECT_EQ(PaintedSlots(), c.Slots) << c.Name;
        // The nine lines between the ten slots are painted whether or not any digits are.
        EXPECT_EQ(Lines().size(), 9u) << c.Name;
    }
}

// The options of the style (the cells share constant styles, so these paint a ledger text as the
// cell does).
TEST_F(CurrencyCellTest, StyleOptionsChangeWhatTheSlotsShow)
{
    const struct {
        const char* Name;
        double Value;
        std::function<void(TGdCurrencyCellStyle&)> Setup;
        std::u16string Slots;
    } cases[] = {
        {"0 with HideZero off", 0, [](TGdCurrencyCellStyle& s) { s.SetHideZero(false); }, u"      ￥000"},
        {"aligned symbol", 1234.5, [](TGdCurrencyCellStyle& s) { s.SetCurrencySymbolAligned(true); }, u"￥   123450"},
        {"negative without its sign", -1234.5, [](TGdCurrencyCellStyle& s) { s.SetShowNegativeSign(false); }, u"   ￥123450"},
        {"overflow without a symbol", 123456789, [](TGdCurrencyCellStyle& s) { s.SetCurrencySymbol(u""); }, u"**********"},
        {"exactly full without a symbol", 12345678, [](TGdCurrencyCellStyle& s) { s.SetCurrencySymbol(u""); }, u"1234567800"},
        {"no decimals", 42, [](TGdCurrencyCellStyle& s) { s.SetDecimalNumber(0); }, u"       ￥42"},
    };
    // Without a symbol all ten slots hold digits: 12345678 with 2 decimals fills them exactly,
    // while one more digit overflows into asterisks across every slot.
    for (const auto& c : cases) {
        TGdCurrencyCellStyle style;
        c.Setup(style);
        const TGdCurrencyLayout layout = LayoutCurrencySlots(style, Rect);
        Canvas.ClearCalls();
        PaintLedgerLines(Canvas, style, layout);
        // These calls bypass the cell, so the test repeats the cell's rule that a hidden zero
        // paints only the lines.
        if (!(style.GetHideZero() && c.Value == 0))
            PaintLedgerText(Canvas, style, layout,
                            FitLedgerText(style, LedgerAmountText(c.Value, style.GetDecimalNumber(), style.GetShowNegativeSign())),
                            TGdGridVertAlign::vaCenter);
        EXPECT_EQ(SlotsOf(Canvas, layout), c.Slots) << c.Name;
    }
}

TEST_F(CurrencyCellTest, LinesMarkThePointAndThousands)
{
    Cell().SetAsFloat(1234.5);
    PaintedSlots();
    const std::vector<const TGdCanvasCall*> lines = Lines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[7]->Rect.Left, 88) << "left of slot 8";
    EXPECT_EQ(lines[7]->Brush.Color, clRed);
    EXPECT_EQ(lines[4]->Brush.Color, clBlue);
    EXPECT_EQ(lines[1]->Brush.Color, clBlue);
    EXPECT_EQ(lines[0]->Brush.Color, clSilver);
}

TEST_F(CurrencyCellTest, FormatIndex1002GivesThreeDecimalSlots)
{
    TGdResourceManager& resources = ResourceManager();
    // Registers distinct dummy formats, each made unique by its quoted number, until the resource
    // table has an entry at index ThreeDecimalCurrencyFormat. This makes the index set below refer
    // to an existing format.
    for (int i = 0; resources.FormatCount() <= ThreeDecimalCurrencyFormat; ++i)
        resources.FormatIndexOf(u"0.00\"" + Utf8ToWide(std::to_string(i)) + u"\"");
    Cell().ChangeStyle([](TGdGridStyle& style) { style.SetFormatIndex(ThreeDecimalCurrencyFormat); });
    Cell().SetAsFloat(1.5);
    EXPECT_EQ(PaintedSlots(), u"     ￥1500");
    EXPECT_EQ(Lines()[6]->Brush.Color, clRed) << "left of slot 7";
}

TEST_F(CurrencyCellTest, TextShowsOverTheSlotLines)
{
    // Text that is not a number is still drawn, over the same slot lines.
    Cell().SetAsWideString(u"abc");
    PaintedSlots();
    EXPECT_EQ(Lines().size(), 9u);
    EXPECT_NE(Canvas.FindText(u"abc"), nullptr);
}
