/*
 * Tests TGdValue, a typed value. It covers conversions between its types, reading text as dates
 * through a context, notes, storing recogniser output, and formulas tied into TGdFormulaCalcGraph.
 * TDatedValue and TWorkbookValue override GetValueContext to supply a locale and clock, or a
 * recalculation graph. TFormulaValue's CreateFormula builds a TSumFormula, which sums fixed
 * precedents, registers its owner as their dependent and calculates through the graph. With these,
 * the tests can watch registration, withdrawal, recalculation counts and reference moves.
 */
#include "workbook/GdFormulaCalcGraph.h"
#include "core/GdValue.h"

#include "platform/GdDateTime.h"
#include "platform/GdError.h"
#include "platform/headless/ManualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

TEST(Value, ReadsEachTypeAsTheTableSays)
{
    TGdValue empty;
    EXPECT_FALSE(empty.GetAsBoolean());
    EXPECT_EQ(empty.GetAsFloat(), 0);
    EXPECT_EQ(empty.GetAsInteger(), 0);
    EXPECT_EQ(empty.GetAsWideString(), u"");
    EXPECT_EQ(empty.GetFormula(), u"");

    TGdValue number;
    number.SetAsFloat(2.5);
    EXPECT_EQ(number.GetValueType(), zvtNumber);
    EXPECT_TRUE(number.GetAsBoolean());
    // GetAsInteger rounds halves to even: 2.5 gives 2, and 3.5 gives 4.
    EXPECT_EQ(number.GetAsInteger(), 2) << "halves round to even";
    EXPECT_EQ(number.GetAsWideString(), u"2.5");
    EXPECT_TRUE(number.IsNumeric());
    EXPECT_FALSE(number.IsText());
    number.SetAsFloat(3.5);
    EXPECT_EQ(number.GetAsInteger(), 4);
    number.SetAsFloat(0.1 + 0.2);
    // In a double, 0.1 + 0.2 is slightly above 0.3; printing at most 15 significant digits gives
    // "0.3".
    EXPECT_EQ(number.GetAsString(), "0.3") << "at most 15 significant digits";

    TGdValue integer;
    integer.SetAsInteger(-7);
    EXPECT_EQ(integer.GetValueType(), zvtInteger);
    EXPECT_EQ(integer.GetAsFloat(), -7.0);
    EXPECT_EQ(integer.GetAsDateTime(), -7.0);
    EXPECT_EQ(integer.GetText(), u"-7");
    // A boolean is stored as integer 1, not as a type of its own.
    integer.SetAsBoolean(true);
    EXPECT_EQ(integer.GetValueType(), zvtInteger);
    EXPECT_EQ(integer.GetAsInteger(), 1);

    TGdValue text;
    // Surrounding spaces are ignored when text is read as a boolean; the numeric text "12.5" reads
    // as false.
    text.SetAsWideString(u"  TRUE ");
    EXPECT_TRUE(text.GetAsBoolean());
    EXPECT_TRUE(text.IsText());
    text.SetAsString("12.5");
    EXPECT_EQ(text.GetValueType(), zvtString);
    EXPECT_EQ(text.GetAsFloat(), 12.5);
    EXPECT_FALSE(text.GetAsBoolean());
    // Numeric text converts with GetAsFloat but is refused by GetAsInteger.
    EXPECT_THROW(text.GetAsInteger(), EGdConvertError);
    text.SetText(u"abc");
    EXPECT_THROW(text.GetAsFloat(), EGdConvertError);
    EXPECT_EQ(text.AsFormulaOperand(), TGdFormulaValue::FromText(u"abc"));
    // Empty text makes the value null, whose formula operand is a default TGdFormulaValue.
    text.SetAsString("");
    EXPECT_EQ(text.GetValueType(), zvtNull) << "an empty text is never stored";
    EXPECT_EQ(text.AsFormulaOperand(), TGdFormulaValue());
    EXPECT_EQ(integer.AsFormulaOperand(), TGdFormulaValue::FromNumber(1));
}

TEST(Value, AsIntegerRefusesNumbersBeyond32Bits)
{
    TGdValue value;
    // Numbers outside int32, NaN and infinity throw rather than wrap.
    for (const double number : {2147483648.0, -2147483649.0, 1e300, std::nan(""), HUGE_VAL}) {
        value.SetAsFloat(number);
        EXPECT_THROW(value.GetAsInteger(), EGdConvertError) << number;
    }
    value.SetAsFloat(2147483647.4);
    EXPECT_EQ(value.GetAsInteger(), 2147483647);
    // This rounds to even, giving -2147483648, the int32 minimum, which is accepted; likewise
    // 2147483647.4 rounds down to the maximum.
    value.SetAsFloat(-2147483648.5);
    EXPECT_EQ(value.GetAsInteger(), -2147483647 - 1);
}

