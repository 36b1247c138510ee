/*
 * Tests TScriptedPrompts, which answers prompts from a queue of expected answers in order and
 * records every prompt it shows. An error message takes no answer but is still recorded. Asking
 * with nothing scripted, asking for the wrong kind of answer, or getting Cancel where no Cancel is
 * offered throws std::logic_error.
 */
#include "platform/headless/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(ScriptedPrompts, AnswersInOrderAndRecordsEveryPrompt)
{
    TScriptedPrompts prompts;
    // Three answers serve the three questions below; ShowError takes none, so the script ends
    // empty after four prompts.
    prompts.Expect(TGdAnswer::Cancel);
    prompts.Expect(TScriptedPrompts::TFileAnswer{"/tmp/a.vela"});
    // An empty file answer makes the file dialog return no name.
    prompts.Expect(TScriptedPrompts::TFileAnswer{});

    prompts.ShowError(u"读取记录失败. 文件无效");
    EXPECT_EQ(prompts.Ask(u"是否保存?", true), TGdAnswer::Cancel);
    EXPECT_EQ(prompts.OpenFileName(u"打开", u"维图文件(*.vela)|*.vela"), "/tmp/a.vela");
    EXPECT_EQ(prompts.SaveFileName(u"另存为", u"", "a.vela"), std::nullopt);
    EXPECT_TRUE(prompts.ScriptEmpty());

    ASSERT_EQ(prompts.Records().size(), 4u);
    EXPECT_EQ(prompts.Records()[0].Kind, TScriptedPrompts::TKind::Error);
    EXPECT_EQ(prompts.Records()[0].Text, u"读取记录失败. 文件无效");
    EXPECT_EQ(prompts.Records()[1].Text, u"是否保存?");
}

TEST(ScriptedPrompts, UnexpectedQuestionsFailLoudly)
{
    TScriptedPrompts prompts;
    EXPECT_THROW(prompts.Ask(u"?", false), std::logic_error); // nothing scripted
    prompts.Expect(TGdAnswer::Yes);
    EXPECT_THROW(prompts.ChooseColor(clRed), std::logic_error); // wrong kind
    TScriptedPrompts other;
    other.Expect(TGdAnswer::Cancel);
    // Passing false offers no Cancel button, so a scripted Cancel is rejected.
    EXPECT_THROW(other.Ask(u"?", false), std::logic_error); // Cancel where there is no Cancel button
}
