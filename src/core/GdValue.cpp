/*
 * Implements a cell value that holds one payload at a time in a tagged union: nothing, a double,
 * an int, an owned heap string or an owned formula object, switched by SetType and ClearValue.
 * Getters convert between kinds on demand, reading texts through the locale and the typed-text
 * recogniser and raising EGdConvertError when they cannot. Each setter ends in ValueChanged, which
 * hands the value to the context's recalculation graph. Formulas are created, attached to their
 * precedents and then calculated, in that order. Notes, dependents, rare subclass data and the
 * formula-engine view live in an extra block that is allocated on first use and freed again once
 * all of them are empty.
 */
#include "core/GdValue.h"

#include "core/GdNumberText.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Compares byte by byte, folding only ASCII A to Z. The four-iterator std::equal returns false
// when the lengths differ, so "Tag" never matches "Tags".
bool SameNameIgnoringCase(std::string_view A, std::string_view B)
{
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char a, char b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(a) == lower(b);
    });
}

// Strips spaces and control characters from both ends.
WideStringView TrimmedText(WideStringView Text)
{
    while (!Text.empty() && Text.front() <= u' ') Text.remove_prefix(1);
    while (!Text.empty() && Text.back() <= u' ') Text.remove_suffix(1);
    return Text;
}

int RoundToInteger(double Value)
{
    const double rounded = std::nearbyint(Value); // halves to even
    // The range test is negated so that NaN, which fails both comparisons, also raises instead of
    // reaching an undefined cast. 2147483647.4 rounds into range; 2147483647.5 rounds to
    // 2147483648 and raises.
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
        throw EGdConvertError(FloatToGeneralText(Value, 15, u'.') + u" 超出整数范围");
    return static_cast<int>(rounded);
}

} // namespace

std::int32_t TGdValueFormulaCell::FormulaClientCol() const { return FValue->GetClientCol(); }
std::int32_t TGdValueFormulaCell::FormulaClientRow() const { return FValue->GetClientRow(); }
std::int32_t TGdValueFormulaCell::FormulaSheetIndex() const { return FValue->GetGlobalSheetIndex(); }
bool TGdValueFormulaCell::FormulaIsNumeric() const { return FValue->IsNumeric(); }
// Null, number and integer are read through GetAsFloat, so null gives 0. A formula gives its own
// float. Any other kind, such as text, goes through the formula operand and the engine's
// ValueAsFloat rather than the locale-based TextToFloat of GetAsFloat.
double TGdValueFormulaCell::FormulaAsFloat() const
{
    switch (FValue->GetValueType()) {
    case zvtNull:
    case zvtNumber:
    case zvtInteger: return FValue->GetAsFloat();
    case zvtFormula: return FValue->GetFormulaObject()->GetAsFloat();
    default: return ValueAsFloat(FValue->AsFormulaOperand());
    }
}
bool TGdValueFormulaCell::FormulaAsBoolean() const { return ValueAsBoolean(FValue->AsFormulaOperand()); }
WideString TGdValueFormulaCell::FormulaAsText() const { return ValueAsText(FValue->AsFormulaOperand(), true); }
TGdFormulaValue TGdValueFormulaCell::FormulaValue() const { return FValue->AsFormulaOperand(); }

TGdValue::TGdValue() = default;

// Passes Destroying so that a formula is freed without being withdrawn from its precedents. Inside
// a destructor, virtual calls reach only the base FreeFormula.
TGdValue::~TGdValue() { ClearValue(true); }

void TGdValue::ClearValue(bool Destroying)
{
    switch (FValueType) {
    // Each owned payload is released here; numbers and integers need nothing beyond the reset at
    // the end.
    case zvtString: delete FData.String; break;
    case zvtFormula: {
        IGdCellFormula* formula = FData.Formula;
        if (!Destroying) WithdrawFromPrecedents();
        // The type is reset before FreeFormula, so anything reached while the formula is being
        // freed sees no formula here: GetFormulaObject returns nil.
        FValueType = zvtNull;
        FreeFormula(formula);
        break;
    }
    default: break;
    }
    FValueType = zvtNull;
    // Zeroing the union keeps a stale pointer from being read as a payload after the type changes.
    FData = {};
}

void TGdValue::SetType(TGdCellValueType Type)
{
    // Clears only when the kind changes, so setting a float on a float keeps the slot and just
    // overwrites it. A string or formula payload is released before a number is written over its
    // pointer.
    if (FValueType != Type) ClearValue(false);
    FValueType = Type;
}