// A value that knows the date, as cells do through their grid.
class TDatedValue : public TGdValue {
public:
    // The manual clock gives texts written without a year a year to complete them.
    TManualClock Clock{*TryEncodeDate(2025, 6, 15)};
    // The Chinese locale lets texts written with month and day characters parse as dates.
    TGdValueContext GetValueContext() const override { return {&TGdLocale::ChineseSimplified(), &Clock}; }
};

TEST(Value, TextsReadAsDatesTheWayTypedInputIs)
{
    TDatedValue value;
    value.SetText(u"2024-5-3 9:30");
    // 9:30 is 9.5 hours, so 9.5 / 24 of a day is added to the date serial.
    EXPECT_EQ(value.GetAsDateTime(), *TryEncodeDate(2024, 5, 3) + 9.5 / 24);
    value.SetText(u"5月3日");
    EXPECT_EQ(value.GetAsDateTime(), *TryEncodeDate(2025, 5, 3));
    // A plain number text does not read as a date here, so GetAsDateTime refuses it.
    value.SetText(u"12");
    EXPECT_THROW(value.GetAsDateTime(), EGdConvertError);

    TGdValue undated;
    undated.SetText(u"5月3日");
    EXPECT_THROW(undated.GetAsDateTime(), EGdConvertError) << "no clock: no year to complete the date";
}

TEST(Value, NotesAreKeyedIgnoringCase)
{
    TGdValue value;
    // Keys match ignoring case, so "@HINT" overwrites "@Hint", and an empty note reads back empty
    // while other keys stay.
    value.SetNote("@Hint", u"提示");
    value.SetNote("@Tag", u"标记");
    EXPECT_EQ(value.GetNote("@hint"), u"提示");
    value.SetNote("@HINT", u"新提示");
    EXPECT_EQ(value.GetNote("@Hint"), u"新提示");
    value.SetNote("@hint", u"");
    EXPECT_EQ(value.GetNote("@Hint"), u"");
    EXPECT_EQ(value.GetNote("@Tag"), u"标记");
}

TEST(Value, TypedInputIsStoredByType)
{
    TGdValue value;
    const TGdLocale& locale = TGdLocale::ChineseSimplified();
    // The recogniser is given reference moment 0 and no current traits; the recognised type
    // decides what is stored.
    value.AssignTypedValue(RecogniseTypedText(u"1,234", {locale, 0, {}}));
    EXPECT_EQ(value.GetValueType(), zvtInteger);
    EXPECT_EQ(value.GetAsInteger(), 1234);
    value.AssignTypedValue(RecogniseTypedText(u"12.5%", {locale, 0, {}}));
    EXPECT_EQ(value.GetValueType(), zvtNumber);
    EXPECT_EQ(value.GetAsFloat(), 0.125);
    value.AssignTypedValue(RecogniseTypedText(u"abc", {locale, 0, {}}));
    EXPECT_EQ(value.GetText(), u"abc");
    value.AssignTypedValue(RecogniseTypedText(u"", {locale, 0, {}}));
    EXPECT_EQ(value.GetValueType(), zvtNull);
}

// A value of a workbook: its changes reach the workbook's recalculation graph.
class TWorkbookValue : public TGdValue {
public:
    // Holds the graph by reference, so the graph must outlive the value.
    explicit TWorkbookValue(TGdFormulaCalcGraph& graph) : FGraph(graph) {}
    // Only the recalculation graph is set; the other context fields keep their defaults.
    TGdValueContext GetValueContext() const override { return {.Recalc = &FGraph}; }
    TGdFormulaCalcGraph& Graph() const { return FGraph; }

private:
    TGdFormulaCalcGraph& FGraph;
};

// A formula that reads a fixed list of values and adds them up.
class TSumFormula : public IGdCellFormula {
public:
    // The precedents are pointers to values owned elsewhere; calculations points to a counter
    // shared by the formulas, so a test can count evaluations.
    TSumFormula(TGdFormulaCalcGraph& graph, WideString text, std::vector<TGdValue*> precedents, int* calculations)
        : FGraph(graph), FText(std::move(text)), FPrecedents(std::move(precedents)), FCalculations(calculations)
    {
    }

