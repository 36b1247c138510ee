/*
 * Keeps a formula result either inline, with the number's bits in the payload, or, when any
 * reference or text field differs from its default, as a heap copy whose address fills the payload
 * and sets FWhole. Set always clears first, so an earlier heap copy is freed, and Clear deletes
 * it. Readers rebuild an inline result from the kept fields.
 */
#include "workbook/GdFormulaResult.h"

#include <bit>

namespace {

// Everything a value holds beyond its kind, logical value, error code and number is at its
// default.
bool FitsCompact(const TGdFormulaValue& Value)
{
    return Value.SheetIndex == -1 && Value.Col == 0 && Value.Row == 0 && Value.Col2 == 0 && Value.Row2 == 0 &&
           Value.Text.empty();
}

} // namespace

void TGdFormulaResult::Set(TGdFormulaValue Value)
{
    Clear();
    FKind = Value.Kind;
    FBoolean = Value.Boolean;
    FError = Value.Error;
    if (FitsCompact(Value)) {
        FPayload = std::bit_cast<TPayload>(Value.Number);
        return;
    }
    // The address is widened to 64 bits so it fills both payload halves on any pointer size.
    const auto* whole = new TGdFormulaValue(std::move(Value));
    FPayload = std::bit_cast<TPayload>(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(whole)));
    FWhole = true;
}

void TGdFormulaResult::Clear() noexcept
{
    if (FWhole) delete Whole();
    FPayload = {};
    FKind = TGdFormulaValueKind::fvkNull;
    FBoolean = false;
    FError = TGdFormulaError::feUnknown;
    FWhole = false;
}

double TGdFormulaResult::Number() const
{
    return FWhole ? Whole()->Number : std::bit_cast<double>(FPayload);
}

const TGdFormulaValue* TGdFormulaResult::Whole() const
{
    const auto address = std::bit_cast<std::uint64_t>(FPayload);
    return reinterpret_cast<const TGdFormulaValue*>(static_cast<std::uintptr_t>(address));
}

TGdFormulaValue TGdFormulaResult::Compact() const
{
    // Fields not kept inline get their defaults, which is exactly what FitsCompact required of
    // them.
    TGdFormulaValue value;
    value.Kind = FKind;
    value.Boolean = FBoolean;
    value.Error = FError;
    value.Number = Number();
    return value;
}
