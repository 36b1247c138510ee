/*
 * Implements grid formula items and the registries that hold them. A TGdGridFormulas keeps its
 * formulas in FItems, each knowing its index so that a removal swaps the last one into the gap; it
 * compiles texts through its engine and answers which formulas stand in an area through FPlaces.
 * TGdGridFormulaItem keeps compact tokens and its last result, calculates through the registry's
 * graph when dirty, and patches its cell and area references when precedents vanish, are replaced
 * or move. TGdDataGridFormulas binds one grid to an engine, serving cells, areas and values in
 * client coordinates (grid coordinates less the fixed lines), tracks areas read during evaluation,
 * and follows line inserts, moves and row sorts by marking the affected formulas changed in one
 * graph call.
 */
#include "workbook/GdFormulas.h"

#include "formula/GdCalcLexer.h"
#include "grid/GXGrid.h"
#include "platform/GdPrompts.h"
#include "workbook/GdFormulaFormat.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace {

using enum TGdTokenCode;

// Every cell a registry hands to its engine is a value's formula cell.
TGdValue& ValueOf(IGdFormulaCell& Cell) { return static_cast<TGdValueFormulaCell&>(Cell).GetValue(); }

// Stands in for a reference whose target is gone or off the grid, so the formula yields the
// reference error.
TGdToken RefErrorToken() { return TGdToken::FromError(TGdFormulaError::feRef); }

// A corner moved by the distance unless its axis is absolute.
std::int32_t Moved(std::int32_t Value, std::int32_t Delta, bool Absolute) { return Absolute ? Value : Value + Delta; }

} // namespace

// The item's cell leaves the dependents of the areas it read during evaluation, then the graph
// drops the item, so neither keeps a pointer to it.
TGdGridFormulaItem::~TGdGridFormulaItem()
{
    FOwner.ForgetDynamicReads(*this);
    FOwner.Graph().Forget(*this);
}

// The next read of Result calculates again instead of returning the dropped result.
void TGdGridFormulaItem::Reset()
{
    Recalc.Dirty = true;
    FResult.Clear();
}

void TGdGridFormulaItem::SetOwner(TGdValue* Owner)
{
    FCell = Owner;
    FOwner.FormulaPlaced(*this);
}

// Without an engine the formula counts as not volatile.
void TGdGridFormulaItem::NoteVolatility()
{
    const TGdGridCalcExpress* engine = FOwner.GetEngine();
    FOwner.Graph().SetVolatile(*this, engine && engine->CallsVolatileFunction(FCompiled.View()));
}

// Gives an empty text when the registry has no engine.
WideString TGdGridFormulaItem::GetFormulaText() const
{
    const TGdGridCalcExpress* engine = FOwner.GetEngine();
    return engine ? engine->FormulaText(FCompiled.View()) : WideString();
}

// FCompiled is replaced whole and shares the registry's shapes.
void TGdGridFormulaItem::SetQueue(const TGdTokenQueue& Queue) { FCompiled = TGdCompactQueue(Queue, FOwner.Shapes()); }

// A clean formula returns its kept result without calculating.
const TGdFormulaResult& TGdGridFormulaItem::Result()
{
    if (Recalc.Dirty) Calculate();
    return FResult;
}

void TGdGridFormulaItem::Calculate() { FOwner.Graph().Calculate(*this); }

// A formula without a cell evaluates at column and row -1. The engine fills dynamicReads with the
// references met only while evaluating, and SetDynamicReads turns them into watched areas. Without
// an engine the result stays as it was, yet the cell is still told.
void TGdGridFormulaItem::Evaluate()
{
    if (TGdGridCalcExpress* engine = FOwner.GetEngine()) {
        const TGdFormulaPosition position{FOwner.GetSheetIndex(), FCell ? FCell->GetClientCol() : -1,
                                          FCell ? FCell->GetClientRow() : -1};
        std::vector<TGdFormulaValue> dynamicReads;
        FResult.Set(engine->Evaluate(FCompiled.View(), position, &dynamicReads));
        FOwner.SetDynamicReads(*this, dynamicReads);
    }
    if (FCell) FCell->FormulaChanged();
}

// A formula caught in a cycle gets the reference error without being evaluated.
void TGdGridFormulaItem::CycleFound() { FResult.Set(TGdFormulaValue::FromError(TGdFormulaError::feRef)); }

