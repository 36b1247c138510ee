#pragma once

#include "platform/WideString.h"

#include <optional>

// The count edits of the insert and sheet settings dialogs.
inline constexpr const char16_t* NotIntegerMessage = u"请输入一个整数数字";

// Keys a count edit takes as typed: digits, backspace and the minus key. Pasted text is not
// filtered: the OK checks read it.
bool IsCountEditKey(char16_t Key);
// The integer a count edit holds: an optional sign and digits, nothing else. Values beyond int
// are clamped to its range, so that a range check still refuses them.
std::optional<int> ReadCountText(WideStringView Text);
// "请输入%d至%d区间的整数" with the bounds.
WideString CountRangeMessage(int Min, int Max);
