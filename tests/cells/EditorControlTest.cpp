#include "cells/GdStdCells.h"
#include "grid/input/GdCellMaskEdit.h"
#include "grid/input/GdEditor.h"
#include "platform/TextCodec.h"
#include "platform/headless/FakeChildControls.h"
#include "support/InputSheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A text cell that notes each editor hook it receives.
class THookCell : public TGdTextBoxCell {
public:
    static constexpr const char* ClassName = "THookCell";
    using TGdTextBoxCell::TGdTextBoxCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<THookCell>(); }
    void EditorKeyDown(TVirtualKey&, TShiftState) override { Log().push_back("cell key down"); }
    void EditorKeyPress(char16_t&) override { Log().push_back("cell key press"); }
    void EditorChar(char16_t) override { Log().push_back("cell char"); }
    void EditorKeyUp(TVirtualKey&, TShiftState) override { Log().push_back("cell key up"); }
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
};

// Column B edits through a combo box the grid hands out (items 北京, 上海), column C through the
// default edit control; column D holds older combo cells edited by the same combo.
class EditorControlTest : public ::testing::Test {
public:
    EditorControlTest()
    {
        S.Grid.SetColumnCellClass(4, &CellClassOf<TGxComboCell>());
        S.Grid.OnGetCellEditor = [this](TGdCustomGrid&, TGdCellCoord at) -> TGdEditorControl* {
            if (at.Col != 2 && at.Col != 4) return nullptr;
            if (!Combo) {
                Combo = std::make_unique<TGxComboBox>(S.Grid);
                Combo->SetItems({u"北京", u"上海"});
            }
            return Combo.get();
        };
    }
    ~EditorControlTest() override { Combo.reset(); }
    TGdFakeComboBox& FakeCombo() { return dynamic_cast<TGdFakeComboBox&>(Combo->Combo()); }
    void Edit(int col, int row)
    {
        S.Select(col, row);
        S.Press(VK_F2);
    }
    std::size_t Steps() { return S.History.ListUndo().size(); }

    TInputSheet S;
    std::unique_ptr<TGxComboBox> Combo;
};

} // namespace

// The grid's handler sees each key before the cell's hook, and a key it consumes goes no further.
TEST_F(EditorControlTest, EditorHooksFollowTheGridsHandlers)
{
    std::vector<std::string>& log = THookCell::Log();
    log.clear();
    S.Grid.SetColumnCellClass(3, &CellClassOf<THookCell>());
    S.Grid.OnEditKeyDown = [&](TGdCustomGrid&, TVirtualKey& key, TShiftState) {
        log.push_back("grid key down");
        if (key == VK_F5) key = 0;
    };
    S.Grid.OnEditKeyPress = [&](TGdCustomGrid&, char16_t&) { log.push_back("grid key press"); };
    S.Grid.OnEditKeyUp = [&](TGdCustomGrid&, TVirtualKey&, TShiftState) { log.push_back("grid key up"); };
    Edit(3, 2);
    auto& edit = dynamic_cast<TGdFakeEdit&>(S.Grid.GetInplaceEditor().GetControl().Edit());
    edit.Type(u'x');
    edit.PressKey(VK_LEFT);
    edit.PressKey(VK_F5);
    const std::vector<std::string> expected{"grid key press", "cell key press", "cell char",   "grid key down",
                                            "cell key down",  "grid key up",    "cell key up", "grid key down",
                                            "grid key up",    "cell key up"};
    EXPECT_EQ(log, expected);
}