void TGdGridFormulaItem::ReportCycle() { FOwner.ReportCycle(); }

// Visits the formula of each referenced cell that has one, every formula standing inside each
// referenced area, and those inside the areas read during the last evaluation. Nothing is
// deduplicated, so a formula referenced twice is visited twice; tokens whose cell or area is null
// are skipped.
void TGdGridFormulaItem::ForEachFormulaPrecedent(const std::function<void(IGdCellFormula&)>& Visit)
{
    const TGdTokenView tokens = FCompiled.View();
    for (const TGdToken& token : tokens) {
        if (token.IsCell() && tokens.CellOf(token))
            if (IGdCellFormula* formula = ValueOf(*tokens.CellOf(token)).GetFormulaObject()) Visit(*formula);
        if (token.IsArea() && tokens.AreaOf(token)) FOwner.ForEachFormulaIn(*tokens.AreaOf(token), Visit);
    }
    FOwner.ForEachDynamicRead(*this, [this, &Visit](const IGdFormulaArea& area) { FOwner.ForEachFormulaIn(area, Visit); });
}

// Only another grid formula item can be copied; anything else throws. Copying onto itself keeps
// the tokens but still refreshes volatility and marks the formula dirty.
void TGdGridFormulaItem::Assign(const IGdCellFormula& Source)
{
    const auto* source = dynamic_cast<const TGdGridFormulaItem*>(&Source);
    if (!source) throw EGdError(u"只能复制同类公式");
    if (source != this) FCompiled = source->FCompiled;
    NoteVolatility();
    Reset();
}

// Adds Owner to every cell and area the tokens name; areas are cast to the shared area type, which
// keeps the dependents. WithdrawFromPrecedents removes the same entries.
void TGdGridFormulaItem::RegisterWithPrecedents(TGdValue& Owner)
{
    const TGdTokenView tokens = FCompiled.View();
    for (const TGdToken& token : tokens) {
        if (token.IsCell() && tokens.CellOf(token)) ValueOf(*tokens.CellOf(token)).AddDependent(&Owner);
        if (token.IsArea() && tokens.AreaOf(token)) static_cast<TGdSharedArea*>(tokens.AreaOf(token))->AddDependent(&Owner);
    }
}

void TGdGridFormulaItem::WithdrawFromPrecedents(TGdValue& Owner)
{
    // Areas read during evaluation are registered apart from the tokens, so they are withdrawn
    // here too.
    FOwner.ForgetDynamicReads(*this);
    const TGdTokenView tokens = FCompiled.View();
    for (const TGdToken& token : tokens) {
        if (token.IsCell() && tokens.CellOf(token)) ValueOf(*tokens.CellOf(token)).RemoveDependent(&Owner);
        if (token.IsArea() && tokens.AreaOf(token))
            static_cast<TGdSharedArea*>(tokens.AreaOf(token))->RemoveDependent(&Owner);
    }
}

// Clears each cell slot that points at the destroyed value; later walks skip null cells. The graph
// hears of it only when a slot was actually cleared.
void TGdGridFormulaItem::PrecedentDestroyed(TGdValue& Precedent)
{
    bool changed = false;
    FCompiled.ForEachCellSlot([&](IGdFormulaCell*& cell) {
        if (!cell || &ValueOf(*cell) != &Precedent) return;
        cell = nullptr;
        changed = true;
    });
    if (changed) FOwner.Graph().FormulaChanged(*this);
}

// Slots are repointed in place without telling the graph, so the kept result stands.
void TGdGridFormulaItem::PrecedentReplaced(TGdValue& OldPrecedent, TGdValue& NewPrecedent)
{
    FCompiled.ForEachCellSlot([&](IGdFormulaCell*& cell) {
        if (cell && &ValueOf(*cell) == &OldPrecedent) cell = &NewPrecedent.FormulaCell();
    });
}

