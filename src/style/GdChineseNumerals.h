#pragma once

#include "style/GdFormatMask.h"

#include <string_view>

// Chinese numerals of the [DBNum1] (lower case) and [DBNum2] (upper case, financial) tags.

// Reads a run of ASCII digits as a Chinese number: 1234 is 一千二百三十四 (壹仟贰佰叁拾肆),
// 1005 is 一千〇五 (壹仟零伍), 12 is 十二 in lower case.
void AppendChineseNumber(std::string_view digits, TGdNumerals numerals, WideString& out);

// Writes each ASCII digit as its Chinese digit: 2001 is 二〇〇一 (贰零零壹).
void AppendChineseDigits(std::string_view digits, TGdNumerals numerals, WideString& out);

// Replaces the ASCII digits of out from position start on: runs right after the decimal
// separator digit by digit, every other run as a number.
void ConvertToChineseNumerals(WideString& out, std::size_t start, char16_t decimalSeparator, TGdNumerals numerals);
