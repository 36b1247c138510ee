// The tree grid's Ctrl keys: inserting, deleting, moving, promoting and demoting nodes.
#include "workbook/GdTreeGrid.h"

void TGdCustomTreeGrid::KeyDown(TVirtualKey& Key, TShiftState Shift)
{
    if (!Shift.Contains(ssCtrl)) {
        TGdCustomDataGrid::KeyDown(Key, Shift);
        return;
    }
    // The current row picks the node; FindNodeOfRow never creates one, so a row past the tree's
    // end has no node here.
    const int row = GetSelection().GetCurRow();
    const auto allowed = [this](std::uint8_t Bit) { return (FTreeOptions & Bit) != 0; };
    switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        // Ctrl+arrows are swallowed even when editing is off, the option bit is clear or the row
        // has no node, since each case breaks to the Key = 0 at the end.
        if (!GetAllowEdit()) break;
        TGdTreeNode* node = FindNodeOfRow(row);
        if (!node) break;
        if (Key == VK_LEFT && allowed(GdTreeOption::CtrlLeft)) node->Promote();
        if (Key == VK_RIGHT && allowed(GdTreeOption::CtrlRight)) node->Demote();
        const bool up = Key == VK_UP && allowed(GdTreeOption::CtrlUp);
        const bool down = Key == VK_DOWN && allowed(GdTreeOption::CtrlDown);
        if (up || down) {
            // The update bracket is closed on the failure path too; afterwards the selection
            // follows the node to the row its block moved to.
            BeginUpdate();
            try {
                up ? node->MoveUp() : node->MoveDown();
            } catch (...) {
                EndUpdate();
                throw;
            }
            EndUpdate();
            SelectRows(node->GetRow(), node->GetRow());
        }
        break;
    }
    case VK_INSERT:
        // With the option bit clear the base grid gets the key; with it set but editing off, the
        // key is still swallowed.
        if (!allowed(GdTreeOption::CtrlInsert)) return TGdCustomDataGrid::KeyDown(Key, Shift);
        if (GetAllowEdit()) InsertRows(row, 1);
        break;
    case VK_DELETE:
        if (!allowed(GdTreeOption::CtrlDelete)) return TGdCustomDataGrid::KeyDown(Key, Shift);
        if (GetAllowEdit()) DeleteRows(row, 1);
        break;
    default: TGdCustomDataGrid::KeyDown(Key, Shift); return;
    }
    Key = 0;
}