// Rebuilds the tokens for a formula moved by DCol columns and DRow rows: each relative axis of a
// cell or area corner shifts, while absolute ones stay. For example, a relative cell at column 3
// with DCol -5 lands at -2 and becomes the reference error; with DCol 2 it is looked up at column
// 5.
void TGdGridFormulaItem::FixupReferences(int SheetIndex, int DCol, int DRow)
{
    TGdGridCalcExpress* engine = FOwner.GetEngine();
    if (!engine) return;
    TGdTokenQueue queue = FCompiled.ToQueue();
    for (TGdToken& token : queue) {
        if (token.IsCell() && token.Cell) {
            const IGdFormulaCell& cell = *token.Cell;
            // A sheet-qualified reference keeps its own sheet; any other takes SheetIndex.
            const std::int32_t sheet = token.Code == tkSheetCell ? cell.FormulaSheetIndex() : SheetIndex;
            const std::int32_t col = Moved(cell.FormulaClientCol(), DCol, token.Flags & afColumn);
            const std::int32_t row = Moved(cell.FormulaClientRow(), DRow, token.Flags & afRow);
            // A negative coordinate, a missing lookup callback or a null lookup all end in the
            // reference error.
            IGdFormulaCell* moved = engine->OnGetCell && col >= 0 && row >= 0 ? engine->OnGetCell(sheet, col, row) : nullptr;
            if (moved)
                token.Cell = moved;
            else
                token = RefErrorToken();
        } else if (token.IsArea() && token.GetArea()) {
            const IGdFormulaArea& area = *token.GetArea();
            const std::int32_t sheet = token.Code == tkSheetArea ? area.FormulaSheetIndex() : SheetIndex;
            // An area spanning whole rows keeps -1 for its columns, and one spanning whole columns
            // keeps -1 for its rows.
            TGdCellRect rect{-1, -1, -1, -1};
            if (!area.FormulaIsFullRow()) {
                rect.Left = Moved(area.FormulaClientLeft(), DCol, token.Flags & afColumn);
                // The far corner takes its absolute bits from Flags2.
                rect.Right = Moved(area.FormulaClientRight(), DCol, token.Flags2 & afColumn);
                if (rect.Left < 0 || rect.Right < 0) {
                    token = RefErrorToken();
                    continue;
                }
            }
            if (!area.FormulaIsFullColumn()) {
                rect.Top = Moved(area.FormulaClientTop(), DRow, token.Flags & afRow);
                rect.Bottom = Moved(area.FormulaClientBottom(), DRow, token.Flags2 & afRow);
                if (rect.Top < 0 || rect.Bottom < 0) {
                    token = RefErrorToken();
                    continue;
                }
            }
            // Unlike a cell, an area token is rebuilt with whatever the lookup gives, even null.
            IGdFormulaArea* moved = engine->OnGetArea ? engine->OnGetArea(sheet, rect) : nullptr;
            token = TGdToken::FromArea(token.Code, moved, token.Flags, token.Flags2);
        }
    }
    // Compacting anew and resetting makes the formula recalculate with its new references.
    SetQueue(queue);
    Reset();
}

// Formulas that do not read Area are left alone without expanding their tokens. No reset happens
// here; the callers hand the formula to the graph as changed.
void TGdGridFormulaItem::AreaDeleted(const IGdFormulaArea& Area)
{
    bool reads = false;
    FCompiled.ForEachArea([&](const IGdFormulaArea& area) { reads = reads || &area == &Area; });
    if (!reads) return;
    TGdTokenQueue queue = FCompiled.ToQueue();
    for (TGdToken& token : queue)
        if (token.IsArea() && token.GetArea() == &Area) token = RefErrorToken();
    SetQueue(queue);
}

TGdGridFormulas::~TGdGridFormulas() = default;

namespace {

// The formula of a value when a registry holds it: one of any sheet of any workbook, as a
// formula may read the sheets of other open workbooks (its own graph recalculates it either way).
TGdGridFormulaItem* RegistryItem(const TGdValue& Value)
{
    return dynamic_cast<TGdGridFormulaItem*>(Value.GetFormulaObject());
}

} // namespace

TGdGridFormulaItem* TGdGridFormulas::CompileFormula(WideStringView Text, TGdGridFormulaItem* OldItem, TGdValue& Cell)
{
    // Without an engine nothing is compiled and null is returned.
    if (!FEngine) return nullptr;
    TGdGridFormulaItem* item = OldItem;
    if (!item) {
        FItems.push_back(std::make_unique<TGdGridFormulaItem>(*this));
        item = FItems.back().get();
        item->FIndex = static_cast<std::uint32_t>(FItems.size() - 1);
    }
    // The cell is set before compiling, so the registry hears of the new cell even when compiling
    // fails.
    item->SetOwner(&Cell);
    try {
        // Emptied first, so an empty text leaves a formula with no tokens.
        item->SetQueue({});
        if (!Text.empty()) CompileInto(Text, *item);
    } catch (...) {
        // A failed compile removes a new item again, while OldItem stays with empty tokens; the
        // exception goes on.
        if (!OldItem) RemoveItem(*item);
        throw;
    }
    item->NoteVolatility();
    item->Reset();
    return item;
}

