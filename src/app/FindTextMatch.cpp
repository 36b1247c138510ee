/*
 * Compares cell texts with a search text stored once in folded upper case when case does not
 * count, folding each text character as it is compared instead of copying the text. When the
 * search text's first character compares equal only to itself, candidates are found by a plain
 * scan for it before the rest is compared; otherwise std::search runs with the folding comparison.
 * AppendReplaced builds a replaced text with the same search.
 */
#include "app/FindTextMatch.h"

#include "formula/GdTextCase.h"
#include "grid/model/GdGridClasses.h"

#include <algorithm>

namespace {

// Upper case by the case table, which only ASCII, Latin, Greek, Cyrillic (below U+0460) and the
// full-width Latin letters take part in: CJK and the rest map to themselves without the walk.
char16_t Fold(char16_t c)
{
    if (c < 0x80) return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
    if (c < 0x0460 || (c >= 0xFF41 && c <= 0xFF5A)) return UpperChar(c);
    return c;
}

} // namespace

TFindTextMatch::TFindTextMatch(WideStringView Search, bool CaseSensitive, bool WholeCell, bool InFormula)
    : FSearch(Search), FCaseSensitive(CaseSensitive), FWholeCell(WholeCell), FInFormula(InFormula)
{
    if (!FCaseSensitive) std::ranges::transform(FSearch, FSearch.begin(), Fold);
    // Example: case-insensitive "ab" folds to "AB"; LowerChar of 'A' differs from 'A', so a text's
    // 'a' must be a candidate too and the plain scan is off. For "1b" the first character has no
    // case and the scan is on.
    FFirstIsItself = !FSearch.empty() && (FCaseSensitive || LowerChar(FSearch.front()) == FSearch.front());
    FNumberLike = std::ranges::all_of(FSearch, [](char16_t c) { return WideStringView(u"0123456789+-.,Ee").find(c) != WideStringView::npos; });
}

std::size_t TFindTextMatch::FindFrom(WideStringView Text, std::size_t From) const
{
    // Text characters are folded while search characters already are; folding maps one char16_t to
    // one, so positions in Text stay valid.
    const auto same = [this](char16_t a, char16_t b) { return (FCaseSensitive ? a : Fold(a)) == b; };
    if (Text.size() < FSearch.size()) return WideStringView::npos;
    if (FFirstIsItself) {
        // last is the highest start leaving room for the whole search text; the first character
        // already matched, so the comparison starts one past it.
        const std::size_t last = Text.size() - FSearch.size();
        for (std::size_t at = Text.find(FSearch.front(), From); at != WideStringView::npos && at <= last; at = Text.find(FSearch.front(), at + 1))
            if (std::equal(Text.begin() + static_cast<std::ptrdiff_t>(at + 1), Text.begin() + static_cast<std::ptrdiff_t>(at + FSearch.size()),
                           FSearch.begin() + 1, same))
                return at;
        return WideStringView::npos;
    }
    const auto found = std::search(Text.begin() + static_cast<std::ptrdiff_t>(From), Text.end(), FSearch.begin(), FSearch.end(), same);
    return found == Text.end() ? WideStringView::npos : static_cast<std::size_t>(found - Text.begin());
}

bool TFindTextMatch::MatchFound(WideStringView Text) const
{
    if (Text.empty() || FSearch.empty()) return false;
    // Equal length plus a hit at position 0 means the whole text matches.
    if (FWholeCell) return Text.size() == FSearch.size() && FindFrom(Text, 0) == 0;
    return FindFrom(Text, 0) != WideStringView::npos;
}

bool TFindTextMatch::MatchOtherCell(const TGdCell& Cell) const
{
    if (FSearch.empty()) return false;
    // A null-valued cell skips the value text but can still match by its formula.
    if (Cell.GetValueType() != zvtNull && MatchText(Cell.GetAsWideString())) return true;
    return FInFormula && MatchFormula(Cell);
}

bool TFindTextMatch::MatchFormula(const TGdCell& Cell) const { return Cell.IsFormula() && MatchText(Cell.GetFormula()); }

WideStringView TFindTextMatch::CellText(const TGdCell& Cell, WideString& Scratch)
{
    // The view points into the cell's own storage or into Scratch, so it lasts only while those
    // stay unchanged.
    if (Cell.GetValueType() == zvtString) return Cell.GetStoredText();
    Scratch = Cell.GetAsWideString();
    return Scratch;
}

bool TFindTextMatch::AppendReplaced(WideStringView Text, WideStringView Replacement, WideString& Out) const
{
    if (Text.empty() || FSearch.empty()) return false;
    if (FWholeCell) {
        // The whole-cell case goes through MatchText, keeping the first-character check and the
        // length test.
        if (!MatchText(Text)) return false;
        Out.append(Replacement);
        return true;
    }
    std::size_t at = FindFrom(Text, 0);
    if (at == WideStringView::npos) return false;
    std::size_t from = 0;
    // Occurrences do not overlap: the next search starts past the replaced one. Example: Text
    // "a-a", search "a", Replacement "bb" appends "bb", then "-" and "bb", then the empty rest,
    // giving "bb-bb".
    for (; at != WideStringView::npos; at = FindFrom(Text, from)) {
        Out.append(Text.substr(from, at - from)).append(Replacement);
        from = at + FSearch.size();
    }
    Out.append(Text.substr(from));
    return true;
}
