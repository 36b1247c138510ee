/*
 * Parsing and messages for the count edits: which keys are accepted, reading a signed decimal with
 * clamping, and the out-of-range message.
 */
#include "app/DialogIntegerEdit.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <climits>
#include <cstdio>

bool IsCountEditKey(char16_t Key) { return (Key >= u'0' && Key <= u'9') || Key == u'\b' || Key == u'-'; }

std::optional<int> ReadCountText(WideStringView Text)
{
    bool negative = false;
    if (!Text.empty() && (Text.front() == u'-' || Text.front() == u'+')) {
        negative = Text.front() == u'-';
        Text.remove_prefix(1);
    }
    if (Text.empty()) return std::nullopt;
    long long value = 0;
    for (const char16_t c : Text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        // Capping at INT_MAX + 1 prevents overflow on long digit strings and lets "-2147483648"
        // reach INT_MIN exactly.
        value = std::min(value * 10 + (c - u'0'), static_cast<long long>(INT_MAX) + 1);
    }
    // For example, "99999999999" becomes INT_MAX. A bare "-" or "+" has already given nullopt.
    return static_cast<int>(std::clamp(negative ? -value : value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

WideString CountRangeMessage(int Min, int Max)
{
    char text[96];
    std::snprintf(text, sizeof text, "请输入%d至%d区间的整数", Min, Max);
    return Utf8ToWide(text);
}