// A text differing from the last one compiled only in its reference words (a formula copied down
// a column) takes that one's shape without being read again.
void TGdGridFormulas::CompileInto(WideStringView Text, TGdGridFormulaItem& Item)
{
    // The fast path reuses the last compiled shape; on success nothing else is learned.
    if (std::optional<TGdCompactQueue> copied = FLastCompiled.Compile(Text, *FEngine, GetSheetIndex())) {
        Item.FCompiled = std::move(*copied);
        return;
    }
    // Forgotten before the full compile, so a text that throws leaves nothing learned; on success
    // the text and its reference words are learned for the next one.
    FLastCompiled.Forget();
    TGdTokenQueue queue;
    std::vector<WideStringView> referenceWords;
    FEngine->Compile(Text, queue, GetSheetIndex(), &referenceWords);
    Item.SetQueue(queue);
    FLastCompiled.Learn(Text, referenceWords, Item.FCompiled, *FEngine, GetSheetIndex());
}

void TGdGridFormulas::RemoveItem(TGdGridFormulaItem& Item)
{
    // The places are told while FItems still holds the indexes they recorded.
    FPlaces.Remove(Item, FItems);
    const std::size_t index = Item.FIndex;
    // removed owns the item until this function returns, so its destructor runs after FItems is in
    // its new state.
    std::unique_ptr<TGdGridFormulaItem> removed = std::move(FItems[index]);
    // Keeps indexes dense: with items 0 to 4, removing 1 moves item 4 to index 1, and its FIndex
    // becomes 1.
    if (index + 1 != FItems.size()) {
        FItems[index] = std::move(FItems.back());
        FItems[index]->FIndex = static_cast<std::uint32_t>(index);
    }
    FItems.pop_back();
    // Cells may go without telling their lines' indexes (a cleared grid): with no formula left to
    // read the indexes, none is kept.
    if (FItems.empty() && FEngine) FEngine->LookupIndexes().Clear();
}

void TGdGridFormulas::MoveToGraph(TGdFormulaCalcGraph& Graph, TGdGridCalcExpress& Engine)
{
    // Items are forgotten by the old graph before the switch. Volatility is then read again
    // against the new engine, while results are not reset.
    for (const auto& item : FItems) FGraph->Forget(*item);
    FGraph = &Graph;
    FEngine = &Engine;
    for (const auto& item : FItems) item->NoteVolatility();
}

void TGdGridFormulas::ClearItems()
{
    // The places are forgotten first; each item's destructor still reaches this registry while
    // FItems is cleared.
    FPlaces.Forget();
    FItems.clear();
}

void TGdGridFormulas::RecalcAll()
{
    // All are marked dirty before any calculates, so no formula reads a result left from before.
    for (const auto& item : FItems) item->Reset();
    // A calculation may free formulas (an event handler editing cells): walk by index.
    for (std::size_t i = 0; i < FItems.size(); ++i) FItems[i]->Calculate();
}

// The formulas a calculation brings up to date before one reading the area: those of this grid,
// where its areas are.
void TGdGridFormulas::ForEachFormulaIn(const IGdFormulaArea& Area, const std::function<void(IGdCellFormula&)>& Visit)
{
    // The areas handed out here are shared areas, and their rectangle is what the places are asked
    // for.
    const auto& area = static_cast<const TGdSharedArea&>(Area);
    for (TGdGridFormulaItem* item : FPlaces.In(area.GetRect(), FItems)) Visit(*item);
}

bool TGdGridFormulas::Owns(const IGdCellFormula* Formula) const
{
    const auto* item = dynamic_cast<const TGdGridFormulaItem*>(Formula);
    // True only for an item of this registry that still sits at its own index; null or foreign
    // formulas give false.
    return item && &item->FOwner == this && item->FIndex < FItems.size() && FItems[item->FIndex].get() == item;
}

