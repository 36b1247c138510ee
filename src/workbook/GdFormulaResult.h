#pragma once

#include "core/GdFormulaValue.h"

#include <array>
#include <cstdint>
#include <utility>

// A formula's last result in 12 bytes: the kind, the logical value, the error code and the number
// of most results; a result holding more (a text, a reference) is kept whole in a block of its
// own. Formulas keep their results for as long as they live, so the common ones are kept small.
class TGdFormulaResult {
public:
    TGdFormulaResult() = default;
    TGdFormulaResult(const TGdFormulaResult&) = delete;
    TGdFormulaResult& operator=(const TGdFormulaResult&) = delete;
    ~TGdFormulaResult() { Clear(); }

    void Set(TGdFormulaValue Value);
    // The null result.
    void Clear() noexcept;

    TGdFormulaValueKind Kind() const { return FKind; }
    bool Is(TGdFormulaValueKind Kind) const { return FKind == Kind; }
    double Number() const;
    TGdFormulaValue Get() const { return FWhole ? *Whole() : Compact(); }
    // Calls Reader with the result as a formula value; a result kept whole is not copied.
    template <typename TReader>
    decltype(auto) Read(TReader&& Reader) const
    {
        if (FWhole) return std::forward<TReader>(Reader)(*Whole());
        return std::forward<TReader>(Reader)(Compact());
    }

private:
    const TGdFormulaValue* Whole() const;
    TGdFormulaValue Compact() const;

    // The number's bits, or the address of the whole value, in two halves: 4-byte alignment lets
    // the holder put a 32-bit field beside the result.
    using TPayload = std::array<std::uint32_t, 2>;
    TPayload FPayload{};
    TGdFormulaValueKind FKind = TGdFormulaValueKind::fvkNull;
    bool FBoolean = false;
    TGdFormulaError FError = TGdFormulaError::feUnknown;
    bool FWhole = false;
};
static_assert(sizeof(TGdFormulaResult) == 12);
