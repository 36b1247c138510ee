/*
 * Implements the counted area hold and the token's ownership rules: a copied token copies its
 * payload bits, then takes its own area count or its own copy of the text, while moves and swaps
 * pass the payload on without touching counts. The queue packs a count and copies of its tokens
 * into one raw allocation.
 */
#include "formula/GdFormulaTokens.h"

#include <memory>
#include <new>
#include <utility>

using enum TGdTokenCode;

TGdAreaRef::TGdAreaRef(IGdFormulaArea* area) : FArea(area)
{
    if (FArea != nullptr) FArea->AddRef();
}

TGdAreaRef::TGdAreaRef(const TGdAreaRef& other) : TGdAreaRef(other.FArea) {}

// The moved-from hold is left nil, so its destructor releases nothing.
TGdAreaRef::TGdAreaRef(TGdAreaRef&& other) noexcept : FArea(std::exchange(other.FArea, nullptr)) {}

// Taken by value: after the swap the parameter holds the old area and releases it when it goes.
TGdAreaRef& TGdAreaRef::operator=(TGdAreaRef other) noexcept
{
    std::swap(FArea, other.FArea);
    return *this;
}

TGdAreaRef::~TGdAreaRef()
{
    if (FArea != nullptr) FArea->Release();
}

TGdToken::TGdToken(const TGdToken& other)
    : Code(other.Code), Flags(other.Flags), Flags2(other.Flags2), Error(other.Error), Index(other.Index), Bits(other.Bits)
{
    if (IsArea() && AreaHeld) AreaHeld->AddRef();
    if (OwnsText() && TextHeld) TextHeld = new WideString(*TextHeld);
}

// The source becomes a payload-free tkEnd token, so its destructor neither releases the area nor
// deletes the text now held here.
TGdToken::TGdToken(TGdToken&& other) noexcept
    : Code(other.Code), Flags(other.Flags), Flags2(other.Flags2), Error(other.Error), Index(other.Index), Bits(other.Bits)
{
    other.Code = tkEnd;
    other.Bits = 0;
}

TGdToken& TGdToken::operator=(TGdToken other) noexcept
{
    std::swap(Code, other.Code);
    std::swap(Flags, other.Flags);
    std::swap(Flags2, other.Flags2);
    std::swap(Error, other.Error);
    std::swap(Index, other.Index);
    std::swap(Bits, other.Bits);
    return *this;
}

TGdToken::~TGdToken() { Release(); }

// Cells and the other payloads are not owned, so only the area and text codes free anything.
void TGdToken::Release() noexcept
{
    if (IsArea() && AreaHeld) AreaHeld->Release();
    if (OwnsText()) delete TextHeld;
}

TGdToken TGdToken::Operator(TGdTokenCode code) { return TGdToken(code); }

TGdToken TGdToken::FromNumber(double number)
{
    TGdToken token(tkNumber);
    token.Number = number;
    return token;
}

TGdToken TGdToken::FromText(WideString text)
{
    TGdToken token(tkText);
    // An empty text is stored as nil, and GetText reads that back as an empty view.
    if (!text.empty()) token.TextHeld = new WideString(std::move(text));
    return token;
}

TGdToken TGdToken::FromLogical(bool value)
{
    TGdToken token(tkLogical);
    token.Logical = value;
    return token;
}

TGdToken TGdToken::FromError(TGdFormulaError error, WideString word)
{
    TGdToken token(tkError);
    token.Error = error;
    if (!word.empty()) token.TextHeld = new WideString(std::move(word));
    return token;
}

TGdToken TGdToken::FromName(std::int32_t index)
{
    TGdToken token(tkName);
    token.Index = index;
    return token;
}

TGdToken TGdToken::FromCell(TGdTokenCode code, IGdFormulaCell* cell, std::uint8_t flags)
{
    if (cell == nullptr) return FromError(TGdFormulaError::feRef);
    TGdToken token(code);
    token.Cell = cell;
    token.Flags = flags;
    return token;
}

TGdToken TGdToken::FromArea(TGdTokenCode code, IGdFormulaArea* area, std::uint8_t flags, std::uint8_t flags2)
{
    if (area == nullptr) return FromError(TGdFormulaError::feRef);
    TGdToken token(code);
    area->AddRef();
    token.AreaHeld = area;
    token.Flags = flags;
    token.Flags2 = flags2;
    return token;
}

TGdToken TGdToken::FromFunction(TGdTokenCode code, std::int32_t index, std::int32_t argCount)
{
    TGdToken token(code);
    token.Index = index;
    token.ArgCount = argCount;
    return token;
}

TGdTokenQueue::TGdTokenQueue(const TGdToken* tokens, std::size_t count)
{
    if (count == 0) return;
    // The header and the tokens share one block; the static_assert on the header's size keeps the
    // tokens that follow it aligned.
    void* raw = ::operator new(sizeof(THeader) + count * sizeof(TGdToken));
    auto* block = new (raw) THeader{0};
    try {
        // If a copy throws, uninitialized_copy_n destroys the tokens it already made, so only the
        // raw block is left to free.
        std::uninitialized_copy_n(tokens, count, reinterpret_cast<TGdToken*>(block + 1));
    } catch (...) {
        ::operator delete(raw);
        throw;
    }
    // Count is set only once every token exists, and an empty input leaves FBlock nil.
    block->Count = count;
    FBlock = block;
}

TGdToken* TGdTokenQueue::Tokens() const
{
    return FBlock ? std::launder(reinterpret_cast<TGdToken*>(FBlock + 1)) : nullptr;
}

void TGdTokenQueue::clear() noexcept
{
    if (!FBlock) return;
    std::destroy_n(Tokens(), FBlock->Count);
    ::operator delete(std::exchange(FBlock, nullptr));
}
