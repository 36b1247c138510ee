#pragma once

#include "grid/model/GdGridClasses.h"
#include "platform/Geometry.h"
#include "platform/WideString.h"

#include <string>
#include <vector>

class IVelaDialogViews;
class TGdCustomGrid;

// One line of the selective paste list: a way to paste the waiting copy of a range, or a named
// clipboard form (Format set).
struct TGdPasteChoice {
    WideString Caption;
    WideString Result; // what the line pastes, shown under 结果
    TGdGridPasteMode Mode = pmPasteNormal;
    std::string Format;
};

// The selective paste dialog ("选择性粘贴") without its widgets. For a waiting copy it offers
// 全部, 公式, 数值 and 格式 (a cut only 全部) and the option 转置; then the named forms of the
// clipboard that the sheets read ("BIFF8"), not the standard text forms nor other programs'
// private ones.
class TGdSelectivePasteDailog {
public:
    TGdSelectivePasteDailog(TGdCustomGrid& Grid, const TRect& Target);

    const WideString& Caption() const { return FCaption; }
    // The copied range ("A1:B2") while a copy waits, else empty.
    const WideString& Source() const { return FSource; }
    const std::vector<TGdPasteChoice>& Choices() const { return FChoices; }
    // 转置 applies to the lines of a waiting copy (not a cut).
    bool CanTranspose() const;

    // The controls: the selected line (-1 for none; the first line when there is one) and 转置.
    int ItemIndex;
    bool Transpose = false;

    // What the selected line pastes; empty without one.
    WideString ResultText() const;
    // After 确定: pastes the selected line into the target (nothing without one). The grid's
    // refusals raise EGdError with the grid unchanged.
    void Paste();

private:
    TGdCustomGrid& FGrid;
    TRect FTarget;
    WideString FCaption = u"选择性粘贴";
    WideString FSource;
    bool FCopyIsCut = false;
    std::size_t FCopyLines = 0; // the first lines are the waiting copy's
    std::vector<TGdPasteChoice> FChoices;
};

// Shows the dialog for the selection of Grid through Views and pastes what the user chose.
void RunSelectivePaste(IVelaDialogViews& Views, TGdCustomGrid& Grid);
