#pragma once

#include "platform/GdClock.h"
#include "platform/WideString.h"

#include <cstdint>
#include <string>
#include <variant>

// The kinds of value a variant holds, as other programs exchange them.
enum class TGdVarType : std::uint8_t {
    varEmpty, varNull, varSmallint, varInteger, varSingle, varDouble, varCurrency, varDate,
    varOleStr, varError, varBoolean, varShortInt, varByte, varWord, varLongWord, varInt64,
    varUInt64, varString,
};

// The name of a variant type ("Double", "Int64", ...).
const char* VarTypeName(TGdVarType Type);

// A value of one of the variant types: a cell's value as data providers and scripts see it.
// Integers of every width are held as 64-bit numbers, floats, currencies and dates as doubles,
// both string kinds as wide text.
class TGdVariant {
public:
    TGdVariant() = default; // empty
    static TGdVariant Null() { return TGdVariant(TGdVarType::varNull, std::monostate{}); }
    static TGdVariant Integer(std::int64_t Value, TGdVarType Type = TGdVarType::varInteger) { return {Type, Value}; }
    static TGdVariant Float(double Value, TGdVarType Type = TGdVarType::varDouble) { return {Type, Value}; }
    static TGdVariant Date(TDateTime Value) { return {TGdVarType::varDate, Value}; }
    static TGdVariant Boolean(bool Value) { return {TGdVarType::varBoolean, std::int64_t{Value ? 1 : 0}}; }
    static TGdVariant String(WideString Value, TGdVarType Type = TGdVarType::varOleStr) { return {Type, std::move(Value)}; }

    TGdVarType Type() const { return FType; }
    bool IsEmptyOrNull() const { return FType == TGdVarType::varEmpty || FType == TGdVarType::varNull; }
    std::int64_t AsInteger() const { return std::get<std::int64_t>(FData); }
    double AsFloat() const { return std::get<double>(FData); }
    const WideString& AsString() const { return std::get<WideString>(FData); }

    friend bool operator==(const TGdVariant&, const TGdVariant&) = default;

private:
    using TData = std::variant<std::monostate, std::int64_t, double, WideString>;
    TGdVariant(TGdVarType Type, TData Data) : FType(Type), FData(std::move(Data)) {}

    TGdVarType FType = TGdVarType::varEmpty;
    TData FData;
};
