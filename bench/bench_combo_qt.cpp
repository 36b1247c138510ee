// A combo box cell with 100,000 unsorted items: completing 2,000 distinct typed words against the
// toolkit's inline completer over the same list, and opening the cell's drop-down list (the widest
// item measured once).
#include "cells/GdStdCells.h"
#include "grid/input/GdEditor.h"
#include "history/GdGridUnRedo.h"
#include "platform/TextCodec.h"
#include "platform/headless/FakeChildControls.h"
#include "platform/headless/FakeWindowHost.h"
#include "platform/qt/QtText.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <QApplication>
#include <QCompleter>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int ItemCount = 100000;
constexpr int WordCount = 2000;

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench_combo_qt";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

// Unsorted items: city-like names with numbers, the one "zz99..." item last.
const std::vector<WideString>& Items()
{
    static const std::vector<WideString> items = [] {
        std::mt19937 random(7);
        const char* stems[] = {"北京", "上海", "广州", "深圳", "item", "Beta", "alpha", "中心"};
        std::vector<WideString> all;
        for (int i = 0; i < ItemCount - 1; ++i)
            all.push_back(Utf8ToWide(std::string(stems[random() % 8]) + " " + std::to_string(random() % 1000000)));
        all.push_back(u"zz99 末项");
        return all;
    }();
    return items;
}

// Distinct words typed one character at a time, each a new text: the start of a random item
// with a random last character, so most find an item early on and some none.
const std::vector<WideString>& TypedWords()
{
    static const std::vector<WideString> words = [] {
        std::mt19937 random(11);
        std::vector<WideString> all;
        while (all.size() < WordCount) {
            WideString word = Items()[random() % Items().size()].substr(0, 3 + random() % 4);
            word.back() = static_cast<char16_t>(u'0' + random() % 10);
            if (std::find(all.begin(), all.end(), word) == all.end()) all.push_back(word);
        }
        return all;
    }();
    return words;
}

std::size_t CharacterCount()
{
    std::size_t count = 0;
    for (const WideString& word : TypedWords()) count += word.size();
    return count;
}

// A sheet in a headless window whose B2 is a combo box holding the items.
struct TComboSheet {
    TComboSheet()
    {
        Host.SetSystemMetric(TGdSystemMetric::smCxScreen, 1920);
        Host.SetSystemMetric(TGdSystemMetric::smCyScreen, 1080);
        Grid->SetCellClass(2, 2, &CellClassOf<TGdComboBoxCell>());
        TGdCell& cell = Grid->Cells(2, 2);
        for (const WideString& item : Items()) cell.AddItem(item);
        Grid->GetSelection().SetCurrent({2, 2});
    }
    TGdComboBoxCell& Combo() { return dynamic_cast<TGdComboBoxCell&>(Grid->Cells(2, 2)); }

    TVelaGridCommandHistory History;
    TGdFormulaCalcGraph Graph;
    std::unique_ptr<TGdCustomGrid> Grid = MakeSheet(Graph, {nullptr, &History, nullptr});
    TGdFakeWindowHost Host{*Grid, {800, 600}};
};

void BM_ComboCellCompletion(benchmark::State& state)
{
    TComboSheet sheet;
    TVirtualKey f2 = VK_F2;
    sheet.Grid->KeyDown(f2, {});
    auto& edit = dynamic_cast<TGdFakeEdit&>(sheet.Grid->GetInplaceEditor().GetControl().Edit());
    for (auto _ : state) {
        for (const WideString& word : TypedWords()) {
            edit.SetText({});
            for (const char16_t c : word) edit.Type(c);
        }
    }
    state.counters["per_character"] = benchmark::Counter(static_cast<double>(CharacterCount()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComboCellCompletion)->Unit(benchmark::kMillisecond)->Iterations(1);

// What an inline completer does on each character: a new prefix, then the current completion. It
// keeps the matches of the prefixes it has seen; every word is typed once, so only prefixes
// shared between words come from there.
void BM_QCompleterInline(benchmark::State& state)
{
    Application();
    QStringList list;
    for (const WideString& item : Items()) list.append(ToQString(item));
    QCompleter completer(list);
    completer.setCompletionMode(QCompleter::InlineCompletion);
    completer.setModelSorting(QCompleter::UnsortedModel);
    completer.setCaseSensitivity(Qt::CaseSensitive);
    for (auto _ : state) {
        for (const WideString& word : TypedWords()) {
            for (std::size_t length = 1; length <= word.size(); ++length) {
                completer.setCompletionPrefix(ToQString(WideStringView(word).substr(0, length)));
                benchmark::DoNotOptimize(completer.currentCompletion());
            }
        }
    }
    state.counters["per_character"] = benchmark::Counter(static_cast<double>(CharacterCount()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_QCompleterInline)->Unit(benchmark::kMillisecond)->Iterations(1);

// Opening and closing the drop-down list by the cell's button.
void BM_ComboCellOpenList(benchmark::State& state)
{
    TComboSheet sheet;
    for (auto _ : state) {
        sheet.Combo().DropDown();
        sheet.Combo().CloseUp(false);
    }
}
BENCHMARK(BM_ComboCellOpenList)->Unit(benchmark::kMillisecond);

} // namespace
