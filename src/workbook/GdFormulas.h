#pragma once

#include "core/GdCellFormula.h"
#include "formula/GdCalcExpress.h"
#include "formula/GdCompactQueue.h"
#include "formula/GdFormulaAreas.h"
#include "formula/GdFormulaPattern.h"
#include "grid/GdGridHosts.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/GdFormulaPlaces.h"
#include "workbook/GdFormulaResult.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TGdCustomGrid;
class TGdGridFormulas;
class IGdPrompts;

// A compiled formula as a cell holds it: the readers of its result, each calculating it first
// when it is out of date.
class TGdFormulaCode : public IGdCellFormula {
public:
    // The result, calculated first when it is out of date.
    virtual const TGdFormulaResult& Result() = 0;

    TGdFormulaValue GetValue() override { return Result().Get(); }
    bool IsNumericResult() override { return Result().Is(TGdFormulaValueKind::fvkNumber); }
    bool IsTextResult() override { return Result().Is(TGdFormulaValueKind::fvkString); }
    bool TryGetNumericResult(double& Number) override
    {
        const TGdFormulaResult& result = Result();
        Number = result.Number();
        return result.Is(TGdFormulaValueKind::fvkNumber);
    }
    double GetAsFloat() override { return Result().Read([](const TGdFormulaValue& value) { return ValueAsFloat(value); }); }
    bool GetAsBoolean() override { return Result().Read([](const TGdFormulaValue& value) { return ValueAsBoolean(value); }); }
    WideString GetAsText() override { return Result().Read([](const TGdFormulaValue& value) { return ValueAsText(value, true); }); }
    WideString GetDisplayText() override
    {
        return Result().Read([](const TGdFormulaValue& value) { return ValueAsText(value, false); });
    }
    TGdFormulaVariant GetAsVariant() { return Result().Read([](const TGdFormulaValue& value) { return ValueAsVariant(value); }); }
    TGdFormulaValueKind GetResultKind() { return Result().Kind(); }
};

// The formula of one cell in a grid's registry: its tokens, its last result and the cell.
class TGdGridFormulaItem final : public TGdFormulaCode {
public:
    explicit TGdGridFormulaItem(TGdGridFormulas& Owner) : FOwner(Owner) {}
    ~TGdGridFormulaItem() override;

    TGdGridFormulas& GetRegistry() const { return FOwner; }
    // The tokens to read, and a queue of their own to change or to write out.
    TGdTokenView Tokens() const { return FCompiled.View(); }
    TGdTokenQueue Queue() const { return FCompiled.ToQueue(); }
    // Takes Queue's tokens, sharing their shape with the registry's formulas of equal shape.
    void SetQueue(const TGdTokenQueue& Queue);
    // Out of date, with an empty result.
    void Reset();
    // Joins or leaves the workbook's volatile formulas once its tokens are new.
    void NoteVolatility();

    void SetOwner(TGdValue* Owner) override;
    TGdValue* GetOwner() const override { return FCell; }
    WideString GetFormulaText() const override;
    const TGdFormulaResult& Result() override;
    void Calculate() override;
    void Evaluate() override;
    void CycleFound() override;
    void ReportCycle() override;
    void ForEachFormulaPrecedent(const std::function<void(IGdCellFormula&)>& Visit) override;
    void MoveReferences(int GlobalSheetIndex, int DCol, int DRow) override { FixupReferences(GlobalSheetIndex, DCol, DRow); }
    void Assign(const IGdCellFormula& Source) override;
    void RegisterWithPrecedents(TGdValue& Owner) override;
    void WithdrawFromPrecedents(TGdValue& Owner) override;
    void PrecedentDestroyed(TGdValue& Precedent) override;
    void PrecedentReplaced(TGdValue& OldPrecedent, TGdValue& NewPrecedent) override;

    // A formula copied or moved by (DCol, DRow): relative references move, absolute ones stay; a
    // reference moved off the sheet becomes "#REF!".
    void FixupReferences(int SheetIndex, int DCol, int DRow);
    // The lines of an area it reads were all deleted: its references to the area become "#REF!".
    void AreaDeleted(const IGdFormulaArea& Area);

private:
    friend class TGdGridFormulas;
    friend class TGdFormulaPlaces;

