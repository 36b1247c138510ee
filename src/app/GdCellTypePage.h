#pragma once

// The cell type page of the format cells dialog: the type of the selected cells and what the
// chosen type keeps (a check box's title, the items of a radio group or combo box, a spin
// cell's step), and the one-cell sample that shows it.
#include "app/GdCheckSetting.h"
#include "grid/model/GdGridClasses.h"
#include "platform/WideString.h"

#include <array>
#include <optional>
#include <vector>

class TGdCustomDataGrid;
class TGridHelper;

inline constexpr std::array<WideStringView, 11> CellTypeCaptions{
    u"常规", u"文本框", u"复选框", u"单选框", u"组合框", u"数字旋钮", u"图表型", u"按钮型", u"图片型", u"日期选择型", u"财务金额型"};
// The entries of the list; a drop-down list is the combo box entry with its box checked.
enum TGdCellTypeEntry {
    cteDefault, cteText, cteCheckBox, cteRadioBox, cteComboBox, cteNumberSpin, cteChart, cteButton, cteImage,
    cteCalendar, cteCurrency
};

class TGdCellTypePage {
public:
    // The type every selected position shares (else 常规) and the details of the first cell.
    // Wrap is the cells' common wrap option (grey when it differs).
    void Load(TGdCustomDataGrid& Sheet, TGridHelper& Helper, std::optional<bool> Wrap);

    // The user's handlers; each counts as a change of the cell type.
    void SelectEntry(int Index);
    void SetCheckBoxTitle(WideStringView Text);
    void SetItemsText(WideStringView Text);
    void ClickDropList();
    void SetStepText(WideStringView Text);
    void ClickWrap();
    // The wrap box follows the alignment page's box, without counting as a change here.
    void FollowWrap(bool Checked) { Wrap.State = Checked ? TGdCheckState::Checked : TGdCheckState::Unchecked; }

    TGdCellTypeEntry Entry() const { return FEntry; }
    const WideString& CheckBoxTitle() const { return FCheckBoxTitle; }
    const WideString& ItemsText() const { return FItemsText; }
    bool DropList() const { return FDropList; }
    const WideString& StepText() const { return FStepText; }
    TGdCheckSetting Wrap;
    bool Changed() const { return FChanged; }

    // The trimmed, non-empty lines of the items.
    std::vector<WideString> Items() const;
    // The step as a number; 1 when the text is not one.
    double Step() const;
    // The edit's text after leaving it: "1" in place of a text that is not a number.
    void ConfirmStepText();
    TGdCellType CellType() const;

    // Gives the selection the type and its details; true when it wrote the wrap option.
    bool Apply(TGdCustomDataGrid& Sheet, TGridHelper& Helper) const;
    // Makes cell (1, 1) of the sample grid show the chosen type.
    void PrepareSample(TGdCustomDataGrid& Sample) const;

private:
    TGdCellTypeEntry FEntry = cteDefault;
    WideString FCheckBoxTitle;
    WideString FItemsText;
    bool FDropList = false;
    WideString FStepText = u"1";
    bool FChanged = false;
};
