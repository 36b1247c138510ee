#pragma once

#include <string_view>

// Paper size codes as printer drivers number them: 1 .. 68 are standard papers with a name, 256 is
// a paper of any size given in millimetres.
constexpr int PaperSizeLetter = 1;
constexpr int PaperSizeA4 = 9;
constexpr int PaperSizeLastNamed = 68;
constexpr int PaperSizeUser = 256;
// The name the page setup dialog lists for PaperSizeUser; the lookups below do not know it.
constexpr std::string_view PaperSizeUserName = "psUser";

// The name of a code 1 .. 68 ("psLetter" .. "psA3ExtraTransverse"); empty for any other code.
std::string_view PaperSizeName(int Code);
// The code of a name of PaperSizeName, compared exactly; PaperSizeUser for any other name.
int PaperSizeCode(std::string_view Name);