    // The fields are ordered so that none needs padding: a workbook holds a million of them.
    TGdFormulaResult FResult; // first: beside the recalculation marks, where area sums read it
    std::uint32_t FIndex = 0; // its place in the registry's list
    TGdGridFormulas& FOwner;
    TGdCompactQueue FCompiled;
    TGdValue* FCell = nullptr;
};
static_assert(sizeof(void*) != 8 || sizeof(TGdGridFormulaItem) == 64);

// The formulas of a grid: compiles them with its engine, owns them, and recalculates them all
// through the recalculation graph of the grid's workbook.
class TGdGridFormulas {
public:
    explicit TGdGridFormulas(TGdFormulaCalcGraph& Graph) : FGraph(&Graph) {}
    TGdGridFormulas(const TGdGridFormulas&) = delete;
    TGdGridFormulas& operator=(const TGdGridFormulas&) = delete;
    virtual ~TGdGridFormulas();

    TGdGridCalcExpress* GetEngine() const { return FEngine; }
    TGdFormulaCalcGraph& Graph() const { return *FGraph; }
    // The shapes of the formulas' tokens, one for each set of formulas of equal shape.
    TGdShapeTable& Shapes() { return FShapes; }
    virtual int GetSheetIndex() const { return -1; }

    // Compiles Text for Cell into OldItem, or into a new item (empty for an empty Text); nil
    // without an engine. A compile error frees a new item and propagates.
    TGdGridFormulaItem* CompileFormula(WideStringView Text, TGdGridFormulaItem* OldItem, TGdValue& Cell);
    void RemoveItem(TGdGridFormulaItem& Item);
    // Every formula out of date, then each calculated once, the formulas it reads first.
    void RecalcAll();
    std::size_t Count() const { return FItems.size(); }
    TGdGridFormulaItem& Items(std::size_t Index) const { return *FItems[Index]; }
    bool Owns(const IGdCellFormula* Formula) const;
    // The formulas inside an area a formula reads, found without visiting the area's cells.
    virtual void ForEachFormulaIn(const IGdFormulaArea& Area, const std::function<void(IGdCellFormula&)>& Visit);
    // The formula's cell moved to another cell, or cells moved (all of them are found anew).
    void FormulaPlaced(TGdGridFormulaItem& Item) { FPlaces.Place(Item); }
    void CellsMoved() { FPlaces.Forget(); }
    // Tells the user that a cycle of references was found.
    virtual void ReportCycle() = 0;
    // The references a formula's functions returned at its last evaluation (OFFSET, INDIRECT):
    // the formula reads them as it reads its own references until its next evaluation.
    virtual void SetDynamicReads(TGdGridFormulaItem& Item, const std::vector<TGdFormulaValue>& References) = 0;
    virtual void ForgetDynamicReads(TGdGridFormulaItem& Item) = 0;
    virtual void ForEachDynamicRead(const TGdGridFormulaItem& Item, const std::function<void(const IGdFormulaArea&)>& Visit) const = 0;

protected:
    void SetEngine(TGdGridCalcExpress* Engine) { FEngine = Engine; }
    // The formulas recalculate on Graph and compile with Engine from now on (their grid moved to
    // another workbook); they leave the old graph's queue and volatile list.
    void MoveToGraph(TGdFormulaCalcGraph& Graph, TGdGridCalcExpress& Engine);
    // Frees every formula (a registry going away before its grid's cells: they must be gone).
    void ClearItems();

private:
    // Compiles a text that is not empty into an item with an empty queue.
    void CompileInto(WideStringView Text, TGdGridFormulaItem& Item);

    TGdFormulaCalcGraph* FGraph;
    TGdGridCalcExpress* FEngine = nullptr;
    TGdShapeTable FShapes; // before the formulas, which let go of their shapes first
    TGdFormulaPattern FLastCompiled;
    std::vector<std::unique_ptr<TGdGridFormulaItem>> FItems;
    TGdFormulaPlaces FPlaces;
};

// The formula registry of a data grid: its own engine and user functions, the grid's cells and
// shared areas as the engine's cells and areas, and the grid's formula host. Its shared areas
// follow the grid's inserted, deleted and moved lines; the formulas reading an area that changed
// recalculate.
class TGdDataGridFormulas : public TGdGridFormulas, public IGdGridFormulaHost, public IGdGridLineListener {
public:
    TGdDataGridFormulas(TGdCustomGrid& Grid, TGdFormulaCalcGraph& Graph);
    // Compiling with an engine shared by several grids (a workbook's), whose owner points the
    // engine's callbacks at the grids' cells and areas.
    TGdDataGridFormulas(TGdCustomGrid& Grid, TGdFormulaCalcGraph& Graph, TGdGridCalcExpress& SharedEngine);
    ~TGdDataGridFormulas() override;

