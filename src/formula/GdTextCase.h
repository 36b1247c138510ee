#pragma once

#include "platform/WideString.h"

// Letter case of the scripts whose letters come in pairs within one UTF-16 unit: Latin (basic,
// Latin-1, Extended-A), Greek, Cyrillic and the full-width Latin letters. Other characters (CJK
// among them) have no case and map to themselves.
char16_t UpperChar(char16_t c);
char16_t LowerChar(char16_t c);
WideString UpperText(WideStringView text);
WideString LowerText(WideStringView text);
// Whether a character is a letter with a case (PROPER capitalises after anything else).
bool IsCasedLetter(char16_t c);
