/*
 * Splits tab-separated text into a sheet field by field: a field opening with a quote goes through
 * ReadQuotedField, any other (or an unclosed quoted one) runs to FindSeparator's next tab or line
 * end, CheckFits tests its position, and it is stored at the current column and row. A tab
 * advances the column; a line end resets it and advances the row.
 */
#include "io/VlTextParse.h"

#include "core/GdGridLimits.h"
#include "grid/model/GxSheet.h"
#include "platform/GdError.h"

namespace {

std::size_t FindSeparator(WideStringView Text, std::size_t From)
{
    // The text's length stands for "no separator", so the last field runs to the end.
    const std::size_t at = Text.find_first_of(u"\t\r\n", From);
    return at == WideStringView::npos ? Text.size() : at;
}

// The value of a quoted field opening at Start, and where the field ends (its separator or the
// text's end); false when the quote is never closed.
bool ReadQuotedField(WideStringView Text, std::size_t Start, WideString& Value, std::size_t& End)
{
    std::size_t from = Start + 1;
    for (;;) {
        const std::size_t quote = Text.find(u'"', from);
        if (quote == WideStringView::npos) return false;
        Value.append(Text.substr(from, quote - from));
        // A doubled quote adds one quote and scanning resumes after it: "a""b" reads as a"b.
        if (quote + 1 < Text.size() && Text[quote + 1] == u'"') {
            Value.push_back(u'"');
            from = quote + 2;
            continue;
        }
        End = FindSeparator(Text, quote + 1);
        // An empty value keeps the raw text from the opening quote to the separator, so "" stays
        // two quotes.
        if (Value.empty()) Value.assign(Text.substr(Start, End - Start));
        return true;
    }
}

void CheckFits(int Col, int Row)
{
    if (Col >= GdMaxClientCols || Row >= GdMaxClientRows) throw EGdError(u"文本超出了工作表的最大行数或列数");
}

} // namespace

void ParseTabText(WideStringView Text, TGxSheet& Sheet)
{
    Sheet.Clear();
    int col = 0;
    int row = 0;
    std::size_t pos = 0;
    while (pos < Text.size()) {
        WideString field;
        std::size_t end = 0;
        if (Text[pos] != u'"' || !ReadQuotedField(Text, pos, field, end)) {
            end = FindSeparator(Text, pos);
            field.assign(Text.substr(pos, end - pos));
        }
        // The check comes before storing, so the first field past the limits throws and leaves the
        // sheet partly filled.
        CheckFits(col, row);
        Sheet.SetCell(col, row, std::move(field));
        if (end == Text.size()) break;
        // A separator that is the last character makes pos reach the size and end the loop, so a
        // trailing tab or line end adds no field.
        pos = end + 1;
        if (Text[end] == u'\t') {
            ++col;
            continue;
        }
        // CR followed by LF counts as one line end.
        if (Text[end] == u'\r' && pos < Text.size() && Text[pos] == u'\n') ++pos;
        col = 0;
        ++row;
    }
}
