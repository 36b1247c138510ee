#pragma once

#include <string>
#include <string_view>

// Texts of cells, formulas, titles and tags: UTF-16, as files and the clipboard store them.
using WideString = std::u16string;
using WideStringView = std::u16string_view;
