/*
 * Exercises the popup menu tree reached through the menu's root Items(). Each level is an ordered
 * list whose children know their parent. The tests cover insertion order and index checks, lookup
 * by backslash-separated caption paths, creation of missing path parts with AddPath, and click
 * handling gated by Enabled and separators. A before-open hook rebuilds a submenu each time it
 * runs.
 */
#include "platform/GdError.h"
#include "platform/GdPopupMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 剪切(&T), 复制(&C), -, 显示列 > (A列, B列)
void FillEditMenu(TGdPopupMenu& menu)
{
    TGdMenuItem& items = menu.Items();
    items.Add(u"剪切(&T)");
    items.Add(u"复制(&C)");
    items.Add(u"-");
    // Add returns the new item, so children can be added directly below it.
    TGdMenuItem& columns = items.Add(u"显示列");
    columns.Add(u"A列");
    columns.Add(u"B列");
}

// Collects one level's direct children in index order, without descending into submenus.
std::vector<WideString> Captions(const TGdMenuItem& level)
{
    std::vector<WideString> captions;
    for (int i = 0; i < level.Count(); ++i) captions.push_back(level.Items(i).Caption);
    return captions;
}

TEST(PopupMenu, ItemsKeepTheirOrderAndParent)
{
    TGdPopupMenu menu;
    FillEditMenu(menu);
    TGdMenuItem& items = menu.Items();
    // Insert places the item before the current item at that index; Insert(Count()) appends, so
    // Count() is the highest index Insert accepts.
    items.Insert(1, u"撤销");
    items.Insert(items.Count(), u"冻结行列");
    EXPECT_EQ(Captions(items), (std::vector<WideString>{u"剪切(&T)", u"撤销", u"复制(&C)", u"-", u"显示列", u"冻结行列"}));
    TGdMenuItem& columns = *items.Find(u"显示列");
    EXPECT_EQ(columns.Parent(), &items);
    // The insert at 1 moved 显示列 from 3 to 4; IndexOf on an item that is not a direct child gives
    // -1.
    EXPECT_EQ(items.IndexOf(columns), 4);
    EXPECT_EQ(columns.IndexOf(items.Items(0)), -1);
    EXPECT_TRUE(items.Items(3).IsSeparator());
    EXPECT_FALSE(items.Items(2).IsSeparator());

    // Deleting shifts later items down, so 显示列 goes back from 4 to 3.
    items.Delete(1);
    EXPECT_EQ(items.IndexOf(columns), 3);
    // Clear empties only that level; the root keeps its 6 - 1 = 5 items.
    columns.Clear();
    EXPECT_EQ(columns.Count(), 0);
    EXPECT_EQ(items.Count(), 5);
}

TEST(PopupMenu, IndexesOutsideTheItemsAreRefused)
{
    TGdPopupMenu menu;
    FillEditMenu(menu);
    TGdMenuItem& items = menu.Items();
    // Items and Delete take 0..Count()-1 and Insert takes 0..Count(); refused calls leave the four
    // items untouched.
    EXPECT_THROW(items.Items(4), EGdRangeError);
    EXPECT_THROW(items.Items(-1), EGdRangeError);
    EXPECT_THROW(items.Delete(4), EGdRangeError);
    EXPECT_THROW(items.Insert(5, u"x"), EGdRangeError);
    EXPECT_THROW(items.Insert(-1, u"x"), EGdRangeError);
    EXPECT_EQ(items.Count(), 4);
}

TEST(PopupMenu, PathsNameItemsByTheirCaptions)
{
    TGdPopupMenu menu;
    FillEditMenu(menu);
    const TGdMenuItem& items = menu.Items();
    struct TCase {
        WideString Path;
        const TGdMenuItem* Expected;
    };
    const TGdMenuItem& columns = items.Items(3);
    // Each path part must equal a caption exactly, accelerator mark included; an empty path, a
    // trailing backslash or a step below a leaf finds nothing.
    const std::vector<TCase> cases = {
        {u"复制(&C)", &items.Items(1)},
        {u"显示列\\B列", &columns.Items(1)},
        {u"显示列", &columns},
        {u"-", &items.Items(2)},
        {u"复制", nullptr}, // the accelerator mark belongs to the caption
        {u"显示列\\C列", nullptr},
        {u"复制(&C)\\A列", nullptr},
        {u"", nullptr},
        {u"显示列\\", nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Path.begin(), c.Path.end()));
        EXPECT_EQ(items.FindPath(c.Path), c.Expected);
    }
}