TGdDataGridFormulas::TGdDataGridFormulas(TGdCustomGrid& Grid, TGdFormulaCalcGraph& Graph)
    : TGdGridFormulas(Graph),
      FGrid(Grid),
      FOwnEngine(std::make_unique<TOwnEngine>()),
      FAreas([&Grid] { return TGdCellCoord{Grid.GetFixedColCount(), Grid.GetFixedRowCount()}; })
{
    // The owned engine gets its function list and this grid's callbacks before it becomes the
    // registry's engine.
    FOwnEngine->Engine.SetUserFunctionList(&FOwnEngine->Functions);
    ServeEngine(FOwnEngine->Engine);
    SetEngine(&FOwnEngine->Engine);
    FGrid.AddLineListener(*this);
}

TGdDataGridFormulas::TGdDataGridFormulas(TGdCustomGrid& Grid, TGdFormulaCalcGraph& Graph, TGdGridCalcExpress& SharedEngine)
    : TGdGridFormulas(Graph),
      FGrid(Grid),
      FAreas([&Grid] { return TGdCellCoord{Grid.GetFixedColCount(), Grid.GetFixedRowCount()}; })
{
    // No callbacks are installed, so the shared engine keeps the ones it has.
    SetEngine(&SharedEngine);
    FGrid.AddLineListener(*this);
}

void TGdDataGridFormulas::ServeEngine(TGdGridCalcExpress& Engine)
{
    // The sheet index is ignored: cells and areas always come from this grid.
    Engine.OnGetCell = [this](std::int32_t, std::int32_t col, std::int32_t row) { return CellAt(col, row); };
    Engine.OnGetArea = [this](std::int32_t, const TGdCellRect& rect) -> IGdFormulaArea* { return FAreas.Acquire(rect); };
    // No other sheet is known by name or index.
    Engine.OnGetSheetIndex = [](WideStringView) { return -1; };
    Engine.OnGetSheetName = [](std::int32_t) { return WideString(); };
    Engine.OnGetNameValue = [this](TGdFormulaName& name) { DoGetNameValue(name); };
    Engine.OnCollectNumbers = [this](std::int32_t, const TGdCellRect& rect, std::vector<double>& numbers) {
        CollectNumbers(rect, numbers);
    };
    Engine.OnVisitValues = [this](std::int32_t, const TGdCellRect& rect, const TGdFormulaValueVisitor& visit) {
        VisitValues(rect, visit);
    };
    Engine.OnReadCell = [this](std::int32_t, std::int32_t col, std::int32_t row) { return ReadCell(col, row); };
    Engine.OnGetClock = [this] { return FGrid.GetClock(); };
    Engine.OnFormatValue = [this](const TGdFormulaValue& value, WideStringView format) {
        return FormatFormulaValue(value, format, FGrid.GetLocale());
    };
    // Evaluation faults are shown only when prompts are set.
    Engine.OnEvaluationFault = [this](const EGdError& error) {
        if (FPrompts) FPrompts->ShowError(error.Message());
    };
}

// The formulas let go of their areas while the area list still exists. A grid being destroyed
// frees its host last, after its list of listeners.
TGdDataGridFormulas::~TGdDataGridFormulas()
{
    if (!FGrid.IsDestroying()) FGrid.RemoveLineListener(*this);
    ClearItems();
}

IGdFormulaCell* TGdDataGridFormulas::CellAt(int ClientCol, int ClientRow)
{
    // Client coordinates outside the grid limits give null. Inside them, the fixed lines are
    // added: client (0,0) with one fixed column and one fixed row is grid cell (1,1).
    if (ClientCol < 0 || ClientRow < 0 || ClientCol >= GdMaxClientCols || ClientRow >= GdMaxClientRows) return nullptr;
    return &FGrid.Cells(ClientCol + FGrid.GetFixedColCount(), ClientRow + FGrid.GetFixedRowCount()).FormulaCell();
}

void TGdDataGridFormulas::CollectNumbers(const TGdCellRect& ClientRect, std::vector<double>& Numbers) const
{
    const int fixedCol = FGrid.GetFixedColCount();
    const int fixedRow = FGrid.GetFixedRowCount();
    // Only cells that yield a number add one; the rest are skipped.
    FGrid.GetCellStore().ForEachIn(ClientRect.Left + fixedCol, ClientRect.Top + fixedRow, ClientRect.Right + fixedCol,
                                   ClientRect.Bottom + fixedRow, [&Numbers](const TGdCell& cell) {
                                       double number = 0;
                                       if (cell.TryGetNumber(number)) Numbers.push_back(number);
                                   });
}

