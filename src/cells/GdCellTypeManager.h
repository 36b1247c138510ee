#pragma once

#include "grid/model/GdGridClasses.h"

#include <string>
#include <string_view>

// The names of the cell types and the cell class each selects, and the standard cell classes by
// their class names.
class TGdCellTypeManager {
public:
    // The type's name; empty for cellDefault.
    static std::string TypeToName(TGdCellType Type);
    // An empty name gives cellDefault; other names compare ignoring case; an unknown name raises
    // "无法识别的单元格类型: %s".
    static TGdCellType NameToType(std::string_view Name);
    // The class a stored type ordinal selects; cellDefault and ordinals outside the types give
    // the text-box class.
    static const TGdCellClass& ClassOfType(int Ordinal);
    // A standard class by its class name ("TGdRadioBoxCell"), or nil.
    static const TGdCellClass* FindClass(std::string_view ClassName);
};
