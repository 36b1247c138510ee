/*
 * Builds the choice list of the selective paste dialog and carries out the chosen paste. The
 * constructor first offers the grid's waiting copy in four modes, or only "全部" after a cut, then
 * one line for each clipboard format listed in NamedForms. ItemIndex picks the line, and Transpose
 * affects only lines from the copy. RunSelectivePaste builds the dialog for the current selection,
 * lets the view run it, and pastes when the view confirms.
 */
#include "app/SelectivePasteDialog.h"

#include "app/VelaDialogViews.h"
#include "core/GdCellNames.h"
#include "grid/GXGrid.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace {

// The named clipboard forms the sheets read.
const std::vector<std::string_view> NamedForms{GdClipboardBiff8};

} // namespace

TGdSelectivePasteDailog::TGdSelectivePasteDailog(TGdCustomGrid& Grid, const TRect& Target) : FGrid(Grid), FTarget(Target)
{
    if (const TGdGridCopyData* copy = Grid.WaitingCopy()) {
        const TRect& cells = copy->GetCells();
        FSource = Utf8ToWide(RangeName(cells.Left, cells.Top, cells.Right, cells.Bottom));
        FCopyIsCut = copy->IsCut();
        FChoices.push_back({u"全部", u"粘贴单元格的全部内容和格式", pmPasteNormal, {}});
        if (!FCopyIsCut) {
            FChoices.push_back({u"公式", u"只粘贴数值和公式, 不改变格式", pmPasteValue, {}});
            FChoices.push_back({u"数值", u"把公式的计算结果作为数值粘贴, 不改变格式", pmPasteResult, {}});
            FChoices.push_back({u"格式", u"只粘贴格式, 不改变内容", pmPasteStyle, {}});
        }
        // Counts the lines that come from the copy: 1 after a cut, 4 otherwise. Clipboard format
        // lines follow them.
        FCopyLines = FChoices.size();
    }
    if (IGdClipboard* clipboard = Grid.GetClipboard())
        for (const std::string& format : clipboard->Formats())
            if (std::find(NamedForms.begin(), NamedForms.end(), format) != NamedForms.end())
                FChoices.push_back({Utf8ToWide(format), u"以 " + Utf8ToWide(format) + u" 格式粘贴剪贴板的内容", pmPasteNormal, format});
    // The first line is preselected. The index is -1 when there is neither a copy nor a listed
    // clipboard format.
    ItemIndex = FChoices.empty() ? -1 : 0;
}

// Transposing needs a waiting copy that is not a cut.
bool TGdSelectivePasteDailog::CanTranspose() const { return FCopyLines > 0 && !FCopyIsCut; }

WideString TGdSelectivePasteDailog::ResultText() const
{
    // An index outside the list gives an empty text; Paste does nothing for such an index either.
    if (ItemIndex < 0 || ItemIndex >= static_cast<int>(FChoices.size())) return {};
    const TGdPasteChoice& choice = FChoices[ItemIndex];
    // The transpose suffix is added only for a line from a copy that is not a cut; clipboard
    // format lines never show it.
    const bool turned = Transpose && CanTranspose() && choice.Format.empty();
    return turned ? choice.Result + u", 行列互换" : choice.Result;
}

void TGdSelectivePasteDailog::Paste()
{
    if (ItemIndex < 0 || ItemIndex >= static_cast<int>(FChoices.size())) return;
    const TGdPasteChoice& choice = FChoices[ItemIndex];
    // A clipboard line pastes in its named format; a line from the copy pastes in its mode,
    // transposed only where CanTranspose allows.
    if (!choice.Format.empty())
        FGrid.PasteForm(FTarget, choice.Format);
    else
        FGrid.PasteInto(FTarget, choice.Mode, Transpose && CanTranspose());
}

void RunSelectivePaste(IVelaDialogViews& Views, TGdCustomGrid& Grid)
{
    // The target is the selection rectangle as it stands when the dialog opens.
    TGdSelectivePasteDailog dialog(Grid, Grid.GetSelection().GetInclusiveRect());
    if (Views.RunSelectivePaste(dialog)) dialog.Paste();
}