TEST(PopupMenu, AddingAPathReusesItemsButNotSeparators)
{
    TGdPopupMenu menu;
    FillEditMenu(menu);
    TGdMenuItem& items = menu.Items();
    // An existing path returns the existing item without adding a duplicate.
    TGdMenuItem& b = items.AddPath(u"显示列\\B列");
    EXPECT_EQ(&b, items.FindPath(u"显示列\\B列"));
    TGdMenuItem& c = items.AddPath(u"显示列\\C列");
    EXPECT_EQ(c.Parent(), items.Find(u"显示列"));
    EXPECT_EQ(Captions(*c.Parent()), (std::vector<WideString>{u"A列", u"B列", u"C列"}));

    // Missing parts along the path are created, so 粘贴 is appended to the root as the parent of 数值.
    TGdMenuItem& pasted = items.AddPath(u"粘贴\\数值");
    EXPECT_EQ(pasted.Parent()->Caption, u"粘贴");
    EXPECT_EQ(pasted.Parent()->Parent(), &items);

    // Each "-" makes a new separator; the root count is 4 from FillEditMenu plus 粘贴 plus these
    // two.
    TGdMenuItem& first = items.AddPath(u"-");
    TGdMenuItem& second = items.AddPath(u"-");
    EXPECT_NE(&first, &second);
    EXPECT_TRUE(second.IsSeparator());
    EXPECT_EQ(items.Count(), 7);
}

TEST(PopupMenu, ClickRunsTheHandlerOfAnEnabledEntryOnly)
{
    struct TCase {
        std::string Name;
        WideString Caption;
        bool Enabled;
        int Clicks;
    };
    const std::vector<TCase> cases = {
        {"an enabled entry", u"复制", true, 1},
        {"a disabled entry", u"复制", false, 0},
        {"a separator", u"-", true, 0},
    };
    // Each case builds a fresh item; the handler flips Checked, so Checked is true exactly when
    // the handler ran once.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGdMenuItem item(c.Caption);
        item.Enabled = c.Enabled;
        int clicks = 0;
        item.OnClick = [&clicks](TGdMenuItem& clicked) {
            ++clicks;
            clicked.Checked = !clicked.Checked;
        };
        item.Click();
        EXPECT_EQ(clicks, c.Clicks);
        EXPECT_EQ(item.Checked, c.Clicks == 1);
    }
    TGdMenuItem silent(u"无处理");
    silent.Click(); // no handler: nothing happens
}

TEST(PopupMenu, AnItemWithABeforeOpenHookHasASubmenuItBuilds)
{
    TGdMenuItem leaf(u"复制");
    EXPECT_FALSE(leaf.HasSubmenu());
    leaf.BeforeOpen(); // no hook: nothing happens

    TGdMenuItem columns(u"显示列");
    int built = 0;
    columns.OnBeforeOpen = [&built](TGdMenuItem& item) {
        ++built;
        item.Clear();
        item.Add(u"第1列").Tag = 1;
        item.Add(u"第2列").Tag = 2;
    };
    // An item with an OnBeforeOpen hook counts as having a submenu even before it has any
    // children.
    EXPECT_TRUE(columns.HasSubmenu());
    // The hook runs on every open and clears first, so two opens leave two items, not four.
    columns.BeforeOpen();
    columns.BeforeOpen();
    EXPECT_EQ(built, 2);
    EXPECT_EQ(Captions(columns), (std::vector<WideString>{u"第1列", u"第2列"}));
    EXPECT_EQ(columns.FindPath(u"第2列")->Tag, 2);
}

} // namespace