bool TGdValue::GetAsBoolean() const
{
    switch (FValueType) {
    case zvtNumber: return FData.Number != 0;
    case zvtInteger: return FData.Integer != 0;
    case zvtFormula: return FData.Formula->GetAsBoolean();
    case zvtString: {
        // Only the text true, in any ASCII case and after trimming, counts as true; a numeric text
        // such as 1 is false.
        const WideStringView text = TrimmedText(*FData.String);
        return text.size() == 4 && SameNameIgnoringCase(WideToUtf8(text), "true");
    }
    default: return false;
    }
}

TDateTime TGdValue::GetAsDateTime() const
{
    // Values that are not text are taken as serial date numbers through GetAsFloat.
    if (FValueType != zvtString) return GetAsFloat();
    const TGdValueContext context = GetValueContext();
    // Without a clock, today is NaN, so a date typed without a year is not read as a date.
    const TDateTime today = context.Clock ? context.Clock->Today() : std::nan("");
    const TGdTypedValue typed = RecogniseTypedText(*FData.String, {*context.Locale, today, {}});
    // Any text recognised as something other than a date or time, including a plain number, raises
    // here.
    if (!typed.DateTime) RaiseNotA(u"日期时间");
    return typed.Number;
}

double TGdValue::GetAsFloat() const
{
    switch (FValueType) {
    case zvtNumber: return FData.Number;
    case zvtInteger: return FData.Integer;
    case zvtFormula: return FData.Formula->GetAsFloat();
    case zvtString:
        // Texts are parsed with the locale's decimal separator. RaiseNotA never returns, so a
        // failed parse does not fall into the default case.
        if (const std::optional<double> value = TextToFloat(*FData.String, GetValueContext().Locale->DecimalSeparator))
            return *value;
        RaiseNotA(u"浮点数");
    default: return 0;
    }
}

int TGdValue::GetAsInteger() const
{
    switch (FValueType) {
    // Floats and formula results share RoundToInteger, so 7.5 becomes 8 and an out-of-range result
    // raises instead of wrapping.
    case zvtNumber: return RoundToInteger(FData.Number);
    case zvtInteger: return FData.Integer;
    case zvtFormula: return RoundToInteger(FData.Formula->GetAsFloat());
    case zvtString:
        if (const std::optional<int> value = TextToInteger(*FData.String)) return *value;
        RaiseNotA(u"整数");
    default: return 0;
    }
}

std::string TGdValue::GetAsString() const { return WideToUtf8(GetAsWideString()); }

WideString TGdValue::GetAsWideString() const
{
    switch (FValueType) {
    // Numbers are formatted with the locale's decimal separator; integers always come out as plain
    // ASCII digits.
    case zvtNumber: return FloatToGeneralText(FData.Number, 15, GetValueContext().Locale->DecimalSeparator);
    case zvtInteger: return Utf8ToWide(std::to_string(FData.Integer));
    case zvtString: return *FData.String;
    case zvtFormula: return FData.Formula->GetAsText();
    default: return {};
    }
}

void TGdValue::SetAsBoolean(bool Value) { SetAsInteger(Value ? 1 : 0); }

void TGdValue::SetAsDateTime(TDateTime Value) { SetAsFloat(Value); }

void TGdValue::SetAsFloat(double Value)
{
    SetType(zvtNumber);
    FData.Number = Value;
    ValueChanged();
}

void TGdValue::SetAsInteger(int Value)
{
    SetType(zvtInteger);
    FData.Integer = Value;
    ValueChanged();
}

void TGdValue::SetAsString(std::string_view Utf8) { SetAsWideString(Utf8ToWide(Utf8)); }

void TGdValue::SetAsWideString(WideStringView Text)
{
    // An empty text never becomes a string payload; it empties the value instead. Within this
    // file, therefore, a zvtString value always holds a non-empty text.
    if (Text.empty()) {
        ClearValue(false);
    } else if (FValueType == zvtString) {
        // An existing string is overwritten in place, with no new allocation.
        FData.String->assign(Text);
    } else {
        // The copy is made before ClearValue, so if the allocation throws, the old value is left
        // untouched.
        auto text = std::make_unique<WideString>(Text);
        ClearValue(false);
        FData.String = text.release();
        FValueType = zvtString;
    }
    ValueChanged();
}

WideString TGdValue::GetFormula() const
{
    return FValueType == zvtFormula ? FData.Formula->GetFormulaText() : WideString();
}

void TGdValue::SetFormula(WideStringView Text) { SetFormulaEx(Text, -1, true, -1); }

WideString TGdValue::GetText() const { return GetAsWideString(); }

void TGdValue::SetText(WideStringView Text) { SetAsWideString(Text); }

void TGdValue::FormulaChanged() {}

IGdCellFormula* TGdValue::CreateFormula(WideStringView, IGdCellFormula*) { return nullptr; }

void TGdValue::FreeFormula(IGdCellFormula* Formula) { delete Formula; }

