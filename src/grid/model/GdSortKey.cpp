/*
 * Builds a cell's sort key and orders two keys; the key text is a formula's displayed result or
 * the cell's own text, converted with WideToAnsi.
 */
#include "grid/model/GdSortKey.h"

#include "grid/model/GdGridClasses.h"
#include "platform/TextCodec.h"

namespace {

WideString KeyText(const TGdCell& Cell)
{
    if (IGdCellFormula* formula = Cell.GetFormulaObject()) return formula->GetDisplayText();
    return Cell.GetAsWideString();
}

} // namespace

TGdSortKey SortKeyOf(const TGdCell* Cell, bool WithNumberText)
{
    TGdSortKey key;
    // No cell: the default key, skMissing.
    if (!Cell) return key;
    if (Cell->IsNumeric()) {
        key.Kind = TGdSortKey::skNumber;
        key.Number = Cell->GetAsFloat();
        if (!WithNumberText) return key;
    } else {
        key.Kind = TGdSortKey::skText;
    }
    key.Text = WideToAnsi(KeyText(*Cell));
    return key;
}

int CompareSortKeys(const TGdSortKey& A, const TGdSortKey& B)
{
    if (A.Kind == TGdSortKey::skMissing || B.Kind == TGdSortKey::skMissing)
        return (A.Kind != TGdSortKey::skMissing) - (B.Kind != TGdSortKey::skMissing);
    if (A.Kind == TGdSortKey::skNumber && B.Kind == TGdSortKey::skNumber)
        return A.Number < B.Number ? -1 : (A.Number > B.Number ? 1 : 0);
    // Text against text, or a number against a text; both need their Text filled.
    const int order = A.Text.compare(B.Text);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
