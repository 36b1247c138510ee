// velacli format FORMAT VALUE...: one line per value, the display text, a tab and the colour.
#include "cli/CliCommand.h"

#include "platform/GdError.h"
#include "platform/TextCodec.h"
#include "style/GdNumberFormat.h"

#include <charconv>
#include <cstdio>
#include <ostream>

namespace {

// A whole argument that reads as a number in the C locale ("1.5", "-2e3", "inf", "nan").
bool ParseNumber(std::string_view text, double& value)
{
    // A leading '+' is dropped first because std::from_chars does not accept one. The rest must be
    // consumed to its end, so "12abc" fails and is formatted as text, while "+1.5" gives 1.5.
    if (text.empty()) return false;
    const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size();
}

std::string ColorText(const std::optional<TColor>& color)
{
    if (!color) return "-";
    char text[12];
    // The output is '$' and eight upper-case hex digits, 10 characters with the terminator, so the
    // 12-byte buffer always holds it; a colour of 255 prints "$000000FF".
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(*color));
    return text;
}

} // namespace

int RunFormatCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << "usage: velacli format FORMAT VALUE...\n";
        return ExitUsage;
    }
    // With only FORMAT given the loop prints nothing and the command succeeds.
    const WideString format = Utf8ToWide(args[0]);
    // An error stops at the failing value; the lines for the values before it have already been
    // written to out.
    try {
        for (const std::string_view argument : args.subspan(1)) {
            double number = 0;
            const TGdFormattedValue shown = ParseNumber(argument, number)
                                                ? FormatNumberValue(number, format)
                                                : FormatTextValue(Utf8ToWide(argument), format);
            out << WideToUtf8(shown.Text) << '\t' << ColorText(shown.Color) << '\n';
        }
    } catch (const EGdError& error) {
        err << "velacli: format: " << error.what() << '\n';
        return ExitFailure;
    }
    return ExitOk;
}
