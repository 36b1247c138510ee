/*
 * Caches the compiled form of one formula so that a formula differing from it only in cell and
 * area references can be compiled without the full parser. Learn records the text, each reference
 * word's position, kind and flags, and a reference to the compiled shape. Compile checks a new
 * text against these word by word, then builds a queue from the same shape with the new cells and
 * areas in its slots. Current ties the cache to one engine, sheet, name count and user function
 * list.
 */
#include "formula/GdFormulaPattern.h"

#include "formula/GdCalcExpress.h"
#include "formula/GdCalcLexer.h"
#include "formula/GdCalcReferences.h"
#include "core/GdFormulaStrings.h"

#include <algorithm>
#include <array>

namespace {

// Longer words and more of them than a copied formula plausibly has are compiled in full.
constexpr std::size_t MaxWordLength = 24;
constexpr std::size_t MaxWords = 16;

bool IsPlainReferenceChar(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'$' || c == u':';
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A word of reference characters that the lexer reads as a word of its own, starting with a letter
// or "$" (a digit would start a number).
bool IsPlainWord(WideStringView word)
{
    return !word.empty() && word.size() <= MaxWordLength && !IsDigit(word.front()) &&
           std::all_of(word.begin(), word.end(), IsPlainReferenceChar);
}

// Gives true at the end of the text, at a blank, or at a character IsFormulaWordDelimiter accepts;
// Learn requires this on both sides of every word.
bool BoundsWord(WideStringView text, std::size_t at)
{
    return at >= text.size() || IsBlank(text[at]) || IsFormulaWordDelimiter(text[at]);
}

} // namespace

TGdFormulaPattern::~TGdFormulaPattern() { Forget(); }

void TGdFormulaPattern::Forget()
{
    if (FShape) FShape->Release();
    FShape = nullptr;
    FWords.clear();
    FText.clear();
}

void TGdFormulaPattern::Learn(WideStringView Text, const std::vector<WideStringView>& ReferenceWords,
                              const TGdCompactQueue& Compiled, const TGdGridCalcExpress& Engine, std::int32_t SheetIndex)
{
    // Forgetting first means every early return below leaves an empty pattern, which Current
    // rejects.
    Forget();
    TGdFormulaShape* shape = Compiled.Shape();
    // There must be one word per shape slot, and at most MaxWords, the size of Compile's fixed
    // arrays.
    if (!shape || ReferenceWords.size() != shape->SlotCount() || ReferenceWords.size() > MaxWords) return;
    std::vector<TWord> words(ReferenceWords.size());
    for (std::size_t i = 0; i < ReferenceWords.size(); ++i) {
        const WideStringView word = ReferenceWords[i];
        // The words must be views into Text: the pointer difference gives each start, so "B2" in
        // "=A1+B2" starts at 4.
        const auto start = static_cast<std::size_t>(word.data() - Text.data());
        if (!IsPlainWord(word) || (start > 0 && !BoundsWord(Text, start - 1)) || !BoundsWord(Text, start + word.size()))
            return;
        words[i].Start = start;
        words[i].Length = word.size();
    }
    for (const TGdToken& token : shape->Tokens()) {
        if (!token.IsCell() && !token.IsArea()) continue;
        // A reference token of any other code makes the formula unsuitable.
        if (token.Code != TGdTokenCode::tkCell && token.Code != TGdTokenCode::tkArea) return;
        // The token's Index is the slot, and so the word, it fills; its flags are kept for
        // comparison with new words.
        TWord& word = words[static_cast<std::size_t>(token.Index)];
        word.Area = token.IsArea();
        word.Flags = token.Flags;
        word.Flags2 = token.Flags2;
    }
    FText = WideString(Text);
    FWords = std::move(words);
    FShape = shape;
    // This AddRef pairs with the Release in Forget.
    FShape->AddRef();
    FEngine = &Engine;
    FSheetIndex = SheetIndex;
    // A change in these counts makes Current false, so Compile gives nothing after a name or user
    // function is added.
    FNameCount = Engine.Names().Count();
    FUserFunctions = Engine.UserFunctions();
    FUserFunctionCount = Engine.UserFunctions() ? Engine.UserFunctions()->Count() : 0;
}

bool TGdFormulaPattern::Current(const TGdGridCalcExpress& Engine, std::int32_t SheetIndex) const
{
    return FShape && FEngine == &Engine && FSheetIndex == SheetIndex && FNameCount == Engine.Names().Count() &&
           FUserFunctions == Engine.UserFunctions() &&
           FUserFunctionCount == (Engine.UserFunctions() ? Engine.UserFunctions()->Count() : 0);
}

std::optional<TGdCompactQueue> TGdFormulaPattern::Compile(WideStringView Text, const TGdGridCalcExpress& Engine,
                                                          std::int32_t SheetIndex) const
{
    if (!Current(Engine, SheetIndex)) return std::nullopt;
    // The text first, whole: cells are looked up (and made) only for a text that fits.
    std::array<TGdCellRect, MaxWords> rects;
    std::size_t from = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < FWords.size(); ++i) {
        const TWord& word = FWords[i];
        // The text between words must match the learnt text exactly. Example: for learnt "=A1+B2"
        // and new "=A2+B3", "=" matches, "A2" is read, then "+" and "B3", and the empty tail
        // matches.
        const WideStringView between = WideStringView(FText).substr(from, word.Start - from);
        if (Text.substr(at, between.size()) != between) return std::nullopt;
        at += between.size();
        std::size_t end = at;
        while (end < Text.size() && IsPlainReferenceChar(Text[end])) ++end;
        const WideStringView written = Text.substr(at, end - at);
        // This length check keeps the word within the MaxWordLength buffer filled below.
        if (!IsPlainWord(written)) return std::nullopt;
        std::array<char16_t, MaxWordLength> upper;
        std::transform(written.begin(), written.end(), upper.begin(),
                       [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; });
        const WideStringView upperWord(upper.data(), written.size());
        const TGdParsedReference reference = ParseReferenceWord(upperWord);
        // The new word must be the same kind of reference as the learnt token, with equal Flags,
        // and equal Flags2 for areas.
        if (reference.Kind != (word.Area ? TGdReferenceKind::rkArea : TGdReferenceKind::rkCell) ||
            reference.Flags != word.Flags || (word.Area && reference.Flags2 != word.Flags2))
            return std::nullopt;
        // The learnt word read as a reference; another one may be a function's name ("LOG10").
        if (written != WideStringView(FText).substr(word.Start, word.Length) && !Engine.ReadsAsReference(upperWord))
            return std::nullopt;
        rects[i] = reference.Rect;
        from = word.Start + word.Length;
        at = end;
    }
    if (Text.substr(at) != WideStringView(FText).substr(from)) return std::nullopt;

    std::array<TGdReferenceSlot, MaxWords> slots;
    std::size_t filled = 0;
    const auto releaseAreas = [&] {
        for (std::size_t i = 0; i < filled; ++i)
            if (FWords[i].Area) slots[i].Area->Release();
    };
    // Each area taken gets an AddRef. On a missing area or an exception, the areas taken so far
    // are released; on success they stay in the slots handed to the queue.
    try {
        for (; filled < FWords.size(); ++filled) {
            const TGdCellRect& rect = rects[filled];
            if (!FWords[filled].Area) {
                // Without an OnGetCell handler, the cell slot is null.
                slots[filled].Cell = Engine.OnGetCell ? Engine.OnGetCell(SheetIndex, rect.Left, rect.Top) : nullptr;
                continue;
            }
            IGdFormulaArea* area = Engine.OnGetArea ? Engine.OnGetArea(SheetIndex, rect) : nullptr;
            if (!area) break; // compiled in full, the reference becomes "#REF!"
            area->AddRef();
            slots[filled].Area = area;
        }
        if (filled == FWords.size()) return TGdCompactQueue(*FShape, std::span(slots.data(), filled));
    } catch (...) {
        releaseAreas();
        throw;
    }
    releaseAreas();
    return std::nullopt;
}