    void SetOwner(TGdValue* owner) override { FOwner = owner; }
    TGdValue* GetOwner() const override { return FOwner; }
    WideString GetFormulaText() const override { return FText; }
    bool IsNumericResult() override { return true; }
    bool IsTextResult() override { return false; }
    double GetAsFloat() override { return GetValue().Number; }
    bool GetAsBoolean() override { return GetAsFloat() != 0; }
    WideString GetAsText() override { return u"sum"; }
    WideString GetDisplayText() override { return u"sum"; }
    // Each read first asks the graph to calculate this formula, then returns the stored result.
    TGdFormulaValue GetValue() override
    {
        Calculate();
        return TGdFormulaValue::FromNumber(FResult);
    }
    void Calculate() override { FGraph.Calculate(*this); }
    // Recomputes the sum from the precedents' current values, counts the run and tells the owner
    // through FormulaChanged.
    void Evaluate() override
    {
        ++*FCalculations;
        FResult = 0;
        for (TGdValue* value : FPrecedents) FResult += value->GetAsFloat();
        if (FOwner) FOwner->FormulaChanged();
    }
    // On a cycle the result is forced to 0.
    void CycleFound() override { FResult = 0; }
    void ReportCycle() override {}
    // Visits only precedents that hold formulas, so the graph sees links from formula to formula;
    // plain values are skipped.
    void ForEachFormulaPrecedent(const std::function<void(IGdCellFormula&)>& visit) override
    {
        for (TGdValue* value : FPrecedents)
            if (value->GetFormulaObject()) visit(*value->GetFormulaObject());
    }
    // Records the column and row offsets instead of rewriting references, so a test can check the
    // distance.
    void MoveReferences(int, int dCol, int dRow) override { Moved = {dCol, dRow}; }
    // Copies only the precedents; the text, owner and result stay as they were.
    void Assign(const IGdCellFormula& source) override
    {
        FPrecedents = dynamic_cast<const TSumFormula&>(source).FPrecedents;
    }
    // Makes the owner a dependent of each precedent; this is what GetDependents then lists.
    void RegisterWithPrecedents(TGdValue& owner) override
    {
        for (TGdValue* value : FPrecedents) value->AddDependent(&owner);
    }
    void WithdrawFromPrecedents(TGdValue& owner) override
    {
        for (TGdValue* value : FPrecedents) value->RemoveDependent(&owner);
    }
    // Drops the destroyed value from the sum and tells the graph that this formula changed.
    void PrecedentDestroyed(TGdValue& precedent) override
    {
        std::erase(FPrecedents, &precedent);
        FGraph.FormulaChanged(*this);
    }
    void PrecedentReplaced(TGdValue& old, TGdValue& replacement) override
    {
        std::replace(FPrecedents.begin(), FPrecedents.end(), &old, &replacement);
    }

    // The (dCol, dRow) last passed to MoveReferences.
    std::pair<int, int> Moved{0, 0};

private:
    TGdFormulaCalcGraph& FGraph;
    WideString FText;
    std::vector<TGdValue*> FPrecedents;
    int* FCalculations;
    TGdValue* FOwner = nullptr;
    double FResult = 0;
};

// A value at a grid position with a formula engine that knows "SUM" (of the given inputs) and
// refuses anything else.
class TFormulaValue : public TWorkbookValue {
public:
    TFormulaValue(TGdFormulaCalcGraph& graph, std::vector<TGdValue*> inputs, int* calculations, int col = 3, int row = 4)
        : TWorkbookValue(graph), FInputs(std::move(inputs)), FCalculations(calculations), FCol(col), FRow(row)
    {
    }
    int GetCol() const override { return FCol; }
    int GetRow() const override { return FRow; }
    int Changes = 0;
    void FormulaChanged() override { ++Changes; }

protected:
    // Only empty text or "SUM" compiles, and anything else throws, so a failed SetFormula can be
    // tested; an existing formula object is reused as it is.
    IGdCellFormula* CreateFormula(WideStringView text, IGdCellFormula* old) override
    {
        if (!text.empty() && text != u"SUM") throw std::runtime_error("does not compile");
        if (old) return old;
        return new TSumFormula(Graph(), WideString(text), FInputs, FCalculations);
    }

private:
    std::vector<TGdValue*> FInputs;
    int* FCalculations;
    int FCol;
    int FRow;
};

TEST(ValueFormula, WithoutAnEngineTheTextIsKept)
{
    TGdValue value;
    // A plain TGdValue keeps the formula as string text with a leading "="; an empty formula
    // clears the value.
    value.SetFormula(u"A1+1");
    EXPECT_EQ(value.GetValueType(), zvtString);
    EXPECT_EQ(value.GetText(), u"=A1+1");
    value.SetFormula(u"");
    EXPECT_EQ(value.GetValueType(), zvtNull);
}

