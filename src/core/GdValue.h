#pragma once

#include "core/GdFormulaHost.h"
#include "core/GdCellFormula.h"
#include "core/GdCellValueType.h"
#include "core/GdDependentList.h"
#include "core/GdGridObject.h"
#include "core/GdRecalcGraph.h"
#include "core/GdTypedText.h"
#include "platform/GdClock.h"
#include "platform/GdLocale.h"
#include "platform/WideString.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What converting a value between text and numbers depends on, and where its changes go. Without
// a clock, dates typed without a year cannot be read; without a recalculation graph, no formula
// hears of its changes.
struct TGdValueContext {
    const TGdLocale* Locale = &TGdLocale::ChineseSimplified();
    const IGdClock* Clock = nullptr;
    IGdRecalcGraph* Recalc = nullptr;
};

class TGdValue;

// A value as the formula engine reads it; bound to its value when first handed out.
class TGdValueFormulaCell final : public IGdFormulaCell {
public:
    TGdValueFormulaCell() = default;
    TGdValueFormulaCell(const TGdValueFormulaCell&) = delete;
    TGdValueFormulaCell& operator=(const TGdValueFormulaCell&) = delete;
    void Bind(TGdValue& Value) { FValue = &Value; }
    bool IsBound() const { return FValue != nullptr; }
    TGdValue& GetValue() const { return *FValue; }

    std::int32_t FormulaClientCol() const override;
    std::int32_t FormulaClientRow() const override;
    std::int32_t FormulaSheetIndex() const override;
    bool FormulaIsNumeric() const override;
    double FormulaAsFloat() const override;
    bool FormulaAsBoolean() const override;
    WideString FormulaAsText() const override;
    TGdFormulaValue FormulaValue() const override;

private:
    TGdValue* FValue = nullptr;
};

// The typed value of a cell: empty, a float, a 32-bit integer, a non-empty text or a formula.
// It also carries optional named notes (hint, tag, comment) and the list of formula values that
// read it (its dependents), which it tells when it changes.
//
// A subclass that overrides FreeFormula must call ClearValue (true) in its own destructor: the
// base destructor can only release a formula by deleting it.
class TGdValue : public TGdGridObject {
public:
    TGdValue();
    ~TGdValue() override;

    TGdCellValueType GetValueType() const { return FValueType; }

    // Releases the payload; the value becomes empty. A formula is first withdrawn from its
    // precedents unless Destroying. Does not call ValueChanged.
    virtual void ClearValue(bool Destroying);

    virtual bool GetAsBoolean() const;
    // Texts are read as typed input is (dates, times, numbers); others raise EGdConvertError.
    virtual TDateTime GetAsDateTime() const;
    // Texts must be numbers in the locale's form, else EGdConvertError.
    virtual double GetAsFloat() const;
    // Floats are rounded to the nearest integer, halves to even; beyond 32 bits, or text that is
    // not an integer, raises EGdConvertError.
    virtual int GetAsInteger() const;
    // UTF-8.
    virtual std::string GetAsString() const;
    virtual WideString GetAsWideString() const;
    // A text value's characters where they are stored, for readers of many cells that must not
    // copy each; empty for other values.
    WideStringView GetStoredText() const { return FValueType == zvtString ? WideStringView(*FData.String) : WideStringView(); }

    // Stores 1 for true and 0 for false (as integers).
    virtual void SetAsBoolean(bool Value);
    virtual void SetAsDateTime(TDateTime Value);
    virtual void SetAsFloat(double Value);
    virtual void SetAsInteger(int Value);
    // An empty text makes the value empty.
    virtual void SetAsString(std::string_view Utf8);
    virtual void SetAsWideString(WideStringView Text);

    // The formula text without "=", empty for other values.
    virtual WideString GetFormula() const;
    // SetFormulaEx (Text, -1, true, -1).
    virtual void SetFormula(WideStringView Text);
    virtual WideString GetText() const;
    virtual void SetText(WideStringView Text);

    // The formula reported a new result.
    virtual void FormulaChanged();

    virtual int GetCol() const { return -1; }
    virtual int GetRow() const { return -1; }
    virtual int GetClientCol() const { return -1; }
    virtual int GetClientRow() const { return -1; }
    virtual int GetSheetIndex() const { return -1; }
    virtual int GetGlobalSheetIndex() const { return -1; }
    virtual TGdValueContext GetValueContext() const { return {}; }

