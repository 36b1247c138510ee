#pragma once

#include "core/GdFormulaValue.h"
#include "platform/WideString.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// A defined name of the formula language. Without a value of its own, the engine asks the host
// for it when a formula uses it.
struct TGdFormulaName {
    WideString Name;
    TGdFormulaValue Value;
    bool HasValue = false;
};

// The owning list of defined names, looked up by name ignoring case.
class TGdFormulaNameList {
public:
    // Adds a name, or returns the existing one of that name.
    TGdFormulaName& Add(WideStringView name);
    std::int32_t IndexOf(WideStringView name) const;
    TGdFormulaName* Find(std::int32_t index);
    const TGdFormulaName* Find(std::int32_t index) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }

private:
    std::vector<std::unique_ptr<TGdFormulaName>> FItems;
    std::unordered_map<WideString, std::int32_t> FByName; // upper-case name -> index
};
