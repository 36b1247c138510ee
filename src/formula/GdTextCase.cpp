#include "formula/GdTextCase.h"

#include <array>

namespace {

// A run of lower-case letters whose upper-case partners lie at a fixed distance, either every
// letter of the run (Step 1) or every second one (Step 2: upper and lower alternate).
struct TCaseRun {
    char16_t LowerFirst;
    char16_t LowerLast;
    std::int32_t Delta; // upper = lower + Delta
    std::int32_t Step;
};

constexpr std::array<TCaseRun, 13> CaseRuns = {{
    {0x0061, 0x007A, -32, 1},   // a-z
    {0x00E0, 0x00F6, -32, 1},   // à-ö
    {0x00F8, 0x00FE, -32, 1},   // ø-þ
    {0x0101, 0x012F, -1, 2},    // ā ... į
    {0x0133, 0x0137, -1, 2},    // ĳ ķ
    {0x013A, 0x0148, -1, 2},    // ĺ ... ň
    {0x014B, 0x0177, -1, 2},    // ŋ ... ŷ
    {0x017A, 0x017E, -1, 2},    // ź ż ž
    {0x03B1, 0x03C1, -32, 1},   // α-ρ
    {0x03C3, 0x03C9, -32, 1},   // σ-ω
    {0x0430, 0x044F, -32, 1},   // а-я
    {0x0450, 0x045F, -80, 1},   // ѐ-џ
    {0xFF41, 0xFF5A, -32, 1},   // ａ-ｚ
}};

bool InRun(char16_t c, char16_t first, char16_t last, std::int32_t step)
{
    return c >= first && c <= last && (c - first) % step == 0;
}

} // namespace

char16_t UpperChar(char16_t c)
{
    if (c == 0x00FF) return 0x0178; // ÿ
    if (c == 0x03C2) return 0x03A3; // final sigma
    for (const TCaseRun& run : CaseRuns)
        if (InRun(c, run.LowerFirst, run.LowerLast, run.Step)) return static_cast<char16_t>(c + run.Delta);
    return c;
}

char16_t LowerChar(char16_t c)
{
    if (c == 0x0178) return 0x00FF;
    for (const TCaseRun& run : CaseRuns) {
        const auto first = static_cast<char16_t>(run.LowerFirst + run.Delta);
        const auto last = static_cast<char16_t>(run.LowerLast + run.Delta);
        if (InRun(c, first, last, run.Step)) return static_cast<char16_t>(c - run.Delta);
    }
    return c;
}

WideString UpperText(WideStringView text)
{
    WideString upper(text);
    for (char16_t& c : upper) c = UpperChar(c);
    return upper;
}

WideString LowerText(WideStringView text)
{
    WideString lower(text);
    for (char16_t& c : lower) c = LowerChar(c);
    return lower;
}

bool IsCasedLetter(char16_t c)
{
    return UpperChar(c) != c || LowerChar(c) != c || c == 0x00DF || c == 0x0138 || c == 0x0149;
}
