/*
 * Drives a grid sheet's right-click popup menu by queueing the entry the menu host will pick and
 * then right-clicking a cell, so each Choose call selects that cell and runs one entry. The tests
 * check that cut, copy and paste stay disabled until SetClipboard gives the grid a clipboard. They
 * also check that the selective paste entry stays disabled while either the clipboard or an
 * OnSelectivePaste handler is missing.
 */
#include "cells/VelaDataGrid.h"
#include "platform/headless/MemoryClipboard.h"
#include "support/InputSheet.h"
#include "support/NoClipboardForms.h"

#include <gtest/gtest.h>

namespace {

struct TCopyMenuSheet : TInputSheet {
    void Choose(int col, int row, const WideString& path)
    {
        // The pick must be queued before the click that opens the popup, so that the popup finds
        // it.
        Host.ScriptMenuChoice(path);
        const TPoint p = CentreOf(Inside(col, row));
        Grid.MouseDown(TMouseButton::mbRight, {}, p.X, p.Y);
        Grid.MouseUp(TMouseButton::mbRight, {}, p.X, p.Y);
    }
    TGdMenuItem& Item(const WideString& path) { return *Sheet->GetDefaultPopupMenu().Items().FindPath(path); }
};

// The menu's cut, copy and paste act on the selection once the grid has a clipboard.
TEST(CopyMenu, CutCopyAndPasteEntries)
{
    TGdMemoryClipboard clipboard; // outlives the sheet
    TNoClipboardForms forms;
    TCopyMenuSheet s;
    s.Enter(1, 1, u"x");
    s.Choose(1, 1, u"复制(&C)");
    EXPECT_FALSE(s.Item(u"复制(&C)").Enabled) << "without a clipboard";
    EXPECT_FALSE(s.Grid.GetCopiedRange());

    s.Grid.SetClipboard(&clipboard, &forms);
    s.Choose(1, 1, u"复制(&C)");
    s.Choose(2, 2, u"粘贴(&P)");
    EXPECT_EQ(s.Text(2, 2), u"x");
    // Cut differs from copy in that pasting at (3, 3) afterwards empties the source cell (2, 2).
    s.Choose(2, 2, u"剪切(&T)");
    s.Choose(3, 3, u"粘贴(&P)");
    EXPECT_EQ(s.Text(2, 2), u"");
    EXPECT_EQ(s.Text(3, 3), u"x");
    EXPECT_FALSE(s.Item(u"选择性粘贴(&V)").Enabled) << "nobody shows the dialog";
}

// The selective paste entry hands the selection to the application's dialog.
TEST(CopyMenu, SelectivePasteEntry)
{
    TGdMemoryClipboard clipboard;
    TNoClipboardForms forms;
    TCopyMenuSheet s;
    std::vector<TRect> asked;
    s.Sheet->OnSelectivePaste = [&](TGdCustomDataGrid&, const TRect& range) { asked.push_back(range); };
    s.Choose(2, 3, u"选择性粘贴(&V)");
    EXPECT_FALSE(s.Item(u"选择性粘贴(&V)").Enabled) << "without a clipboard";
    s.Grid.SetClipboard(&clipboard, &forms);
    s.Choose(2, 3, u"选择性粘贴(&V)");
    EXPECT_TRUE(s.Item(u"选择性粘贴(&V)").Enabled);
    // The handler is called once, only for the choice made with a clipboard, with the single
    // chosen cell as its range.
    EXPECT_EQ(asked, (std::vector<TRect>{{2, 3, 2, 3}}));
}

} // namespace