// Stops visiting once visit says so; reading a formula cell calculates it when it is out of date.
void TGdDataGridFormulas::VisitValues(const TGdCellRect& ClientRect, const TGdFormulaValueVisitor& Visit) const
{
    const int fixedCol = FGrid.GetFixedColCount();
    const int fixedRow = FGrid.GetFixedRowCount();
    bool going = true;
    FGrid.GetCellStore().ForEachIn(ClientRect.Left + fixedCol, ClientRect.Top + fixedRow, ClientRect.Right + fixedCol,
                                   ClientRect.Bottom + fixedRow, [&](const TGdCell& cell) {
                                       // Once Visit returns false the walk runs on, but Visit is
                                       // not called again. The coordinates passed to it are client
                                       // ones.
                                       if (going)
                                           going = Visit(cell.GetCol() - fixedCol, cell.GetRow() - fixedRow,
                                                         cell.AsFormulaOperand());
                                   });
}

TGdFormulaValue TGdDataGridFormulas::ReadCell(int ClientCol, int ClientRow) const
{
    // Unlike CellAt, this only finds an existing cell; a missing cell or one out of range gives a
    // default value.
    if (ClientCol < 0 || ClientRow < 0 || ClientCol >= GdMaxClientCols || ClientRow >= GdMaxClientRows) return {};
    const TGdCell* cell = FGrid.FindCell(ClientCol + FGrid.GetFixedColCount(), ClientRow + FGrid.GetFixedRowCount());
    return cell ? cell->AsFormulaOperand() : TGdFormulaValue();
}

// The areas are registered before the ones of the last evaluation are withdrawn, so an area read
// both times stays watched.
void TGdDataGridFormulas::SetDynamicReads(TGdGridFormulaItem& Item, const std::vector<TGdFormulaValue>& References)
{
    // Nothing to do when there are no reads now and none were kept.
    if (References.empty() && !FDynamicReads.contains(&Item)) return;
    TGdValue* owner = Item.GetOwner();
    std::vector<TGdAreaRef> areas;
    for (const TGdFormulaValue& reference : References) {
        // A single reference becomes a one-cell rectangle; a range uses both corners.
        const TGdCellRect rect = reference.Is(TGdFormulaValueKind::fvkRef)
                                     ? TGdCellRect{reference.Col, reference.Row, reference.Col, reference.Row}
                                     : TGdCellRect{reference.Col, reference.Row, reference.Col2, reference.Row2};
        TGdSharedArea* area = FAreas.Acquire(rect);
        // References the area list will not give an area for are dropped.
        if (!area) continue;
        areas.emplace_back(area);
        if (owner) area->AddDependent(owner);
    }
    ForgetDynamicReads(Item);
    if (!areas.empty()) FDynamicReads.emplace(&Item, std::move(areas));
}

void TGdDataGridFormulas::ForgetDynamicReads(TGdGridFormulaItem& Item)
{
    const auto found = FDynamicReads.find(&Item);
    if (found == FDynamicReads.end()) return;
    // The areas are moved out and the entry erased before the dependents are withdrawn.
    const std::vector<TGdAreaRef> areas = std::move(found->second);
    FDynamicReads.erase(found);
    if (TGdValue* owner = Item.GetOwner())
        for (const TGdAreaRef& area : areas) static_cast<TGdSharedArea*>(area.Get())->RemoveDependent(owner);
}

void TGdDataGridFormulas::ForEachDynamicRead(const TGdGridFormulaItem& Item,
                                             const std::function<void(const IGdFormulaArea&)>& Visit) const
{
    const auto found = FDynamicReads.find(&Item);
    if (found == FDynamicReads.end()) return;
    for (const TGdAreaRef& area : found->second) Visit(*area.Get());
}

IGdCellFormula* TGdDataGridFormulas::CompileFormula(WideStringView Text, IGdCellFormula* OldFormula, TGdCell& Cell)
{
    // A formula of another registry is not reused; a new item is compiled instead.
    auto* old = Owns(OldFormula) ? static_cast<TGdGridFormulaItem*>(OldFormula) : nullptr;
    return TGdGridFormulas::CompileFormula(Text, old, Cell);
}

