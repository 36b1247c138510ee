/*
 * Tests the shared style records behind grid styles. Each TGdGridStyle points at a record kept by
 * ResourceManager, styles with equal contents end on one record, a change copies before it writes,
 * and records that no style uses are freed. It also checks the attribute mask bits each setter
 * marks, the border slots, how format strings are numbered, value formatting, and EffectiveStyle's
 * choice of which style supplies a group.
 */
#include "style/GdGridStyle.h"

#include "platform/GdError.h"

#include <gtest/gtest.h>

namespace {

// A style that counts its change events.
struct TWatchedStyle {
    TGdGridStyle Style;
    int Changes = 0;
    TWatchedStyle()
    {
        // The handler captures this, so a copy of the struct would still count into the original.
        Style.OnChange = [this](TGdGridResObject&) { ++Changes; };
    }
};

} // namespace

TEST(GridStyle, NewStylesShareTheDefaultRecord)
{
    TGdGridStyle style;
    EXPECT_TRUE(style.IsDefault());
    EXPECT_EQ(style.GetBgColor(), clWindow);
    EXPECT_EQ(style.GetHorzAlign(), TGdGridHorzAlign::haGeneral);
    EXPECT_EQ(style.GetVertAlign(), TGdGridVertAlign::vaCenter);
    EXPECT_EQ(style.GetBorderColor(3), clNone);
    EXPECT_EQ(style.GetBorderStyle(3), 0);
    EXPECT_EQ(style.GetFormatIndex(), 0);
    EXPECT_EQ(style.Data().TextColor, clWindowText);
    // A new style holds the default record itself, not a copy.
    EXPECT_EQ(&style.Data(), &DefaultStyle().Data());
}

TEST(GridStyle, ChangesCopyOnWriteAndFireOnlyOnRealChange)
{
    TWatchedStyle a;
    TGdGridStyle b;
    a.Style.SetHorzAlign(TGdGridHorzAlign::haLeft);
    EXPECT_EQ(a.Changes, 1);
    EXPECT_TRUE(b.IsDefault()); // the other style keeps the old record
    EXPECT_FALSE(a.Style.IsDefault());
    // Only the alignment group is marked.
    EXPECT_EQ(a.Style.GetAttrMask(), agAlignment);

    const TGdStyleRecord* node = &a.Style.Data();
    // Setting a value the style already holds, here alignment and format index 0, fires no event
    // and keeps the same record.
    a.Style.SetHorzAlign(TGdGridHorzAlign::haLeft);
    a.Style.SetFormatIndex(0);
    EXPECT_EQ(a.Changes, 1);
    EXPECT_EQ(&a.Style.Data(), node);

    // Back to the old value: the mask keeps the alignment bit, so the style stays off the default.
    a.Style.SetHorzAlign(TGdGridHorzAlign::haGeneral);
    EXPECT_EQ(a.Changes, 2);
    EXPECT_FALSE(a.Style.IsDefault());
}

TEST(GridStyle, EqualChangesEndOnTheSameRecord)
{
    TGdGridStyle a, b;
    for (TGdGridStyle* style : {&a, &b}) {
        style->SetBgColor(clYellow);
        style->SetBorders(AllEdgeSlots, 1, clBlack);
        style->SetFormatString(u"0.00");
        style->SetWrapText(true);
    }
    // Two styles given the same four changes share one record.
    EXPECT_EQ(&a.Data(), &b.Data());
    const std::size_t records = ResourceManager().RecordCount();
    // A copy shares the record and adds none to the manager.
    TGdGridStyle c(a);
    EXPECT_EQ(&c.Data(), &a.Data());
    EXPECT_EQ(ResourceManager().RecordCount(), records);
}

TEST(GridStyle, UnusedRecordsAreFreed)
{
    const std::size_t records = ResourceManager().RecordCount();
    {
        TGdGridStyle style;
        // A value that no other live style uses, so a new record is made.
        style.SetExtraValue(0xC0FFEE);
        EXPECT_EQ(ResourceManager().RecordCount(), records + 1);
    }
    // Destroying the style at the end of the scope frees its record.
    EXPECT_EQ(ResourceManager().RecordCount(), records);
}

TEST(GridStyle, BackgroundSetAndRemovedReturnsToTheOldRecord)
{
    TWatchedStyle a;
    a.Style.SetBgColor(clRed);
    EXPECT_EQ(a.Style.GetAttrMask(), agBackground);
    // clNone removes the background: the getter falls back to clWindow, the mask bit clears and
    // the style is back on the default record, unlike alignment set back to its old value.
    a.Style.SetBgColor(clNone);
    EXPECT_EQ(a.Style.GetBgColor(), clWindow);
    EXPECT_TRUE(a.Style.IsDefault());
    EXPECT_EQ(a.Changes, 2);
}

