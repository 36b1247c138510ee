#include "formula/GdFormulaTokens.h"

#include <utility>

TGdAreaRef::TGdAreaRef(IGdFormulaArea* area) : FArea(area)
{
    if (FArea != nullptr) FArea->AddRef();
}

TGdAreaRef::TGdAreaRef(const TGdAreaRef& other) : TGdAreaRef(other.FArea) {}

TGdAreaRef::TGdAreaRef(TGdAreaRef&& other) noexcept : FArea(std::exchange(other.FArea, nullptr)) {}

TGdAreaRef& TGdAreaRef::operator=(TGdAreaRef other) noexcept
{
    std::swap(FArea, other.FArea);
    return *this;
}

TGdAreaRef::~TGdAreaRef()
{
    if (FArea != nullptr) FArea->Release();
}
