#pragma once

#include "core/GdFormulaValue.h"
#include "platform/GdLocale.h"
#include "platform/WideString.h"

// What a cell with a number format shows for a number or a text value, as the formula engine's
// TEXT asks for it; a format the formatter refuses (too long) gives "#VALUE!".
WideString FormatFormulaValue(const TGdFormulaValue& Value, WideStringView Format, const TGdLocale& Locale);
