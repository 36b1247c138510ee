/*
 * Maps paper size codes 1..68 to their names and back, using one name table that starts at code 1.
 */
#include "cells/GdPaperSizes.h"

#include <array>
#include <cstddef>

namespace {

// Indexed by code - 1.
constexpr std::array<std::string_view, PaperSizeLastNamed> PaperNames = {
    "psLetter", "psLettersmall", "psTabloid", "psLedger", "psLegal", "psStatement", "psExecutive", "psA3",
    "psA4", "psA4Small", "psA5", "psB4", "psB5", "psFolio", "psQuarto", "ps10x14", "ps11x17", "psNote",
    "psEnv9", "psEnv10", "psEnv11", "psEnv12", "psEnv14", "psCsheet", "psDsheet", "psEsheet", "psEnvDl",
    "psEnvC5", "psEnvC3", "psEnvC4", "psEnvC6", "psEnvC65", "psEnvB4", "psEnvB5", "psEnvB6", "psEnvItaly",
    "psEnvMonarch", "psEnvPersonal", "psFanfoldUs", "psFanfoldStdGerman", "psFanfoldLglGerman", "psIsoB4",
    "psJapanesePostcard", "ps9x11", "ps10x11", "ps15x11", "psEnvInvite", "psReserved48", "psReserved49",
    "psLetterExtra", "psLegalExtra", "psTabloidExtra", "psA4Extra", "psLetterTransverse", "psA4Transverse",
    "psLetterExtraTransverse", "psAPlus", "psBPlus", "psLetterPlus", "psA4Plus", "psA5Transverse",
    "psB5Transverse", "psA3Extra", "psA5Extra", "psB5Extra", "psA2", "psA3Transverse", "psA3ExtraTransverse",
};
// An initializer list one short would leave the last slot empty and fail this check; one too long
// does not compile.
static_assert(PaperNames.back() == "psA3ExtraTransverse", "one name for every code");

} // namespace

std::string_view PaperSizeName(int Code)
{
    // Codes outside 1..68, such as 0 or PaperSizeUser (256), give an empty view.
    if (Code < PaperSizeLetter || Code > PaperSizeLastNamed) return {};
    // For example, code 9 reads index 8, which is "psA4".
    return PaperNames[static_cast<std::size_t>(Code - PaperSizeLetter)];
}

int PaperSizeCode(std::string_view Name)
{
    // The search is linear and case-sensitive; "psA4" is found at index 8 and returns 9. Any
    // unknown name, including "psUser", falls through to PaperSizeUser.
    for (std::size_t i = 0; i < PaperNames.size(); ++i)
        if (PaperNames[i] == Name) return static_cast<int>(i) + PaperSizeLetter;
    return PaperSizeUser;
}