// OnGetCellEditor picks the control per position; the default edit control serves the rest.
TEST_F(EditorControlTest, OnGetCellEditorChoosesTheHostedControl)
{
    Edit(2, 2);
    ASSERT_TRUE(Combo);
    TGdEditor& editor = S.Grid.GetInplaceEditor();
    EXPECT_EQ(&editor.GetControl(), Combo.get());
    EXPECT_TRUE(FakeCombo().IsVisible());
    EXPECT_TRUE(FakeCombo().Focused());
    S.Press(VK_ESCAPE);
    EXPECT_FALSE(FakeCombo().IsVisible());
    Edit(3, 2);
    EXPECT_EQ(&editor.GetControl(), static_cast<TGdEditorControl*>(&editor.GetDefaultControl()));
    EXPECT_TRUE(editor.GetDefaultControl().Edit().IsVisible());
    EXPECT_FALSE(FakeCombo().IsVisible());
}

// Loading selects the cell's text among the items; AutoAddNewText adds a missing one first.
TEST_F(EditorControlTest, ComboLoadsTheCellText)
{
    const struct {
        bool AutoAdd;
        const char16_t* Text;
        int Index;
        const char16_t* Shown;
        std::size_t Items;
    } cases[] = {
        {false, u"上海", 1, u"上海", 2},   {false, u"杭州", -1, u"杭州", 2}, {true, u"上海", 1, u"上海", 2},
        {true, u" 杭州 ", 2, u"杭州", 3}, {true, u"", -1, u"", 2},
    };
    for (const auto& c : cases) {
        S.Grid.Cells(2, 2).SetText(c.Text);
        Edit(2, 2);
        Combo->SetItems({u"北京", u"上海"});
        Combo->SetAutoAddNewText(c.AutoAdd);
        Combo->Perform(TGdEditorControl::CM_LOADCELL, 0, 0);
        const std::string name = WideToUtf8(c.Text) + (c.AutoAdd ? " auto" : "");
        EXPECT_EQ(FakeCombo().GetItemIndex(), c.Index) << name;
        EXPECT_EQ(FakeCombo().GetText(), c.Shown) << name;
        EXPECT_EQ(Combo->GetItems().size(), c.Items) << name;
        S.Press(VK_ESCAPE);
    }
}

// Saving commits the combo's text as one step; choosing an item saves it at once.
TEST_F(EditorControlTest, ComboSavesAsTypedInputAndAtOnceOnAChoice)
{
    const std::size_t before = Steps();
    Edit(2, 2);
    FakeCombo().Type(u"杭州");
    FakeCombo().PressKey(VK_RETURN);
    EXPECT_FALSE(S.Grid.IsEditing());
    EXPECT_EQ(S.Text(2, 2), u"杭州");
    EXPECT_EQ(S.Grid.GetSelection().GetCurrent(), (TPoint{2, 3}));
    EXPECT_EQ(Steps() - before, 1U);

    Edit(2, 2);
    FakeCombo().SetDroppedDown(true);
    FakeCombo().ChooseItem(1);
    EXPECT_TRUE(S.Grid.IsEditing()) << "editing goes on";
    EXPECT_EQ(S.Text(2, 2), u"上海");
    EXPECT_EQ(Steps() - before, 2U);
    S.History.Undo();
    EXPECT_EQ(S.Text(2, 2), u"杭州");
}

// While the list is closed the grid gets navigation keys and sees characters; while it is open
// they are the combo's.
TEST_F(EditorControlTest, ComboRoutesKeysToTheGridWhileClosed)
{
    std::u16string seen;
    S.Grid.OnEditKeyPress = [&](TGdCustomGrid&, char16_t& key) { seen.push_back(key); };
    Edit(2, 2);
    FakeCombo().Type(u'a');
    EXPECT_EQ(seen, u"a");
    FakeCombo().SetDroppedDown(true);
    FakeCombo().Type(u'b');
    FakeCombo().PressKey(VK_DOWN);
    EXPECT_EQ(seen, u"a") << "the open list's characters are the combo's";
    EXPECT_TRUE(S.Grid.IsEditing());
    FakeCombo().PressKey(VK_DOWN, TShiftState{ssAlt});
    EXPECT_FALSE(FakeCombo().IsDroppedDown()) << "Alt+Down closes it";
    FakeCombo().PressKey(VK_DOWN);
    EXPECT_FALSE(S.Grid.IsEditing()) << "Down went to the grid";
    EXPECT_EQ(S.Text(2, 2), u"ab");
    EXPECT_EQ(S.Grid.GetSelection().GetCurrent(), (TPoint{2, 3}));
}