TEST(GridStyle, OptionsAndTheirMaskBits)
{
    struct TCase {
        void (*Change)(TGdGridStyle&);
        std::uint8_t Mask;
    };
    const TCase cases[] = {
        {[](TGdGridStyle& s) { s.SetLocked(true); }, agProtection | agOptions},
        {[](TGdGridStyle& s) { s.SetHidden(true); }, agOptions},
        {[](TGdGridStyle& s) { s.SetShrinkToFit(true); }, agOptions},
        {[](TGdGridStyle& s) { s.SetWrapText(false); }, agAlignment},
        {[](TGdGridStyle& s) { s.SetLocked(false); }, agProtection},
        {[](TGdGridStyle& s) { s.SetHidden(false); }, agOptions},
        {[](TGdGridStyle& s) { s.SetOptions({TGdCellOption::gcoWrapText}); }, agAlignment | agOptions},
        {[](TGdGridStyle& s) { s.SetOptions({TGdCellOption::gcoLocked}); }, agProtection | agOptions},
        {[](TGdGridStyle& s) { s.SetBorderColor(0, clRed); }, agBorders},
        {[](TGdGridStyle& s) { s.SetBorders(0, 1, clRed); }, agBorders},
        {[](TGdGridStyle& s) { s.SetFormatIndex(9); }, agNumberFormat},
        {[](TGdGridStyle& s) { s.SetExtraValue(7); }, 0},
    };
    // Each case starts from a new default style. Setting Locked marks protection and options,
    // clearing it marks only protection, clearing Hidden still marks options, wrap text counts as
    // alignment, and the extra value marks no group.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        TGdGridStyle style;
        cases[i].Change(style);
        EXPECT_EQ(style.GetAttrMask(), cases[i].Mask) << "case " << i;
    }
    TGdGridStyle style;
    style.SetLocked(true);
    EXPECT_TRUE(style.Locked());
    style.SetLocked(false);
    EXPECT_FALSE(style.Locked());
}

TEST(GridStyle, BorderSetsChangeOnlySlotsZeroToNine)
{
    TGdGridStyle style;
    // 0xFFFF sets every slot below BorderSlotCount, and the bits beyond them are dropped.
    style.SetBorders(0xFFFF, 2, clBlue);
    for (int slot = 0; slot < BorderSlotCount; ++slot) {
        EXPECT_EQ(style.GetBorderStyle(slot), 2);
        EXPECT_EQ(style.GetBorderColor(slot), clBlue);
    }
    // Clearing the diagonal slots leaves slot 3 as it was and clears slot 4.
    style.SetBorders(AllDiagonalSlots, 0, clNone);
    EXPECT_EQ(style.GetBorderStyle(3), 2);
    EXPECT_EQ(style.GetBorderStyle(4), 0);
    style.SetBorder(12, 5, clRed); // outside the slots: ignored
    EXPECT_EQ(style.GetBorderStyle(12), 0);
}

TEST(GridStyle, FormatStringsAndTheirIndexes)
{
    TGdResourceManager& manager = ResourceManager();
    // An empty string and General in any case both give index 0, and bracketed codes such as [h]
    // or colour names match in any case.
    EXPECT_EQ(manager.FormatIndexOf(u""), 0);
    EXPECT_EQ(manager.FormatIndexOf(u"General"), 0);
    EXPECT_EQ(manager.FormatIndexOf(u"GENERAL"), 0);
    EXPECT_EQ(manager.FormatIndexOf(u"0.00"), 2);
    EXPECT_EQ(manager.FormatIndexOf(u"[h]:mm:ss"), 46);
    EXPECT_EQ(manager.FormatIndexOf(u"[H]:mm:ss"), 46);
    EXPECT_EQ(manager.FormatIndexOf(u"[red]0.00"), manager.FormatIndexOf(u"[Red]0.00"));
    // Texts that display differently are different formats.
    EXPECT_NE(manager.FormatIndexOf(u"0\"kg\""), manager.FormatIndexOf(u"0\"KG\""));
    EXPECT_NE(manager.FormatIndexOf(u"yyyy"), manager.FormatIndexOf(u"YYYY"));
    // A new custom format (the count makes the text new on every run) is appended at the end.
    const std::size_t count = manager.FormatCount();
    const std::string number = std::to_string(count);
    const WideString text = u"0.000\"m" + WideString(number.begin(), number.end()) + u"\"";
    const std::uint16_t custom = manager.FormatIndexOf(text);
    EXPECT_EQ(custom, count);
    EXPECT_EQ(manager.FormatCount(), count + 1);
    EXPECT_EQ(manager.FormatIndexOf(text), custom);
    EXPECT_EQ(manager.FormatString(custom), text);
    // An index past the list gives an empty string.
    EXPECT_EQ(manager.FormatString(60000), u"");
    EXPECT_EQ(manager.FormatString(41), u"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)");
}

