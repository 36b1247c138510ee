// Trees of 10,000 and 100,000 nodes (nested, parent first) in a tree grid: collapsing and
// expanding a small subtree near the top and near the end, a node with half the tree below it,
// and every top-level node in turn; and sorting the whole tree. The same expands and collapses
// run in the toolkit's tree view over a standard item model holding the same tree, for scale.
// Counters: time per row shown or hidden ("per_row").
#include "workbook/GdTreeGrid.h"
#include "platform/headless/FakeWindowHost.h"
#include "platform/headless/FixedTextMetrics.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench_tree_qt";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

// The shape shared by both sides: each of Count nodes, in parent-first order, names its parent's
// position (-1 for the top level). The first node holds half the tree; the rest are groups of
// ten top-level nodes with a few levels below each.
std::vector<int> Shape(int Count)
{
    std::vector<int> parents;
    parents.reserve(static_cast<std::size_t>(Count));
    parents.push_back(-1);
    const int half = Count / 2;
    for (int i = 1; i < half; ++i) parents.push_back(i % 8 == 1 ? 0 : i - 1);
    while (static_cast<int>(parents.size()) < Count) {
        const int top = static_cast<int>(parents.size());
        parents.push_back(-1);
        for (int k = 1; k < 10 && static_cast<int>(parents.size()) < Count; ++k) parents.push_back(k < 4 ? top + k - 1 : top);
    }
    return parents;
}

struct TTreeSetup {
    TGdFormulaCalcGraph Graph;
    TGdFixedTextMetrics Metrics;
    std::unique_ptr<TGdTreeGrid> Grid;
    std::vector<TGdTreeNode*> Nodes;

    explicit TTreeSetup(int Count)
    {
        Grid = MakeTreeGrid(Graph, {nullptr, nullptr, &Metrics, nullptr, nullptr});
        Grid->SetRowCount(Grid->GetFixedRowCount());
        TGdTree& tree = Grid->GetTree();
        std::mt19937 random(5);
        for (const int parent : Shape(Count)) {
            TGdTreeNode* node = tree.AddChild(parent < 0 ? nullptr : Nodes[static_cast<std::size_t>(parent)]);
            Grid->Cells(2, node->GetRow()).SetAsInteger(static_cast<int>(random() % 1000));
            Nodes.push_back(node);
        }
    }
};

int Descendants(const TGdTreeNode& Node) { return Node.LastRow() - Node.Index(); }

// Collapses and expands one node; rows changed per iteration = twice its descendants.
void ToggleNode(benchmark::State& State, int Count, double Where)
{
    TTreeSetup setup(Count);
    // A node with a few descendants near the given place, or the half-tree node.
    TGdTreeNode* node = Where < 0 ? setup.Nodes[0] : nullptr;
    for (std::size_t i = static_cast<std::size_t>(Count * std::max(Where, 0.0)); !node && i < setup.Nodes.size(); ++i)
        if (setup.Nodes[i]->Level() == 0 && setup.Nodes[i]->HasChildren()) node = setup.Nodes[i];
    const int rows = Descendants(*node);
    for (auto _ : State) {
        node->SetExpanded(false);
        node->SetExpanded(true);
    }
    State.counters["rows"] = rows;
    State.counters["per_row"] = benchmark::Counter(2.0 * rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void EveryTopLevel(benchmark::State& State, int Count)
{
    TTreeSetup setup(Count);
    const TGdTreeNode* root = setup.Grid->GetTree().Root();
    int rows = 0;
    for (int i = 0; i < root->ChildCount(); ++i) rows += Descendants(*root->Children(i));
    for (auto _ : State) {
        for (int i = 0; i < root->ChildCount(); ++i) root->Children(i)->SetExpanded(false);
        for (int i = 0; i < root->ChildCount(); ++i) root->Children(i)->SetExpanded(true);
    }
    State.counters["rows"] = rows;
    State.counters["per_row"] = benchmark::Counter(2.0 * rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void SortTree(benchmark::State& State, int Count)
{
    TTreeSetup setup(Count);
    bool ascending = true;
    for (auto _ : State) {
        setup.Grid->SortColumn(2, ascending);
        ascending = !ascending;
    }
    State.SetComplexityN(Count);
}

// The same shape in the toolkit's model and view.
struct TQtSetup {
    QApplication& App = Application(); // before any widget
    QStandardItemModel Model;
    QTreeView View;
    std::vector<QStandardItem*> Items;

    explicit TQtSetup(int Count)
    {
        for (const int parent : Shape(Count)) {
            auto* item = new QStandardItem(QStringLiteral("x"));
            if (parent < 0)
                Model.appendRow(item);
            else
                Items[static_cast<std::size_t>(parent)]->appendRow(item);
            Items.push_back(item);
        }
        View.setModel(&Model);
        View.resize(600, 400);
        View.expandAll();
    }
};

void QtToggleNode(benchmark::State& State, int Count, double Where)
{
    TQtSetup setup(Count);
    const std::vector<int> parents = Shape(Count);
    std::size_t index = 0;
    if (Where >= 0)
        for (index = static_cast<std::size_t>(Count * Where); index < parents.size(); ++index)
            if (parents[index] < 0 && index + 1 < parents.size() && parents[index + 1] == static_cast<int>(index)) break;
    const QModelIndex model = setup.Model.indexFromItem(setup.Items[index]);
    for (auto _ : State) {
        setup.View.collapse(model);
        setup.View.expand(model);
        QApplication::processEvents();
    }
}

void QtEveryTopLevel(benchmark::State& State, int Count)
{
    TQtSetup setup(Count);
    const int tops = setup.Model.rowCount();
    for (auto _ : State) {
        for (int i = 0; i < tops; ++i) setup.View.collapse(setup.Model.index(i, 0));
        for (int i = 0; i < tops; ++i) setup.View.expand(setup.Model.index(i, 0));
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK_CAPTURE(ToggleNode, near_top_10k, 10000, 0.6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ToggleNode, near_end_10k, 10000, 0.99)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ToggleNode, near_top_100k, 100000, 0.6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ToggleNode, near_end_100k, 100000, 0.999)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ToggleNode, half_10k, 10000, -1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ToggleNode, half_100k, 100000, -1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EveryTopLevel, every_top_10k, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EveryTopLevel, every_top_100k, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortTree, sort_10k, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortTree, sort_100k, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QtToggleNode, qt_near_top_100k, 100000, 0.6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(QtToggleNode, qt_near_end_100k, 100000, 0.999)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(QtToggleNode, qt_half_100k, 100000, -1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QtEveryTopLevel, qt_every_top_100k, 100000)->Unit(benchmark::kMillisecond);
