// A data grid's cell types by position: setting one, and reaching a cell as its type's class.
#include "cells/GdDataGrid.h"

#include "cells/GdCellTypeManager.h"
#include "cells/GdStdCells.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"

void TGdCustomDataGrid::SetCellType(int Col, int Row, TGdCellType Type)
{
    // cellDefault removes the position's own class, so the class set for the column or grid
    // applies again. Any other type selects its class by its low seven bits; for example, 0x85 &
    // 0x7F gives 0x05.
    if (Type == cellDefault)
        ClearCellClass(Col, Row);
    else
        SetCellClass(Col, Row, &TGdCellTypeManager::ClassOfType(Type & 0x7F));
}

template <class TCellKind>
TCellKind& TGdCustomDataGrid::TypedCell(int Col, int Row)
{
    // Cells creates a missing cell first, so the type check always sees an existing cell. On a
    // mismatch, that cell stays in place.
    TGdCell& cell = Cells(Col, Row);
    if (auto* typed = dynamic_cast<TCellKind*>(&cell)) return *typed;
    // The message gives the cell's reference name and the class that was asked for.
    throw EGdError(u"无效的类型转换: 单元格 " + Utf8ToWide(cell.GetRefName()) + u" 不是 " + Utf8ToWide(TCellKind::ClassName));
}

TGdCalendarCell& TGdCustomDataGrid::CalendarCells(int Col, int Row) { return TypedCell<TGdCalendarCell>(Col, Row); }

TGdCheckBoxCell& TGdCustomDataGrid::CheckBoxCells(int Col, int Row) { return TypedCell<TGdCheckBoxCell>(Col, Row); }

TGdComboBoxCell& TGdCustomDataGrid::ComboBoxCells(int Col, int Row) { return TypedCell<TGdComboBoxCell>(Col, Row); }

TGdRadioBoxCell& TGdCustomDataGrid::RadioBoxCells(int Col, int Row) { return TypedCell<TGdRadioBoxCell>(Col, Row); }

TGdNumberSpinCell& TGdCustomDataGrid::NumberSpinCells(int Col, int Row) { return TypedCell<TGdNumberSpinCell>(Col, Row); }
