// Painting a full-screen view of a sheet holding a million formatted cells into an off-screen
// image, against the toolkit's own table view showing the same visible cells; and a full screen
// of check boxes, radio groups and buttons against the table view showing checkable items; and a
// full screen of ledger amounts against the table view with a delegate painting the same ledger.
#include "cells/GdStdCells.h"
#include "grid/GXGrid.h"
#include "platform/TextCodec.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int ViewWidth = 1920;
constexpr int ViewHeight = 1080;
constexpr int SheetColumns = 40;
constexpr int SheetRows = 25000; // 40 x 25,000 = 1,000,000 cells
constexpr int ShownTopRow = 12000;

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench_grid_paint_qt";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

// A sheet of mixed cells: numbers with thousands separators, percentages, dates, plain and
// wrapped text, coloured backgrounds, borders and merges, in a repeating pattern of columns.
std::unique_ptr<TGdCustomGrid> MakeBenchSheet()
{
    auto grid = std::make_unique<TGdCustomGrid>(StandardCellClasses());
    grid->BeginUpdate();
    grid->SetColCount(SheetColumns + 1);
    grid->SetRowCount(SheetRows + 1);
    grid->SetVisualStyle(TGdGridVisualStyle::vsExcel2007);
    for (int row = 1; row <= SheetRows; ++row) {
        for (int col = 1; col <= SheetColumns; ++col) {
            TGdCell& cell = grid->Cells(col, row);
            switch (col % 5) {
            case 0:
                cell.SetAsFloat(row * 1234.5678 + col);
                cell.ChangeStyle([](TGdGridStyle& s) { s.SetFormatString(u"#,##0.00"); });
                break;
            case 1: cell.SetAsWideString(Utf8ToWide("项目 " + std::to_string(row))); break;
            case 2:
                cell.SetAsFloat((row % 100) / 100.0);
                cell.ChangeStyle([](TGdGridStyle& s) {
                    s.SetFormatString(u"0.0%");
                    s.SetBorder(3, 1, clNone);
                });
                break;
            case 3:
                cell.SetAsWideString(u"a longer text that wraps in its cell");
                cell.ChangeStyle([](TGdGridStyle& s) { s.SetWrapText(true); });
                break;
            default:
                cell.SetAsFloat(40000 + row % 365);
                cell.ChangeStyle([row](TGdGridStyle& s) {
                    s.SetFormatString(u"yyyy-mm-dd");
                    if (row % 4 == 0) s.SetBgColor(0x00CCFFFF);
                });
                break;
            }
        }
    }
    // A merge every few rows, over two columns and two rows.
    for (int row = 1; row + 1 <= SheetRows; row += 6) grid->MergeCells({6, row, 7, row + 1});
    grid->EndUpdate(false);
    grid->SetTopRow(ShownTopRow);
    return grid;
}

TGdCustomGrid& Sheet()
{
    static std::unique_ptr<TGdCustomGrid> sheet = MakeBenchSheet();
    return *sheet;
}

