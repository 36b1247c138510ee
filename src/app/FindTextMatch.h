#pragma once

#include "grid/model/GdGridClasses.h"
#include "platform/WideString.h"

// How the find dialog compares a cell with the search text: letter case folded unless
// CaseSensitive, the whole text or any part of it, and the formula text as a second chance when
// InFormula. An empty search text matches nothing.
class TFindTextMatch {
public:
    TFindTextMatch(WideStringView Search, bool CaseSensitive, bool WholeCell, bool InFormula);

    bool IsEmpty() const { return FSearch.empty(); }
    // The cell's text (a formula cell's result), else with InFormula its formula text. Text
    // cells, most of what a sheet holds, are compared where their characters are stored.
    bool MatchCell(const TGdCell& Cell) const
    {
        const TGdCellValueType type = Cell.GetValueType();
        if (type == zvtString) return MatchText(Cell.GetStoredText()) || (FInFormula && MatchFormula(Cell));
        if ((type == zvtNumber || type == zvtInteger) && !FNumberLike) return false;
        return MatchOtherCell(Cell);
    }
    bool MatchText(WideStringView Text) const
    {
        // Most texts lack the search text's first character: they are passed over right here.
        if (FFirstIsItself && Text.find(FSearch.front()) == WideStringView::npos) return false;
        return MatchFound(Text);
    }
    // Appends to Out the text with every occurrence of the search text replaced (the whole text
    // when WholeCell), compared by the same case rule; false (Out as it was) when Text does not
    // match.
    bool AppendReplaced(WideStringView Text, WideStringView Replacement, WideString& Out) const;
    bool InFormula() const { return FInFormula; }
    // The text a cell is compared by: a text cell's characters where they are stored, any other
    // cell's text (a formula's result) made in Scratch.
    static WideStringView CellText(const TGdCell& Cell, WideString& Scratch);

private:
    // MatchText past its first-character check.
    bool MatchFound(WideStringView Text) const;
    // MatchCell for cells other than texts and numbers that cannot hold the search text.
    bool MatchOtherCell(const TGdCell& Cell) const;
    bool MatchFormula(const TGdCell& Cell) const;
    // Where the search text next occurs in Text from From on; npos for nowhere.
    std::size_t FindFrom(WideStringView Text, std::size_t From) const;

    WideString FSearch; // upper-cased unless case-sensitive
    // Whether the search text could occur in a number's text (digits, signs, separators and an
    // exponent only); when not, numbers are not turned into text at all.
    bool FNumberLike = false;
    // Whether only the search text's first character itself compares equal to it (it has no
    // case, or case counts): the candidates are then found by a plain scan for it.
    bool FFirstIsItself = false;
    bool FCaseSensitive;
    bool FWholeCell;
    bool FInFormula;
};
