/*
 * Maps each variant type to a display name by its position in the enum, so the name table must
 * follow the enum's order.
 */
#include "core/GdVariant.h"

#include <array>

const char* VarTypeName(TGdVarType Type)
{
    static constexpr std::array<const char*, 18> names = {
        "Empty", "Null", "Smallint", "Integer", "Single", "Double", "Currency", "Date", "OleStr",
        "Error", "Boolean", "ShortInt", "Byte", "Word", "LongWord", "Int64", "UInt64", "String",
    };
    const auto index = static_cast<std::size_t>(Type);
    return index < names.size() ? names[index] : "Unknown";
}