void CountFrames(benchmark::State& state)
{
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Paints the grid's whole view into an image, once per iteration.
void PaintGridFrames(benchmark::State& state, TGdCustomGrid& grid)
{
    QImage image(ViewWidth, ViewHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        TGdQtCanvas canvas(painter);
        grid.Paint(canvas, {0, 0, ViewWidth, ViewHeight});
    }
    CountFrames(state);
}

// Renders a table view of the model, sized like the grid, into an image, once per iteration; a
// delegate given paints the items.
void RenderTableViewFrames(benchmark::State& state, QStandardItemModel& model, int columnWidth = 73,
                           QAbstractItemDelegate* delegate = nullptr)
{
    QTableView view;
    view.setModel(&model);
    if (delegate) view.setItemDelegate(delegate);
    view.setWordWrap(true);
    view.horizontalHeader()->setDefaultSectionSize(columnWidth);
    view.verticalHeader()->setDefaultSectionSize(19);
    view.verticalHeader()->setMinimumSectionSize(1);
    view.resize(ViewWidth, ViewHeight);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    QApplication::processEvents();
    QImage image(ViewWidth, ViewHeight, QImage::Format_RGB32);
    for (auto _ : state) view.render(&image);
    CountFrames(state);
}

void BM_GridPaintFullView(benchmark::State& state)
{
    Application();
    PaintGridFrames(state, Sheet());
}
BENCHMARK(BM_GridPaintFullView)->Unit(benchmark::kMillisecond);

// Scrolling by one row moves the pixels and paints only the uncovered strip at the bottom.
void BM_GridPaintScrolledStrip(benchmark::State& state)
{
    Application();
    TGdCustomGrid& grid = Sheet();
    QImage image(ViewWidth, ViewHeight, QImage::Format_RGB32);
    const TRect strip{0, ViewHeight - 19, ViewWidth, ViewHeight};
    for (auto _ : state) {
        QPainter painter(&image);
        TGdQtCanvas canvas(painter);
        canvas.IntersectClipRect(strip);
        grid.Paint(canvas, strip);
    }
    CountFrames(state);
}
BENCHMARK(BM_GridPaintScrolledStrip)->Unit(benchmark::kMillisecond);

// The toolkit's table view over an item model holding the same visible cells with their display
// texts, alignments, backgrounds and fonts, sized like the grid.
void BM_TableViewPaintFullView(benchmark::State& state)
{
    Application();
    TGdCustomGrid& grid = Sheet();
    const TPoint last = {grid.ColumnLayout().LastVisible(ViewWidth, false), grid.RowLayout().LastVisible(ViewHeight, false)};
    const int rows = last.Y - grid.GetTopRow() + 1;
    const int cols = last.X;
    QStandardItemModel model(rows, cols);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const TGdCell* cell = grid.FindCell(c + 1, grid.GetTopRow() + r);
            if (!cell) continue;
            auto* item = new QStandardItem(ToQString(cell->GetText()));
            item->setTextAlignment(cell->IsNumeric() ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            if (const TColor background = cell->GetColor(); background != clWindow) {
                const TColor rgb = ColorToRGB(background);
                item->setBackground(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
            }
            model.setItem(r, c, item);
        }
    }
    RenderTableViewFrames(state, model);
}
BENCHMARK(BM_TableViewPaintFullView)->Unit(benchmark::kMillisecond);

// A full screen of captioned check boxes, radio groups of three and buttons, in turn by column,
// every button shown.
std::unique_ptr<TGdCustomGrid> MakeCellTypesSheet()
{
    auto grid = std::make_unique<TGdCustomGrid>(StandardCellClasses());
    grid->BeginUpdate();
    grid->SetColCount(SheetColumns + 1);
    grid->SetRowCount(ViewHeight / 19 + 2);
    grid->SetOptionsEx(grid->GetOptionsEx() | TGridOptionsEx{goxAlwaysShowButton});
    const TGdCellClass* classes[] = {&CellClassOf<TGdCheckBoxCell>(), &CellClassOf<TGdRadioBoxCell>(),
                                     &CellClassOf<TGdEllipsisBtnCell>()};
    for (int col = 1; col <= SheetColumns; ++col) {
        const int kind = (col - 1) % 3;
        grid->SetColumnCellClass(col, classes[kind]);
        if (kind == 1) grid->SetColWidth(col, 160);
        for (int row = 1; row < grid->GetRowCount(); ++row) {
            TGdCell& cell = grid->Cells(col, row);
            if (kind == 0) {
                cell.AddItem(Utf8ToWide("选项 " + std::to_string(row)));
                cell.SetAsInteger(row % 2);
            } else if (kind == 1) {
                for (const char16_t* item : {u"是", u"否", u"未知"}) cell.AddItem(item);
                dynamic_cast<TGdRadioBoxCell&>(cell).SetColumns(3);
                cell.SetAsInteger(row % 3);
            } else {
                cell.SetAsWideString(Utf8ToWide("按钮 " + std::to_string(row)));
            }
        }
    }
    grid->EndUpdate(false);
    return grid;
}

void BM_CellTypesPaintFullView(benchmark::State& state)
{
    Application();
    PaintGridFrames(state, *MakeCellTypesSheet());
}
BENCHMARK(BM_CellTypesPaintFullView)->Unit(benchmark::kMillisecond);

// The same screen as the table view shows it: a checkable item per check box, three per radio
// group (one checked), and a plain item per button.
void BM_TableViewCheckablePaintFullView(benchmark::State& state)
{
    Application();
    const std::unique_ptr<TGdCustomGrid> grid = MakeCellTypesSheet();
    const int rows = grid->GetRowCount() - 1;
    QStandardItemModel model(rows, 0);
    for (int col = 1; col <= SheetColumns; ++col) {
        const int kind = (col - 1) % 3;
        const int parts = kind == 1 ? 3 : 1;
        for (int part = 0; part < parts; ++part) {
            QList<QStandardItem*> column;
            for (int row = 1; row <= rows; ++row) {
                const TGdCell* cell = grid->FindCell(col, row);
                auto* item = new QStandardItem;
                if (kind == 2) {
                    item->setText(ToQString(cell->GetText()));
                } else {
                    item->setCheckable(true);
                    item->setText(ToQString(kind == 0 ? dynamic_cast<const TGdCheckBoxCell*>(cell)->GetCaption() : cell->GetItem(part)));
                    const bool checked = kind == 0 ? cell->GetAsInteger() == 1 : cell->GetAsInteger() == part;
                    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
                }
                column.append(item);
            }
            model.appendColumn(column);
        }
    }
    RenderTableViewFrames(state, model);
}
BENCHMARK(BM_TableViewCheckablePaintFullView)->Unit(benchmark::kMillisecond);

// A full screen of ledger amounts (10 slots, 2 decimals) in 110-pixel columns: mixed amounts,
// negatives, amounts too large for the slots and zeros.
constexpr int LedgerColumnWidth = 110;

double LedgerAmount(int Col, int Row)
{
    switch ((Col + Row) % 5) {
    case 0: return Row * 1234.5 + Col;
    case 1: return -(Row * 17.25 + Col);
    case 2: return 123456789.0 + Row;
    case 3: return 0;
    default: return Row * 0.01 + Col * 1000;
    }
}

std::unique_ptr<TGdCustomGrid> MakeLedgerSheet()
{
    auto grid = std::make_unique<TGdCustomGrid>(StandardCellClasses());
    grid->BeginUpdate();
    const int cols = ViewWidth / LedgerColumnWidth + 1;
    grid->SetColCount(cols + 1);
    grid->SetRowCount(ViewHeight / 19 + 2);
    for (int col = 1; col <= cols; ++col) {
        grid->SetColumnCellClass(col, &CellClassOf<TGdCurrencyCell>());
        grid->SetColWidth(col, LedgerColumnWidth);
        for (int row = 1; row < grid->GetRowCount(); ++row) grid->Cells(col, row).SetAsFloat(LedgerAmount(col, row));
    }
    grid->EndUpdate(false);
    return grid;
}

void BM_LedgerPaintFullView(benchmark::State& state)
{
    Application();
    PaintGridFrames(state, *MakeLedgerSheet());
}
BENCHMARK(BM_LedgerPaintFullView)->Unit(benchmark::kMillisecond);

// The same ledger drawn by an item delegate with the toolkit's painter: the slot lines in their
// colours, one digit per slot, the symbol before the number, stars for an amount too large.
class TLedgerDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        constexpr int slotCount = 10;
        constexpr int decimals = 2;
        const QRect r = option.rect;
        const int slotWidth = (r.width() - (slotCount - 1)) / slotCount;
        const int remainder = r.width() - (slotCount - 1) - slotCount * slotWidth;
        const auto slotLeft = [&](int k) { return k == 0 ? r.left() : r.left() + k * (slotWidth + 1) + remainder; };
        for (int k = 1; k < slotCount; ++k) {
            const QColor colour = k == slotCount - decimals ? Qt::red : (slotCount - decimals - k) % 3 == 0 ? Qt::blue : Qt::lightGray;
            painter->fillRect(QRect(slotLeft(k) - 1, r.top(), 1, r.height()), colour);
        }
        const double value = index.data(Qt::UserRole).toDouble();
        if (value == 0) return;
        QString text = QString::number(value, 'f', decimals).remove(QLatin1Char('.'));
        if (text.size() > slotCount - 1) text = QString(slotCount, QLatin1Char('*'));
        else text.prepend(QStringLiteral("￥"));
        painter->setPen(option.palette.color(QPalette::Text));
        for (int i = 0; i < text.size(); ++i) {
            const int k = slotCount - static_cast<int>(text.size()) + i;
            painter->drawText(QRect(slotLeft(k), r.top(), slotWidth + (k == 0 ? remainder : 0), r.height()), Qt::AlignCenter, text.mid(i, 1));
        }
    }
};

void BM_TableViewLedgerPaintFullView(benchmark::State& state)
{
    Application();
    const std::unique_ptr<TGdCustomGrid> grid = MakeLedgerSheet();
    const int rows = grid->GetRowCount() - 1;
    const int cols = grid->GetColCount() - 1;
    QStandardItemModel model(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            auto* item = new QStandardItem;
            item->setData(LedgerAmount(c + 1, r + 1), Qt::UserRole);
            model.setItem(r, c, item);
        }
    TLedgerDelegate delegate;
    RenderTableViewFrames(state, model, LedgerColumnWidth, &delegate);
}
BENCHMARK(BM_TableViewLedgerPaintFullView)->Unit(benchmark::kMillisecond);

} // namespace
