/*
 * Builds a grid with a formula host attached, formulas and automatic calculation switched on, and
 * prompts recorded by a scripted prompt object. Tests address cells by client column and row from
 * zero; the helpers add one to reach grid coordinates. Changes counts value-change events per grid
 * cell, and CycleReports counts prompts that carry the cycle message.
 */
#pragma once

#include "formula/GdFormulas.h"
#include "grid/GXGrid.h"
#include "platform/headless/ScriptedPrompts.h"

#include <map>
#include <memory>
#include <utility>

// A sheet-like grid with its formula registry. Cells are named as in formulas ("B2").
class TFormulaSheet {
public:
    TFormulaSheet()
    {
        auto formulas = std::make_unique<TGdDataGridFormulas>(Grid);
        // Prompts are attached before ownership of the host moves into the grid. Formulas keeps a
        // raw pointer that is valid only while Grid owns the host.
        formulas->SetPrompts(&Prompts);
        Formulas = formulas.get();
        Grid.SetFormulaHost(std::move(formulas));
        Grid.SetOptionsEx(Grid.GetOptionsEx() | TGridOptionsEx{goxSupportFormula, goxAutoCalculate});
        Grid.OnCellValueChanged2 = [this](TGdCustomGrid&, int col, int row) { ++Changes[{col, row}]; };
    }

    // Client coordinates are shifted by one to reach grid coordinates, so client (0, 0) is grid
    // cell (1, 1).
    TGdCell& At(int clientCol, int clientRow) { return Grid.Cells(clientCol + 1, clientRow + 1); }
    void Enter(int clientCol, int clientRow, std::u16string_view text) { At(clientCol, clientRow).SetEditText(text); }
    WideString Text(int clientCol, int clientRow) { return At(clientCol, clientRow).GetText(); }
    int ChangesOf(int clientCol, int clientRow) const
    {
        // Changes is keyed by grid coordinates, so the client indices are shifted by one, as in
        // At.
        const auto found = Changes.find({clientCol + 1, clientRow + 1});
        return found == Changes.end() ? 0 : found->second;
    }
    std::size_t CycleReports() const
    {
        std::size_t count = 0;
        for (const TScriptedPrompts::TRecord& record : Prompts.Records()) count += record.Text == u"公式存在循环引用";
        return count;
    }

    // Prompts is declared before Grid, so it is destroyed after the grid and its host, which
    // points to it.
    TScriptedPrompts Prompts;
    TGdCustomGrid Grid;
    TGdDataGridFormulas* Formulas = nullptr;
    std::map<std::pair<int, int>, int> Changes;
};
