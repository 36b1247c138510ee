#pragma once

#include "platform/WideString.h"

// Identifiers of the formula language (function names, defined names, TRUE and FALSE, error
// literals) compare ignoring the case of the Latin letters only.
char16_t AsciiUpper(char16_t c);
WideString AsciiUpperCase(WideStringView text);
bool EqualsIgnoringAsciiCase(WideStringView a, WideStringView b);

// Blanks around words and numbers: the space and the tab.
bool IsBlank(char16_t c);
WideStringView TrimBlanks(WideStringView text);

// Numbers in formula text always use ".": formula text travels in files and on the clipboard, so
// it must not depend on the machine.
constexpr char16_t FormulaDecimalSeparator = u'.';