TEST(ValueFormula, RegistersWithPrecedentsAndFollowsTheirChanges)
{
    TGdFormulaCalcGraph graph;
    int calculations = 0;
    TWorkbookValue a(graph);
    TWorkbookValue b(graph);
    a.SetAsInteger(1);
    b.SetAsFloat(2.5);
    TFormulaValue sum(graph, {&a, &b}, &calculations);
    // Registers sum with both precedents, so a then lists sum as its dependent.
    sum.SetFormula(u"SUM");
    EXPECT_EQ(sum.GetValueType(), zvtFormula);
    EXPECT_EQ(sum.GetFormula(), u"SUM");
    EXPECT_EQ(sum.GetAsFloat(), 3.5);
    EXPECT_TRUE(sum.IsNumeric());
    EXPECT_EQ(a.GetDependents(), std::vector<TGdValue*>{&sum});
    EXPECT_EQ(sum.AsFormulaOperand(), TGdFormulaValue::FromNumber(3.5));

    // The next read picks up the change: 10 + 2.5 = 12.5.
    a.SetAsInteger(10);
    EXPECT_EQ(sum.GetAsFloat(), 12.5);

    // Replacing the formula with a plain integer withdraws it from both precedents.
    sum.SetAsInteger(0);
    EXPECT_TRUE(a.GetDependents().empty()) << "a replaced formula withdraws";
    EXPECT_EQ(b.GetDependents().size(), 0u);

    sum.SetFormula(u"SUM");
    // Releasing the formula as during destruction leaves sum listed as a dependent of a; a later
    // change to a then finds sum without a formula and runs no evaluation.
    sum.ClearValue(true);
    EXPECT_EQ(a.GetDependents().size(), 1u) << "a formula released while destroying does not withdraw";
    const int before = calculations;
    a.SetAsInteger(11);
    EXPECT_EQ(calculations, before) << "a dependent without a formula is passed over";
}

TEST(ValueFormula, ASecondFormulaRecalculatesThroughTheFirst)
{
    TGdFormulaCalcGraph graph;
    int calculations = 0;
    TWorkbookValue a(graph);
    a.SetAsInteger(1);
    TFormulaValue first(graph, {&a}, &calculations);
    first.SetFormula(u"SUM");
    TFormulaValue second(graph, {&first}, &calculations);
    second.SetFormula(u"SUM");
    // Reading second must first bring first up to date from a, giving 5.
    a.SetAsInteger(5);
    EXPECT_EQ(second.GetAsFloat(), 5);
}

TEST(ValueFormula, AFailingFormulaLeavesTheValueEmpty)
{
    TGdFormulaCalcGraph graph;
    int calculations = 0;
    TWorkbookValue a(graph);
    TFormulaValue value(graph, {&a}, &calculations);
    value.SetFormula(u"SUM");
    // The throw comes from CreateFormula; the value ends up null rather than keeping its previous
    // formula, and that formula has already withdrawn from a.
    EXPECT_THROW(value.SetFormula(u"BAD("), std::runtime_error);
    EXPECT_EQ(value.GetValueType(), zvtNull);
    EXPECT_TRUE(a.GetDependents().empty()) << "withdrawn from its precedents";
}

TEST(ValueFormula, CopyMovesReferencesByTheDistance)
{
    TGdFormulaCalcGraph graph;
    int calculations = 0;
    TWorkbookValue a(graph);
    a.SetAsInteger(4);
    // The source sits at column 1, row 1, and the copy at column 3, row 4.
    TFormulaValue source(graph, {&a}, &calculations, 1, 1);
    source.SetFormula(u"SUM");
    TFormulaValue copy(graph, {}, &calculations, 3, 4);
    // References move by the distance between positions, 3 - 1 = 2 columns and 4 - 1 = 3 rows,
    // which Moved records; Assign gives the copy the source's precedents, so a gains a second
    // dependent.
    copy.CopyFormula(*source.GetFormulaObject(), 1, true, 1);
    EXPECT_EQ(copy.GetAsFloat(), 4);
    EXPECT_EQ(dynamic_cast<TSumFormula*>(copy.GetFormulaObject())->Moved, std::make_pair(2, 3));
    EXPECT_EQ(a.GetDependents().size(), 2u);

    // Clears a's dependents, and PrecedentDestroyed removes a from the copy's sum, which then has
    // no inputs and calculates to 0 even though a now holds 9.
    a.NotifyDestroyed();
    EXPECT_TRUE(a.GetDependents().empty());
    a.SetAsInteger(9);
    copy.GetFormulaObject()->Calculate();
    EXPECT_EQ(copy.GetAsFloat(), 0) << "the destroyed precedent is gone from the formula";
}

} // namespace
