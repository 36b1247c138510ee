#include "cells/GdItemCompletion.h"

#include <gtest/gtest.h>

#include <vector>

// Texts typed one after another into one completion: each finds the first item starting with it,
// whether it extends the previous text, shortens it or starts anew.
TEST(ItemCompletion, FindsTheFirstItemStartingWithEachText)
{
    const std::vector<WideString> items{u"Banana", u"Apple", u"", u"Apricot", u"Ap", u"Avocado"};
    const struct {
        const char16_t* Typed;
        int Index;
    } steps[] = {
        {u"A", 1},   {u"Ap", 1},  {u"Apr", 3}, {u"Apri", 3}, {u"Aprx", -1}, {u"Aprxy", -1},
        {u"Ap", 1},  {u"Av", 5},  {u"", -1},   {u"B", 0},    {u"Ba", 0},    {u"a", -1},
        {u"Ap", 1},  {u"Apple", 1}, {u"Apples", -1},
    };
    TGdItemCompletion completion;
    for (const auto& step : steps) EXPECT_EQ(completion.Complete(items, step.Typed), step.Index) << static_cast<int>(&step - steps);
}

// A changed list is searched from its start again once reset.
TEST(ItemCompletion, AResetForgetsWhereTheLastItemStood)
{
    std::vector<WideString> items{u"x", u"Apple"};
    TGdItemCompletion completion;
    EXPECT_EQ(completion.Complete(items, u"A"), 1);
    items.insert(items.begin(), u"Aha");
    completion.Reset();
    EXPECT_EQ(completion.Complete(items, u"Ah"), 0);
}