TEST(GridStyle, OverlongFormatIsRefusedAndThePreviousFormatKept)
{
    TWatchedStyle a;
    a.Style.SetFormatString(u"0.00");
    // Format strings over 255 characters throw, and the style and its event count stay as they
    // were.
    EXPECT_THROW(a.Style.SetFormatString(WideString(256, u'0')), EGdError);
    EXPECT_EQ(a.Style.GetFormatString(), u"0.00");
    EXPECT_EQ(a.Changes, 1);
    EXPECT_NO_THROW(a.Style.SetFormatString(WideString(255, u'0')));
}

TEST(GridStyle, FormatValueAndQueries)
{
    TGdGridStyle style;
    TColor color = clWindowText;
    WideString text;
    // Under the general format the value prints unchanged.
    style.FormatValue(1234.5678, color, text);
    EXPECT_EQ(text, u"1234.5678");
    style.SetFormatString(u"#,##0.00;[红色]-#,##0.00");
    // With two sections, positives use the first and negatives use the second with its colour;
    // color is left alone for a positive value.
    style.FormatValue(1234.5678, color, text);
    EXPECT_EQ(text, u"1,234.57");
    EXPECT_EQ(color, clWindowText);
    style.FormatValue(-1, color, text);
    EXPECT_EQ(text, u"-1.00");
    EXPECT_EQ(color, clRed);
    EXPECT_TRUE(style.IsThousandsFormat());
    EXPECT_FALSE(style.IsDateTimeFormat());

    style.SetFormatIndex(14);
    style.FormatValue(36964, color, text);
    EXPECT_EQ(text, u"2001/3/14");
    EXPECT_TRUE(style.IsDateTimeFormat());
    EXPECT_TRUE(style.HasDatePart());
    style.SetFormatIndex(11);
    EXPECT_TRUE(style.IsScientificFormat());
    style.SetFormatIndex(9);
    EXPECT_TRUE(style.IsPercentFormat());
    style.SetFormatIndex(40000); // beyond the list: general
    style.FormatValue(0.5, color, text);
    EXPECT_EQ(text, u"0.5");
    EXPECT_FALSE(style.IsPercentFormat());
}

TEST(GridStyle, AssignAndReset)
{
    TWatchedStyle a;
    TGdGridStyle b;
    b.SetVertAlign(TGdGridVertAlign::vaTop);
    // Assign makes a share b's record, so assigning the same record again fires nothing.
    a.Style.Assign(b);
    EXPECT_EQ(&a.Style.Data(), &b.Data());
    a.Style.Assign(b);
    EXPECT_EQ(a.Changes, 1);
    // Reset fires once more and puts the style back on the default record.
    a.Style.ResetToDefault();
    EXPECT_TRUE(a.Style.IsDefault());
    EXPECT_EQ(a.Changes, 2);
}

TEST(GridStyle, EffectiveStyleRule)
{
    TGdGridStyle cell, column, row, grid;
    // With no group set anywhere the grid supplies alignment, and passing true makes the cell win
    // outright.
    EXPECT_EQ(&EffectiveStyle(TGdStyleGroup::sgAlignment, cell, false, column, &row, grid), &grid);
    EXPECT_EQ(&EffectiveStyle(TGdStyleGroup::sgAlignment, cell, true, column, &row, grid), &cell);
    row.SetHorzAlign(TGdGridHorzAlign::haRight);
    // A row with the group set beats the grid, and a null row is skipped.
    EXPECT_EQ(&EffectiveStyle(TGdStyleGroup::sgAlignment, cell, false, column, &row, grid), &row);
    EXPECT_EQ(&EffectiveStyle(TGdStyleGroup::sgAlignment, cell, false, column, nullptr, grid), &grid);
    column.SetHorzAlign(TGdGridHorzAlign::haLeft);
    // A column with the group set beats the row.
    EXPECT_EQ(&EffectiveStyle(TGdStyleGroup::sgAlignment, cell, false, column, &row, grid), &column);
    // Each group is chosen on its own: column and row set only alignment, so the number format
    // still comes from the grid.
    EXPECT_EQ(&EffectiveStyle(TGdStyleGroup::sgNumberFormat, cell, false, column, &row, grid), &grid);
    cell.SetBgColor(clRed);
    // The cell's own background wins for that group, while alignment still comes from the column.
    EXPECT_EQ(&EffectiveStyle(TGdStyleGroup::sgBackground, cell, false, column, &row, grid), &cell);
    EXPECT_EQ(&EffectiveStyle(TGdStyleGroup::sgAlignment, cell, false, column, &row, grid), &column);
}

TEST(GridStyle, RecordHash)
{
    TGdStyleRecord record;
    // A default record and a value-initialised one hash alike, and a changed format index gives a
    // different hash here.
    const std::uint16_t hash = HashStyleRecord(record);
    EXPECT_EQ(HashStyleRecord(TGdStyleRecord{}), hash);
    record.FormatIndex = 1;
    EXPECT_NE(HashStyleRecord(record), hash);
}
