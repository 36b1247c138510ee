/*
 * Maps cell types to their names and ordinals to cell classes, and finds the standard classes by
 * class name. TypeNames is indexed by type ordinal for both directions of the name mapping.
 * ClassOfType uses a switch and falls back to the text-box class. FindClass searches a fixed list
 * of standard classes.
 */
#include "cells/GdCellTypeManager.h"

#include "cells/GdDataHeaderCell2.h"
#include "cells/GdStdCells.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// A name's position is the type ordinal that NameToType returns and that TypeToName reads.
constexpr std::array<const char*, 12> TypeNames{"Normal", "TextBox", "CheckBox", "RadioBox", "ComboBox", "NumberSpin",
                                               "Chart",  "Button",  "Image",    "Calendar", "Currency", "DropDownList"};

bool SameIgnoringCase(std::string_view A, std::string_view B)
{
    // Lengths must match, and letters compare through tolower in the C locale's sense.
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

const std::array<const TGdCellClass*, 16>& StandardClasses()
{
    // Built once on the first call; it is the only set FindClass searches.
    static const std::array<const TGdCellClass*, 16> classes{
        &CellClassOf<TGdTextBoxCell>(),     &CellClassOf<TGdCheckBoxCell>(),    &CellClassOf<TGdRadioBoxCell>(),
        &CellClassOf<TGdImageCell>(),       &CellClassOf<TGdEllipsisBtnCell>(), &CellClassOf<TGxProFixedCell>(),
        &CellClassOf<TGxProCheckBoxCell>(), &CellClassOf<TGxCheckBoxCell>(),    &CellClassOf<TGxProEditCell>(),
        &CellClassOf<TGxBooleanCell>(),     &CellClassOf<TGxFixedCellXP>(),     &CellClassOf<TGxCustomComboCell>(),
        &CellClassOf<TGxComboCell>(),       &CellClassOf<TGdDataHeaderCell2>(), &CellClassOf<TGdCurrencyCell>(),
        &CellClassOf<TGdCalendarCell>()};
    return classes;
}

} // namespace

std::string TGdCellTypeManager::TypeToName(TGdCellType Type)
{
    // Ordinals past the table also give an empty name instead of indexing out of range.
    if (Type == cellDefault || Type >= TypeNames.size()) return {};
    return TypeNames[Type];
}

TGdCellType TGdCellTypeManager::NameToType(std::string_view Name)
{
    if (Name.empty()) return cellDefault;
    for (std::size_t i = 0; i < TypeNames.size(); ++i)
        if (SameIgnoringCase(Name, TypeNames[i])) return static_cast<TGdCellType>(i);
    // An unknown name raises EGdError with the name appended to the message.
    throw EGdError(u"无法识别的单元格类型: " + Utf8ToWide(Name));
}

const TGdCellClass& TGdCellTypeManager::ClassOfType(int Ordinal)
{
    switch (Ordinal) {
    case cellCheckBox: return CellClassOf<TGdCheckBoxCell>();
    case cellRadioBox: return CellClassOf<TGdRadioBoxCell>();
    case cellEllipsisBtn: return CellClassOf<TGdEllipsisBtnCell>();
    case cellImageBox: return CellClassOf<TGdImageCell>();
    case cellChart: return CellClassOf<TGdChart>();
    case cellComboBox: return CellClassOf<TGdComboBoxCell>();
    case cellNumberSpin: return CellClassOf<TGdNumberSpinCell>();
    case cellDropDownList: return CellClassOf<TGdDropDownListCell>();
    case cellCalendar: return CellClassOf<TGdCalendarCell>();
    case cellCurrency: return CellClassOf<TGdCurrencyCell>();
    // Every ordinal not listed above, cellDefault included, gives the text-box class.
    default: return CellClassOf<TGdTextBoxCell>();
    }
}

const TGdCellClass* TGdCellTypeManager::FindClass(std::string_view ClassName)
{
    for (const TGdCellClass* cellClass : StandardClasses())
        if (ClassName == cellClass->Name) return cellClass;
    return nullptr;
}