// References of this sheet as the lexer reads them; other sheets' references are not outlined
// here, and the first token that does not read stops the list.
std::vector<TRect> TGdDataGridFormulas::FormulaReferences(WideStringView Text, const TGdCell&) const
{
    std::vector<TRect> ranges;
    const int fixedCol = FGrid.GetFixedColCount();
    const int fixedRow = FGrid.GetFixedRowCount();
    try {
        TGdCalcLexer lexer(*GetEngine(), Text, GetSheetIndex());
        // Rectangles are in grid coordinates, shifted by the fixed lines, and a cell gives a
        // one-cell rectangle.
        for (TGdLexToken token = lexer.Next(); token.Code != TGdTokenCode::tkEnd; token = lexer.Next()) {
            const TGdCellRect& r = token.Rect;
            if (token.Code == TGdTokenCode::tkCell)
                ranges.push_back({r.Left + fixedCol, r.Top + fixedRow, r.Left + fixedCol, r.Top + fixedRow});
            else if (token.Code == TGdTokenCode::tkArea)
                ranges.push_back({r.Left + fixedCol, r.Top + fixedRow, r.Right + fixedCol, r.Bottom + fixedRow});
        }
    } catch (const EGdError&) {
        // A formula still being typed need not read to its end.
    }
    return ranges;
}

void TGdDataGridFormulas::ReleaseFormula(IGdCellFormula* Formula)
{
    // Items of this registry go back through RemoveItem, which swaps the last item into the gap;
    // any other formula is deleted.
    if (Owns(Formula))
        RemoveItem(*static_cast<TGdGridFormulaItem*>(Formula));
    else
        delete Formula;
}

// Asked for every cell whose value changes: the lookup indexes of its lines are out of date.
void TGdDataGridFormulas::ForEachAreaDependent(const TGdCell& Cell, const std::function<void(TGdValue&)>& Visit) const
{
    GetEngine()->LookupIndexes().CellChanged(Cell.GetCol() - FGrid.GetFixedColCount(), Cell.GetRow() - FGrid.GetFixedRowCount());
    // Each dependent of each area holding the cell is visited, once per such area.
    FAreas.ForEachContaining(Cell.GetCol(), Cell.GetRow(), [&Visit](const TGdSharedArea& area) {
        for (TGdValue* dependent : area.GetDependents()) Visit(*dependent);
    });
}

void TGdDataGridFormulas::LinesShifted(TGdCustomGrid&, TGdGridAxis Axis, int Index, int Delta)
{
    // Every area span on the axis follows Delta lines inserted or deleted at Index.
    FollowLines(Axis, [Index, Delta](TGdLineSpan span) { return ShiftLineSpan(span, Index, Delta); });
}

void TGdDataGridFormulas::LineMoved(TGdCustomGrid&, TGdGridAxis Axis, int From, int To)
{
    FollowLines(Axis, [From, To](TGdLineSpan span) {
        const auto inside = [&span](int line) { return line >= span.Start && line < span.End; };
        // A move that stays within a span leaves it unchanged; otherwise the line is taken out at
        // From and put back at To.
        if (inside(From) && inside(To)) return span;
        return ShiftLineSpan(ShiftLineSpan(span, From, -1), To, 1);
    });
}

// A sort moves cells but no areas, so instead of spans following lines, every formula standing in
// rows Top to Bottom, or reading a cell there or an overlapping area, is marked changed in one
// call. With Top 3 and Bottom 5, an area over rows 5 to 9 overlaps and one over rows 6 to 9 does
// not.
void TGdDataGridFormulas::RowsReordered(TGdCustomGrid&, int Top, int Bottom)
{
    GetEngine()->LookupIndexes().Clear(); // cells moved
    CellsMoved();
    const auto inRows = [Top, Bottom](int Row) { return Row >= Top && Row <= Bottom; };
    const auto reads = [&inRows, Top, Bottom](const TGdTokenView& tokens) {
        return std::any_of(tokens.begin(), tokens.end(), [&](const TGdToken& token) {
            if (token.IsCell() && tokens.CellOf(token)) return inRows(ValueOf(*tokens.CellOf(token)).GetRow());
            if (!token.IsArea() || !tokens.AreaOf(token)) return false;
            const auto& area = static_cast<const TGdSharedArea&>(*tokens.AreaOf(token));
            return area.GetTop() <= Bottom && area.GetBottom() >= Top;
        });
    };
    std::vector<IGdCellFormula*> affected;
    for (std::size_t i = 0; i < Count(); ++i) {
        TGdGridFormulaItem& item = Items(i);
        const TGdValue* cell = item.GetOwner();
        if ((cell && inRows(cell->GetRow())) || reads(item.Tokens()))
            affected.push_back(&item);
    }
    if (!affected.empty()) Graph().FormulasChanged(affected);
}