void TGdValue::SetFormulaEx(WideStringView Text, int SourceCol, bool Calculate, int SourceRow)
{
    // An empty text empties the value without calling ValueChanged.
    if (Text.empty()) {
        ClearValue(false);
        return;
    }
    IGdCellFormula* old = nullptr;
    // An existing formula is withdrawn but kept, so that CreateFormula can reuse it as OldFormula.
    if (FValueType == zvtFormula) {
        WithdrawFromPrecedents();
        old = FData.Formula;
    } else {
        ClearValue(false);
    }
    IGdCellFormula* formula = nullptr;
    try {
        formula = CreateFormula(Text, old);
    } catch (...) {
        ClearValue(false);
        throw;
    }
    // With no formula engine, the text is stored with its leading = so that it reads back as
    // typed.
    if (!formula) {
        SetAsWideString(u"=" + WideString(Text));
        return;
    }
    // The old object is freed only when CreateFormula returned a different one. As in ClearValue,
    // the type is reset first.
    if (old && old != formula) {
        FValueType = zvtNull;
        FreeFormula(old);
    }
    FValueType = zvtFormula;
    FData.Formula = formula;
    AttachFormula(formula, SourceCol, Calculate, SourceRow);
}

void TGdValue::CopyFormula(const IGdCellFormula& Source, int SourceCol, bool Calculate, int SourceRow)
{
    IGdCellFormula* formula = nullptr;
    // A value that is already a formula reuses its own object, and Assign then replaces its
    // compiled form.
    if (FValueType == zvtFormula) {
        WithdrawFromPrecedents();
        formula = FData.Formula;
    } else {
        ClearValue(false);
        formula = CreateFormula({}, nullptr); // an empty formula that takes the source's compiled form
        if (!formula) {
            SetAsWideString(u"=" + Source.GetFormulaText());
            return;
        }
        FValueType = zvtFormula;
        FData.Formula = formula;
    }
    try {
        formula->Assign(Source);
    } catch (...) {
        ClearValue(false);
        throw;
    }
    AttachFormula(formula, SourceCol, Calculate, SourceRow);
}

void TGdValue::AttachFormula(IGdCellFormula* Formula, int SourceCol, bool Calculate, int SourceRow)
{
    // Any failure while attaching leaves the value empty and rethrows.
    try {
        Formula->SetOwner(this);
        if (SourceCol >= 0 && SourceRow >= 0)
            Formula->MoveReferences(GetGlobalSheetIndex(), GetCol() - SourceCol, GetRow() - SourceRow);
        // Registration comes after the move, so the precedents registered are the moved
        // references.
        RegisterWithPrecedents();
        // The dependents are marked first, so a formula that reads itself is calculated once.
        // Listeners told of a cycle found meanwhile may have replaced this value's formula.
        if (Calculate) {
            MarkDependents();
            if (IGdCellFormula* current = GetFormulaObject()) current->Calculate();
        }
    } catch (...) {
        ClearValue(false);
        throw;
    }
}

void TGdValue::RegisterWithPrecedents() { FData.Formula->RegisterWithPrecedents(*this); }

void TGdValue::WithdrawFromPrecedents() { FData.Formula->WithdrawFromPrecedents(*this); }

void TGdValue::AssignTypedValue(const TGdTypedValue& Value)
{
    // Only the value is stored; the DateTime flag and NumberFormat are left to the caller. A null
    // result empties the value and still notifies the dependents.
    switch (Value.ValueType) {
    case zvtString: SetAsWideString(Value.Text); break;
    case zvtInteger: SetAsInteger(Value.Integer); break;
    case zvtNumber: SetAsFloat(Value.Number); break;
    default:
        ClearValue(false);
        ValueChanged();
        break;
    }
}

void TGdValue::ValueChanged() { MarkDependents(); }

void TGdValue::MarkDependents()
{
    // Without a recalculation graph in the context, nothing is notified.
    if (IGdRecalcGraph* graph = GetValueContext().Recalc) graph->ValueChanged(*this);
}

bool TGdValue::IsNumeric() const
{
    return FValueType == zvtNumber || FValueType == zvtInteger ||
           (FValueType == zvtFormula && FData.Formula->IsNumericResult());
}

bool TGdValue::IsText() const
{
    return FValueType == zvtString || (FValueType == zvtFormula && FData.Formula->IsTextResult());
}

TGdFormulaValue TGdValue::AsFormulaOperand() const
{
    switch (FValueType) {
    case zvtNumber: return TGdFormulaValue::FromNumber(FData.Number);
    case zvtInteger: return TGdFormulaValue::FromNumber(FData.Integer);
    case zvtString: return TGdFormulaValue::FromText(*FData.String);
    case zvtFormula: return FData.Formula->GetValue();
    default: return {};
    }
}