    TGdCustomGrid& GetGrid() const { return FGrid; }
    TGdGridCalcExpress& Engine() { return *GetEngine(); }
    TGdFormulaAreas& Areas() { return FAreas; }
    // The user functions of the grid's own engine; nil when it shares another's.
    TGdUserFunctionList* UserFunctions() { return FOwnEngine ? &FOwnEngine->Functions : nullptr; }

    // The grid's cells as an engine reads them, in client coordinates.
    IGdFormulaCell* CellAt(int ClientCol, int ClientRow);
    void CollectNumbers(const TGdCellRect& ClientRect, std::vector<double>& Numbers) const;
    void VisitValues(const TGdCellRect& ClientRect, const TGdFormulaValueVisitor& Visit) const;
    TGdFormulaValue ReadCell(int ClientCol, int ClientRow) const;
    // Where cycles and evaluation faults are reported; none keeps them quiet.
    void SetPrompts(IGdPrompts* Prompts) { FPrompts = Prompts; }

    // Asked for a defined name's value the engine does not know.
    std::function<void(TGdFormulaName& Name)> OnFormulaGetNameValue;

    IGdCellFormula* CompileFormula(WideStringView Text, IGdCellFormula* OldFormula, TGdCell& Cell) override;
    void ReleaseFormula(IGdCellFormula* Formula) override;
    void RecalcAll() override
    {
        GetEngine()->LookupIndexes().Clear(); // cells may have changed without telling (an update batch)
        TGdGridFormulas::RecalcAll();
    }
    IGdRecalcGraph& RecalcGraph() override { return Graph(); }
    void ForEachAreaDependent(const TGdCell& Cell, const std::function<void(TGdValue&)>& Visit) const override;
    std::vector<TRect> FormulaReferences(WideStringView Text, const TGdCell& Cell) const override;
    void ForEachReaderElsewhere(const std::function<void(TGdCell&)>& Visit) const override;

    void ReportCycle() override;
    void SetDynamicReads(TGdGridFormulaItem& Item, const std::vector<TGdFormulaValue>& References) override;
    void ForgetDynamicReads(TGdGridFormulaItem& Item) override;
    void ForEachDynamicRead(const TGdGridFormulaItem& Item, const std::function<void(const IGdFormulaArea&)>& Visit) const override;

    void LinesShifted(TGdCustomGrid& Grid, TGdGridAxis Axis, int Index, int Delta) override;
    void LineMoved(TGdCustomGrid& Grid, TGdGridAxis Axis, int From, int To) override;
    // Areas keep their rectangles; the formulas reading one that meets the rows read other values
    // now, and those standing in the rows or reading a cell there other positions (ROW, COLUMN).
    void RowsReordered(TGdCustomGrid& Grid, int Top, int Bottom) override;
    // Areas reach to the grid's maximum, not to its counts.
    void LineCountChanged(TGdCustomGrid&, TGdGridAxis, int, int) override {}

protected:
    virtual void DoGetNameValue(TGdFormulaName& Name);
    // The formulas of any registry that read Area let go of it, their references
    // to it becoming "#REF!"; they are added to Readers (those of registries Keep accepts only).
    void ReleaseReaders(TGdSharedArea& Area, const std::function<bool(const TGdGridFormulas&)>& Keep,
                        std::vector<IGdCellFormula*>& Readers);

private:
    // An engine of the grid's own with its user functions, when it shares none.
    struct TOwnEngine {
        TGdUserFunctionList Functions;
        TGdGridCalcExpress Engine;
    };
    void ServeEngine(TGdGridCalcExpress& Engine);
    void FollowLines(TGdGridAxis Axis, const std::function<TGdLineSpan(TGdLineSpan)>& Follow);

    TGdCustomGrid& FGrid;
    std::unique_ptr<TOwnEngine> FOwnEngine;
    TGdFormulaAreas FAreas;
    // The areas each formula read through OFFSET or INDIRECT, its cell registered on each; a
    // single cell is read as an area of one cell. Declared after the areas, so it lets go first.
    std::unordered_map<const TGdGridFormulaItem*, std::vector<TGdAreaRef>> FDynamicReads;
    IGdPrompts* FPrompts = nullptr;
};
