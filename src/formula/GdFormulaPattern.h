#pragma once

#include "formula/GdCompactQueue.h"
#include "platform/WideString.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class TGdFormulaFunctionList;
class TGdGridCalcExpress;

// The last formula text a registry compiled, kept so that a text differing from it only in its
// plain reference words ("A7" for "A6", as a formula copied down a column reads) compiles without
// being read again: the same shape, with the new words' cells and areas in its slots. Texts the
// engine might read differently are compiled in full: the engine's defined names or user
// functions changed since, another sheet, a word that names a function, or another kind of
// reference.
class TGdFormulaPattern {
public:
    TGdFormulaPattern() = default;
    TGdFormulaPattern(const TGdFormulaPattern&) = delete;
    TGdFormulaPattern& operator=(const TGdFormulaPattern&) = delete;
    ~TGdFormulaPattern();

    // Keeps Text, compiled by Engine on SheetIndex into Compiled, whose reference words were
    // ReferenceWords (views into Text); forgets the pattern when a word is not a plain reference
    // ("Sheet2!A1", "'a b'!A1").
    void Learn(WideStringView Text, const std::vector<WideStringView>& ReferenceWords, const TGdCompactQueue& Compiled,
               const TGdGridCalcExpress& Engine, std::int32_t SheetIndex);
    // Text compiled from the pattern, or nothing when it has to be compiled in full.
    std::optional<TGdCompactQueue> Compile(WideStringView Text, const TGdGridCalcExpress& Engine,
                                           std::int32_t SheetIndex) const;
    void Forget();

private:
    // A reference word of the text, and what its slot's token requires of a new word.
    struct TWord {
        std::size_t Start;
        std::size_t Length;
        bool Area;
        std::uint8_t Flags;
        std::uint8_t Flags2;
    };
    // Whether the engine reads the text's words as it did when the pattern was learnt.
    bool Current(const TGdGridCalcExpress& Engine, std::int32_t SheetIndex) const;
    // The slots of the new words, each area counted; nothing when a word does not fit its slot.
    std::optional<std::vector<TGdReferenceSlot>> MatchWords(WideStringView Text, const TGdGridCalcExpress& Engine,
                                                             std::int32_t SheetIndex) const;

    WideString FText;
    std::vector<TWord> FWords;
    TGdFormulaShape* FShape = nullptr; // held; nil when nothing is learnt
    const TGdGridCalcExpress* FEngine = nullptr;
    const TGdFormulaFunctionList* FUserFunctions = nullptr;
    std::int32_t FSheetIndex = -1;
    std::int32_t FNameCount = 0;
    std::int32_t FUserFunctionCount = 0;
};