TGdValue::TExtra& TGdValue::Extra()
{
    // The extra block is created on first use by any of its four parts.
    if (!FExtra) FExtra = std::make_unique<TExtra>();
    return *FExtra;
}

void TGdValue::DropEmptyExtra()
{
    // The block is freed only when all four parts are empty. Nothing here unbinds FormulaCell, so
    // once FormulaCell has been handed out the block lives as long as the value.
    if (FExtra && !FExtra->Notes && FExtra->Dependents.Empty() && !FExtra->Rare && !FExtra->FormulaCell.IsBound())
        FExtra.reset();
}

IGdFormulaCell& TGdValue::FormulaCell()
{
    TExtra& extra = Extra();
    // Binding happens once; later calls return the same object, whose address formulas may keep.
    if (!extra.FormulaCell.IsBound()) extra.FormulaCell.Bind(*this);
    return extra.FormulaCell;
}

void TGdValue::ForEachDependent(const std::function<void(TGdValue&)>& Visit) const
{
    if (!FExtra) return;
    for (TGdValue* dependent : FExtra->Dependents.Items()) Visit(*dependent);
}

TGdValue::TRareData& TGdValue::RareData(std::unique_ptr<TRareData> (*Make)())
{
    TExtra& extra = Extra();
    // Make runs only when no rare data exists yet, so a later call with a different maker returns
    // the first object.
    if (!extra.Rare) extra.Rare = Make();
    return *extra.Rare;
}

void TGdValue::DropEmptyRareData()
{
    if (FExtra && FExtra->Rare && FExtra->Rare->IsEmpty()) FExtra->Rare.reset();
    DropEmptyExtra();
}

WideString TGdValue::GetNote(std::string_view Name) const
{
    if (!FExtra || !FExtra->Notes) return {};
    for (const TNote& note : *FExtra->Notes)
        if (SameNameIgnoringCase(note.Name, Name)) return note.Text;
    return {};
}

void TGdValue::SetNote(std::string_view Name, WideStringView Text)
{
    std::unique_ptr<std::vector<TNote>>& held = Extra().Notes;
    // The extra block and the notes vector are allocated even for a removal; they are freed again
    // below if they end up empty.
    if (!held) held = std::make_unique<std::vector<TNote>>();
    std::vector<TNote>& notes = *held;
    const auto found = std::find_if(notes.begin(), notes.end(), [Name](const TNote& note) { return SameNameIgnoringCase(note.Name, Name); });
    if (Text.empty()) {
        if (found != notes.end()) notes.erase(found);
    } else if (found != notes.end()) {
        found->Text.assign(Text);
    } else {
        // New names go to the front, so notes are ordered newest first. An existing name keeps its
        // place and its original spelling.
        notes.insert(notes.begin(), TNote{std::string(Name), WideString(Text)});
    }
    if (notes.empty()) held.reset();
    DropEmptyExtra();
}

void TGdValue::AddDependent(TGdValue* Value)
{
    Extra().Dependents.Add(Value);
}

void TGdValue::RemoveDependent(TGdValue* Value)
{
    if (!FExtra) return;
    FExtra->Dependents.Remove(Value);
    DropEmptyExtra();
}

std::vector<TGdValue*> TGdValue::GetDependents() const
{
    if (!FExtra) return {};
    const std::span<TGdValue* const> items = FExtra->Dependents.Items();
    return {items.begin(), items.end()};
}

void TGdValue::NotifyDestroyed()
{
    if (!FExtra) return;
    // The list is moved out before any formula is told, so callbacks that add or remove dependents
    // on this value do not change the list being walked.
    const TGdDependentList dependents = std::move(FExtra->Dependents);
    DropEmptyExtra();
    for (TGdValue* dependent : dependents.Items())
        if (IGdCellFormula* formula = dependent->GetFormulaObject()) formula->PrecedentDestroyed(*this);
}

void TGdValue::TakeOverFrom(TGdValue& Old)
{
    if (!Old.FExtra) return;
    TExtra& extra = Extra();
    // Old's notes replace any notes this value already had.
    extra.Notes = std::move(Old.FExtra->Notes);
    // Dependents are moved out of Old first, letting Old drop its block, and are then re-added
    // here one by one. A reader with no formula is still added but is not told.
    const TGdDependentList dependents = std::move(Old.FExtra->Dependents);
    Old.DropEmptyExtra();
    for (TGdValue* dependent : dependents.Items()) {
        AddDependent(dependent);
        if (IGdCellFormula* formula = dependent->GetFormulaObject()) formula->PrecedentReplaced(Old, *this);
    }
    DropEmptyExtra();
}

void TGdValue::RaiseNotA(const char16_t* What) const
{
    // The error message embeds the value's current text.
    throw EGdConvertError(u"\"" + GetAsWideString() + u"\" 不是有效的" + What);
}