    // Tells the dependents that this value changed: every formula that reads it, directly or
    // through others, recalculates.
    virtual void ValueChanged();
    // A number, an integer, or a formula whose result is a number.
    virtual bool IsNumeric() const;
    // IsNumeric and GetAsFloat in one step, for readers of many values (a formula summing an
    // area): false when the value is not numeric.
    bool TryGetNumber(double& Number) const
    {
        switch (FValueType) {
        case zvtNumber: Number = FData.Number; return true;
        case zvtInteger: Number = FData.Integer; return true;
        case zvtFormula: return FData.Formula->TryGetNumericResult(Number);
        default: return false;
        }
    }
    virtual bool IsFormula() const { return FValueType == zvtFormula; }
    // A text, or a formula whose result is text.
    bool IsText() const;
    // The value as an operand of a formula: empty -> null, number or integer -> number,
    // text -> text, formula -> its current result.
    TGdFormulaValue AsFormulaOperand() const;

    // Makes Text (without "=") this value's formula. An empty text clears the value. With
    // SourceCol and SourceRow >= 0 the relative references move by the distance from that cell.
    // Without a formula engine the text is kept as the string "=" Text. When a step fails the
    // value is left empty and the exception propagates.
    void SetFormulaEx(WideStringView Text, int SourceCol, bool Calculate, int SourceRow);
    // As SetFormulaEx with a compiled formula as the source.
    void CopyFormula(const IGdCellFormula& Source, int SourceCol, bool Calculate, int SourceRow);
    // The formula object, or nil.
    IGdCellFormula* GetFormulaObject() const { return FValueType == zvtFormula ? FData.Formula : nullptr; }

    // Stores what the typed-text recogniser read (the number format is the cell's to apply).
    void AssignTypedValue(const TGdTypedValue& Value);

    // Named notes; names compare ignoring ASCII case; an empty text removes the note.
    WideString GetNote(std::string_view Name) const;
    void SetNote(std::string_view Name, WideStringView Text);

    void AddDependent(TGdValue* Value);
    void RemoveDependent(TGdValue* Value);
    // A copy of the readers, in the order they came.
    std::vector<TGdValue*> GetDependents() const;
    // Calls Visit for every formula value that reads this one; a cell adds the formulas that read
    // a range holding it.
    virtual void ForEachDependent(const std::function<void(TGdValue&)>& Visit) const;
    // This value as the formula engine reads it; the object lives as long as the value, so
    // compiled formulas may keep it.
    IGdFormulaCell& FormulaCell();
    // Tells every dependent formula that this value is going away.
    void NotifyDestroyed();
    // Takes the notes and dependents of Old, which is being replaced by this value at the same
    // position; the dependent formulas are told to read this value from now on.
    void TakeOverFrom(TGdValue& Old);

protected:
    // Data a subclass keeps only for some of its objects (a cell's merge). It lives beside the
    // notes and dependents, so a value with none of them costs a single pointer for all.
    struct TRareData {
        virtual ~TRareData() = default;
        virtual bool IsEmpty() const = 0;
    };
    TRareData* GetRareData() const { return FExtra ? FExtra->Rare.get() : nullptr; }
    // The rare data, made with Make when there is none yet.
    TRareData& RareData(std::unique_ptr<TRareData> (*Make)());
    // Frees the rare data (and the extra block) once nothing is left in them.
    void DropEmptyRareData();

    // Compiles Text into a formula, reusing OldFormula when given; an empty Text gives an empty
    // formula (to be assigned). Nil when there is no formula engine (the base has none).
    virtual IGdCellFormula* CreateFormula(WideStringView Text, IGdCellFormula* OldFormula);
    // Releases a formula this value no longer holds (the base deletes it).
    virtual void FreeFormula(IGdCellFormula* Formula);

private:
    struct TNote {
        std::string Name;
        WideString Text;
    };
    // Notes, dependents and rare data, allocated only while a value has any of them; formulas
    // read most values by a single dependent and the formula cell, so those cost no more blocks.
    struct TExtra {
        std::unique_ptr<std::vector<TNote>> Notes;
        TGdDependentList Dependents;
        std::unique_ptr<TRareData> Rare;
        TGdValueFormulaCell FormulaCell; // kept once bound: formulas point at it
    };

    void SetType(TGdCellValueType Type);
    void AttachFormula(IGdCellFormula* Formula, int SourceCol, bool Calculate, int SourceRow);
    void RegisterWithPrecedents();
    void WithdrawFromPrecedents();
    // Hands the change to the recalculation graph, which marks and recalculates the dependents.
    void MarkDependents();
    TExtra& Extra();
    void DropEmptyExtra();
    [[noreturn]] void RaiseNotA(const char16_t* What) const;

    union TData {
        double Number;
        int Integer;
        WideString* String;
        IGdCellFormula* Formula;
    };

    std::unique_ptr<TExtra> FExtra;
    TData FData{};
    TGdCellValueType FValueType = zvtNull;
};
