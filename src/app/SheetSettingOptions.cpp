/*
 * Holds the option boxes of the settings page and converts between a box's check state and the
 * grid option behind it, in both directions. Each box stores its option as a plain int, and
 * Extended says whether it is cast to TGridOptionEx or TGridOption. Inverted flips the relation
 * between check and option, so the same table serves boxes that show an option as it is and boxes
 * that show it reversed.
 */
#include "app/SheetSettingOptions.h"

#include <array>

namespace {

// The order here is the page's order, and TSheetSettingView keeps its Checked values by this
// index, so moving an entry changes which option each stored check applies to.
constexpr std::array<TSheetOptionBox, 27> Boxes{{
    {"chkRangeSelect", u"区域选择", false, goRangeSelect},
    {"chkRowSelect", u"行选模式", false, goRowSelect},
    {"chkColSelect", u"列选模式", false, goColSelect},
    {"chkRowSizing", u"行自动尺寸", false, goRowSizing},
    {"chkColSizing", u"列自动尺寸", false, goColSizing},
    {"chkRowMoving", u"行移动", false, goRowMoving},
    {"chkColMoving", u"列移动", false, goColMoving},
    {"chkAlwaysShowEditor", u"总是显示编辑器", false, goAlwaysShowEditor},
    {"chkUnequalRowHeight", u"不等于行高", false, goUnequalRowHeight},
    // The option stops typed text from being stored: the box that keeps data shows it inverted.
    {"chkCellNotMaintainData", u"保存单元格数据", false, goCellNotMaintainData, true},
    {"chkFixedRowShowNo", u"固定行显示号", false, goFixedRowShowNo},
    {"chkFixedColShowNo", u"固定列显示号", false, goFixedColShowNo},
    {"chkAlwaysShowSelection", u"总是显示选中区域", false, goAlwaysShowSelection},
    {"chkShowTreeLine", u"显示树节点连线", false, goShowTreeLine},
    {"chkHideHorzScrollBar", u"隐藏水平滚动条", true, goxHideHorzScrollBar},
    {"chkHideVertScrollBar", u"隐藏垂直滚动条", true, goxHideVertScrollBar},
    {"chkHorzFullSize", u"水平全尺寸", true, goxHorzFullSize},
    {"chkVertFullSize", u"垂直全尺寸", true, goxVertFullSize},
    {"chkWrapText", u"自动换行", true, goWrapText},
    {"chkIgnoreMouseWheel", u"忽略鼠标滑轮", true, goIgnoreMouseWheel},
    {"chkTransparent", u"透明", true, goTransparent},
    {"chkStringGrid", u"字符表格", true, goxStringGrid},
    {"chkSupportFormula", u"支持公式", true, goxSupportFormula},
    {"chkAutoCalculate", u"自动计算", true, goxAutoCalculate},
    {"chkCanSelectLocked", u"选中锁定", true, goxCanSelectLocked},
    {"chkCanSelectUnLocked", u"选中不锁定", true, goxCanSelectUnLocked},
    {"chkAlwaysShowButton", u"总是显示按钮", true, goxAlwaysShowButton},
}};

} // namespace

std::span<const TSheetOptionBox> SheetOptionBoxes() { return Boxes; }

bool IsOptionBoxChecked(const TSheetOptionBox& Box, TGridOptions Options, TGridOptionsEx OptionsEx)
{
    const bool on = Box.Extended ? OptionsEx.Contains(static_cast<TGridOptionEx>(Box.Option))
                                 : Options.Contains(static_cast<TGridOption>(Box.Option));
    // The inequality acts as an exclusive-or: for the inverted chkCellNotMaintainData, an option
    // that is off gives false != true, so the box shows checked.
    return on != Box.Inverted;
}

void ApplyOptionBox(const TSheetOptionBox& Box, bool Checked, TGridOptions& Options, TGridOptionsEx& OptionsEx)
{
    // The same exclusive-or, run the other way: checking an inverted box clears its option. Only
    // this box's option is touched, and every other member of both sets keeps its state.
    const bool on = Checked != Box.Inverted;
    if (Box.Extended)
        OptionsEx.Set(static_cast<TGridOptionEx>(Box.Option), on);
    else
        Options.Set(static_cast<TGridOption>(Box.Option), on);
}