// The formulas reading a changed area recalculate (their sums, counts and ROW results may have
// changed); those reading a deleted one read "#REF!" instead. All are marked in one walk, after
// every area is in its new place, so each recalculates once.
void TGdDataGridFormulas::FollowLines(TGdGridAxis Axis, const std::function<TGdLineSpan(TGdLineSpan)>& Follow)
{
    GetEngine()->LookupIndexes().Clear(); // cells moved
    CellsMoved();
    std::vector<TGdSharedArea*> changed;
    std::vector<TGdSharedArea*> deleted;
    // The area list fills changed and deleted; readers of changed areas come from any registry
    // whose formulas read them.
    FAreas.FollowLines(Axis == TGdGridAxis::gaRows, Follow, changed, deleted);
    std::vector<IGdCellFormula*> readers;
    for (const TGdSharedArea* area : changed)
        for (const TGdValue* reader : area->GetDependents())
            if (TGdGridFormulaItem* item = RegistryItem(*reader)) readers.push_back(item);
    // Readers of deleted areas, from every registry, let go of them and read the reference error.
    for (TGdSharedArea* area : deleted) ReleaseReaders(*area, [](const TGdGridFormulas&) { return true; }, readers);
    if (!readers.empty()) Graph().FormulasChanged(readers);
}

// The readers of the grid's cells and of its ranges that other registries on the graph hold: the
// other sheets of the workbook (a reader in another workbook may show a text for this one that
// does not compile again).
void TGdDataGridFormulas::ForEachReaderElsewhere(const std::function<void(TGdCell&)>& Visit) const
{
    // seen reports each formula once even when it reads several cells or areas of this grid.
    // Values without a registry item, items of this registry and items on another graph are
    // skipped.
    std::unordered_set<const TGdGridFormulaItem*> seen;
    const auto visitReaders = [&](const auto& read) {
        for (const TGdValue* reader : read.GetDependents()) {
            const TGdGridFormulaItem* item = RegistryItem(*reader);
            if (!item || &item->GetRegistry() == this || &item->GetRegistry().Graph() != &Graph() || !seen.insert(item).second)
                continue;
            if (auto* cell = dynamic_cast<TGdCell*>(item->GetOwner())) Visit(*cell);
        }
    };
    FAreas.ForEachLive([&](TGdSharedArea& area) { visitReaders(area); });
    // The whole cell store is walked, from 0,0 up to the largest int on both axes.
    FGrid.GetCellStore().ForEachIn(0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                                   [&](TGdCell& cell) { visitReaders(cell); });
}

void TGdDataGridFormulas::ReleaseReaders(TGdSharedArea& Area, const std::function<bool(const TGdGridFormulas&)>& Keep,
                                         std::vector<IGdCellFormula*>& Readers)
{
    const TGdAreaRef hold(&Area); // the last reader letting go frees the area
    // The dependents are copied, since removing them changes the area's own list during the walk.
    const std::vector<TGdValue*> dependents = Area.GetDependents();
    for (TGdValue* reader : dependents) {
        TGdGridFormulaItem* item = RegistryItem(*reader);
        // Keep decides which registries' readers let go; the others keep the area.
        if (!item || !Keep(item->GetRegistry())) continue;
        Area.RemoveDependentFully(reader);
        item->AreaDeleted(Area);
        Readers.push_back(item);
    }
}

void TGdDataGridFormulas::ReportCycle()
{
    // A cycle is shown only when prompts are set.
    if (FPrompts) FPrompts->ShowError(u"公式存在循环引用");
}

void TGdDataGridFormulas::DoGetNameValue(TGdFormulaName& Name)
{
    // Names resolve only through the handler; without one, the name stays as the engine passed it.
    if (OnFormulaGetNameValue) OnFormulaGetNameValue(Name);
}
