/*
 * Checks the table between paper size codes and their "ps" names. Each code from 1 to
 * PaperSizeLastNamed has a distinct name that looks back up to it. Unknown names fall back to
 * PaperSizeUser, and codes outside the table have an empty name.
 */
#include "cells/GdPaperSizes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(PaperSizes, NamedCodesLookUpBothWays)
{
    const struct {
        int Code;
        const char* Name;
    } cases[] = {{1, "psLetter"},       {2, "psLettersmall"},  {9, "psA4"},
                 {27, "psEnvDl"},       {48, "psReserved48"},  {49, "psReserved49"},
                 {50, "psLetterExtra"}, {66, "psA2"},          {68, "psA3ExtraTransverse"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PaperSizeName(c.Code), c.Name) << c.Code;
        EXPECT_EQ(PaperSizeCode(c.Name), c.Code) << c.Name;
    }

    std::set<std::string_view> names;
    for (int code = 1; code <= PaperSizeLastNamed; ++code) {
        const std::string_view name = PaperSizeName(code);
        EXPECT_TRUE(name.starts_with("ps")) << code;
        EXPECT_EQ(PaperSizeCode(name), code) << name;
        names.insert(name);
    }
    // Each name went into a set, so a size below PaperSizeLastNamed means two codes share a name.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(PaperSizeLastNamed)) << "a name is used twice";
}

TEST(PaperSizes, UnknownNamesAreUserDefinedAndOtherCodesHaveNoName)
{
    // Lookup matches the name exactly, so wrong case, a missing prefix or a trailing space all
    // give PaperSizeUser.
    for (const std::string_view name : {PaperSizeUserName, std::string_view(), std::string_view("A4"),
                                        std::string_view("psa4"), std::string_view("psA4 "),
                                        std::string_view("psReserved50")})
        EXPECT_EQ(PaperSizeCode(name), PaperSizeUser) << std::string(name);
    // PaperSizeUser is itself one of the codes with no name.
    for (const int code : {PaperSizeUser, 0, -1, 69, 255, 257})
        EXPECT_EQ(PaperSizeName(code), "") << code;
}
