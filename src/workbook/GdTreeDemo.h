#pragma once

#include "platform/GdPicture.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/GdTreeGrid.h"

#include <memory>
#include <vector>

class IGdProgress;
class IGdPrompts;

// A tree grid with a sample outline for trying the tree out: nested nodes with check boxes and
// drawn images, a node whose children load when it is first expanded, a branch of many rows that
// load on first expanding (long enough to show the busy indicator, and to sort), a number column
// and a footer row summing the top-level nodes.
class TGdTreeDemo {
public:
    explicit TGdTreeDemo(IGdPrompts* Prompts = nullptr, IGdProgress* Progress = nullptr);
    TGdTreeGrid& Grid() const { return *FGrid; }

    static constexpr int TextCol = 1;
    static constexpr int AmountCol = 2;
    static constexpr int Width = 640;
    static constexpr int Height = 480;
    static constexpr int BulkRows = 200000;

private:
    void BuildOutline();
    void LoadChildren(TGdTreeNode& Node);

    TGdFormulaCalcGraph FGraph;
    std::vector<TGdPicture> FImages;
    std::unique_ptr<TGdTreeGrid> FGrid;
    TGdTreeNode* FBulk = nullptr;
};
