/*
 * Checks TGdCellTypeManager's mappings from cell-type values to names and to cell classes.
 * TypeToName gives an empty name for the default type, and NameToType maps the empty name back to
 * it. NameToType is fed lowercased names, so for these names it needs no exact case. Unknown names
 * throw EGdError, while ordinals that fit no listed type fall back to the text-box class.
 * FindClass looks a class up by its class name and returns nullptr for an unknown one.
 */
#include "cells/GdCellTypeManager.h"
#include "cells/GdStdCells.h"
#include "platform/GdError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

TEST(CellTypeManager, NamesBothWays)
{
    const struct {
        TGdCellType Type;
        const char* Name;
    } cases[] = {{cellDefault, "Normal"},     {cellTextBox, "TextBox"},    {cellCheckBox, "CheckBox"},
                 {cellRadioBox, "RadioBox"},  {cellComboBox, "ComboBox"},  {cellNumberSpin, "NumberSpin"},
                 {cellChart, "Chart"},        {cellEllipsisBtn, "Button"}, {cellImageBox, "Image"},
                 {cellCalendar, "Calendar"},  {cellCurrency, "Currency"},  {cellDropDownList, "DropDownList"}};
    for (const auto& c : cases) {
        // cellDefault's name in the table serves only the lowercase lookup; TypeToName gives an
        // empty string for it.
        EXPECT_EQ(TGdCellTypeManager::TypeToName(c.Type), c.Type == cellDefault ? "" : c.Name) << c.Name;
        std::string lower = c.Name;
        // The cast through unsigned char keeps std::tolower defined for bytes above 127.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        EXPECT_EQ(TGdCellTypeManager::NameToType(lower), c.Type) << c.Name;
    }
    EXPECT_EQ(TGdCellTypeManager::NameToType(""), cellDefault);
    // A name that matches no type must throw; reaching ADD_FAILURE means the call returned
    // instead.
    try {
        TGdCellTypeManager::NameToType("Grid");
        ADD_FAILURE() << "an unknown name is taken";
    } catch (const EGdError& error) {
        EXPECT_EQ(error.Message(), u"无法识别的单元格类型: Grid");
    }
}

TEST(CellTypeManager, ClassesOfTypesAndNames)
{
    EXPECT_EQ(&TGdCellTypeManager::ClassOfType(cellCheckBox), &CellClassOf<TGdCheckBoxCell>());
    EXPECT_EQ(&TGdCellTypeManager::ClassOfType(cellRadioBox), &CellClassOf<TGdRadioBoxCell>());
    EXPECT_EQ(&TGdCellTypeManager::ClassOfType(cellEllipsisBtn), &CellClassOf<TGdEllipsisBtnCell>());
    EXPECT_EQ(&TGdCellTypeManager::ClassOfType(cellImageBox), &CellClassOf<TGdImageCell>());
    EXPECT_EQ(&TGdCellTypeManager::ClassOfType(cellChart), &CellClassOf<TGdChart>());
    EXPECT_EQ(&TGdCellTypeManager::ClassOfType(cellComboBox), &CellClassOf<TGdComboBoxCell>());
    EXPECT_EQ(&TGdCellTypeManager::ClassOfType(cellNumberSpin), &CellClassOf<TGdNumberSpinCell>());
    EXPECT_EQ(&TGdCellTypeManager::ClassOfType(cellDropDownList), &CellClassOf<TGdDropDownListCell>());
    EXPECT_EQ(&TGdCellTypeManager::ClassOfType(cellCalendar), &CellClassOf<TGdCalendarCell>());
    EXPECT_EQ(&TGdCellTypeManager::ClassOfType(cellCurrency), &CellClassOf<TGdCurrencyCell>());
    // -1, the default type itself, 12 and 255 all resolve to the text-box class.
    for (int ordinal : {-1, int{cellDefault}, 12, 255})
        EXPECT_EQ(&TGdCellTypeManager::ClassOfType(ordinal), &CellClassOf<TGdTextBoxCell>()) << "ordinal " << ordinal;
    EXPECT_EQ(TGdCellTypeManager::FindClass("TGdRadioBoxCell"), &CellClassOf<TGdRadioBoxCell>());
    // FindClass also knows a check box class under a TGx-prefixed name.
    EXPECT_EQ(TGdCellTypeManager::FindClass("TGxCheckBoxCell"), &CellClassOf<TGxCheckBoxCell>());
    EXPECT_EQ(TGdCellTypeManager::FindClass("TGdCurrencyCell"), &CellClassOf<TGdCurrencyCell>());
    EXPECT_EQ(TGdCellTypeManager::FindClass("TGdNoSuchCell"), nullptr);
}
