#include "cells/GdCellItems.h"

#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <string>

namespace {

[[noreturn]] void RaiseOutOfBounds(int Index)
{
    throw EGdError(u"List index out of bounds (" + Utf8ToWide(std::to_string(Index)) + u")");
}

} // namespace

const WideString& TGdCellItems::Get(int Index) const
{
    if (Index < 0 || Index >= Count()) RaiseOutOfBounds(Index);
    return FItems[static_cast<std::size_t>(Index)];
}

void TGdCellItems::Set(int Index, WideStringView Text)
{
    if (Index < 0 || Index >= Count()) RaiseOutOfBounds(Index);
    FItems[static_cast<std::size_t>(Index)] = WideString(Text);
}

void TGdCellItems::Insert(int Index, WideStringView Text)
{
    if (Index < 0 || Index > Count()) RaiseOutOfBounds(Index);
    FItems.insert(FItems.begin() + Index, WideString(Text));
}

int TGdCellItems::Add(WideStringView Text)
{
    FItems.emplace_back(Text);
    return Count() - 1;
}
