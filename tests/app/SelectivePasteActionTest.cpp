#include "DialogsFixture.h"

namespace {

// 选择性粘贴 of the window shows the dialog for the current sheet's selection; cancelling it
// changes nothing.
TEST_F(DialogsTest, SelectivePasteActionShowsTheDialogForTheSelection)
{
    Enter(u"A1", u"kept");
    Select({u"B2:C3"});
    std::vector<WideString> captions;
    Views.OnSelectivePaste = [&](TGdSelectivePasteDailog& dialog) {
        captions.push_back(dialog.Caption());
        return false;
    };
    Form.Run("actCondtionPaste");
    EXPECT_EQ(captions, std::vector<WideString>{u"选择性粘贴"});
    EXPECT_EQ(Text(u"A1"), u"kept");
    EXPECT_EQ(Text(u"B2"), u"");
}

} // namespace
