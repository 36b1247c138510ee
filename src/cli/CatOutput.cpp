#include "cli/CatOutput.h"

#include "core/GdNumberText.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// Appends a field, in double quotes when its text would otherwise split the row.
void AppendField(std::string& line, std::string_view text)
{
    // One pass over the bytes (find_first_of looks each byte up in the set on its own).
    const auto splits = [](char c) { return c == '\t' || c == '\r' || c == '\n' || c == '"'; };
    if (std::ranges::none_of(text, splits)) {
        line += text;
        return;
    }
    line += '"';
    for (const char c : text) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

// Appends a number's general text (15 significant digits) without allocating: whole numbers
// directly, others through a scratch text whose room is kept from number to number.
void AppendNumber(std::string& out, double value, WideString& scratch)
{
    if (std::trunc(value) == value && std::fabs(value) < 1e15) {
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value));
        out.append(digits, end);
        return;
    }
    if (!std::isfinite(value)) {
        out += "#NUM!";
        return;
    }
    scratch.clear();
    AppendGeneralText(value, 15, u'.', scratch);
    out.append(scratch.begin(), scratch.end()); // digits, sign, point and exponent: ASCII
}