// The older combo: its button, or Alt+Down, opens the editor and the list; each change is a step.
TEST_F(EditorControlTest, OlderComboOpensItsEditorsList)
{
    auto& cell = dynamic_cast<TGxComboCell&>(S.At(4, 2));
    S.Select(4, 2);
    const TRect button = cell.GetButtonRect();
    ASSERT_FALSE(button.IsEmpty());
    S.ClickAt(CentreOf(button));
    ASSERT_TRUE(S.Grid.IsEditing());
    EXPECT_TRUE(FakeCombo().IsDroppedDown());
    FakeCombo().ChooseItem(0);
    EXPECT_EQ(S.Text(4, 2), u"北京");
    S.Press(VK_ESCAPE);

    S.At(4, 3);
    S.Select(4, 3);
    TVirtualKey altDown = VK_DOWN;
    S.Grid.KeyDown(altDown, TShiftState{ssAlt});
    ASSERT_TRUE(S.Grid.IsEditing());
    EXPECT_TRUE(FakeCombo().IsDroppedDown());
    EXPECT_EQ(S.Grid.GetSelection().GetCurrent(), (TPoint{4, 3}));
    FakeCombo().ChooseItem(1);
    S.Press(VK_ESCAPE);
    EXPECT_EQ(S.Text(4, 3), u"上海");
    S.History.Undo();
    S.History.Undo();
    EXPECT_EQ(S.Text(4, 2), u"");
    EXPECT_EQ(S.Text(4, 3), u"");
}

// A click beside the button of a cell not being edited only selects it.
TEST_F(EditorControlTest, OlderComboIgnoresClicksBesideItsButton)
{
    auto& cell = dynamic_cast<TGxComboCell&>(S.At(4, 2));
    S.Select(4, 2);
    const TRect inside = S.Inside(4, 2);
    S.ClickAt({inside.Left + 2, (inside.Top + inside.Bottom) / 2});
    EXPECT_FALSE(S.Grid.IsEditing());
    EXPECT_FALSE(cell.GetButtonRect().IsEmpty());
}

// A hosted control that goes away while editing ends the editing, and the grid goes on.
TEST_F(EditorControlTest, AHostedControlGoingAwayEndsEditing)
{
    Edit(2, 2);
    ASSERT_TRUE(S.Grid.IsEditing());
    Combo.reset();
    EXPECT_FALSE(S.Grid.IsEditing());
    EXPECT_EQ(S.Grid.GetEditorText(), u"");
    Edit(3, 2);
    EXPECT_TRUE(S.Grid.IsEditing());
}

// The older combo draws its text on one line at the left, whatever the style's alignment says.
TEST_F(EditorControlTest, OlderComboTextStandsLeftOnOneLine)
{
    S.Grid.Columns(4).GetStyle().SetHorzAlign(TGdGridHorzAlign::haRight);
    S.At(4, 2).SetAsFloat(12);
    for (const bool current : {false, true}) {
        S.Select(current ? 4 : 2, 2);
        S.Host.InvalidateAll();
        const TGdRecordingCanvas& screen = S.Host.Paint();
        const TRect inside = S.Inside(4, 2);
        const TGdCanvasCall* text = nullptr;
        for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coDrawText))
            if (call->Text == u"12" && inside.Contains({call->Rect.Left, call->Rect.Top})) text = call;
        ASSERT_NE(text, nullptr) << current;
        EXPECT_EQ(text->Flags & (DT_CENTER | DT_RIGHT | DT_WORDBREAK), DT_LEFT) << current;
        EXPECT_TRUE(text->Flags & DT_VCENTER) << current;
    }
}
