#pragma once

class TGdValue;

// Where a changed value sends its news: the recalculation worklist of the workbook the value
// belongs to. Values reach it through their context; a value with none recalculates nothing.
class IGdRecalcGraph {
public:
    virtual ~IGdRecalcGraph() = default;

    // Value changed: its dependents, and theirs, are marked and recalculated.
    virtual void ValueChanged(TGdValue& Value) = 0;
    // Recalculation waits until every hold is ended; ending the outermost one with Recalculate
    // set works off what was marked meanwhile.
    virtual void BeginHold() = 0;
    virtual void EndHold(bool Recalculate) = 0;
};

// Holds recalculation back while a grid changes its structure: the formulas marked meanwhile (the
// readers of deleted cells, of areas that followed the change) are calculated once the outermost
// hold is released, when cells and areas all stand in their new places. Without a graph it holds
// nothing.
class TGdRecalcHold {
public:
    explicit TGdRecalcHold(IGdRecalcGraph* Graph) : FGraph(Graph)
    {
        if (FGraph) FGraph->BeginHold();
    }
    TGdRecalcHold(const TGdRecalcHold&) = delete;
    TGdRecalcHold& operator=(const TGdRecalcHold&) = delete;
    // Not released (an exception ended the change): the marked formulas wait for the next
    // calculation.
    ~TGdRecalcHold()
    {
        if (FGraph) FGraph->EndHold(false);
    }
    void Release()
    {
        if (!FGraph) return;
        IGdRecalcGraph* graph = FGraph;
        FGraph = nullptr;
        graph->EndHold(true);
    }

private:
    IGdRecalcGraph* FGraph;
};
