/*
 * Keeps a dependent list in one tagged word. A lone reader is stored as its own pointer. From the
 * second reader on, the pointers live in one heap block: a Count and Capacity header followed by
 * the pointer array. The low bit marks the block, so a lone reader's pointer must have that bit
 * clear to be read as a pointer.
 */
#include "core/GdDependentList.h"

#include <algorithm>
#include <new>
#include <utility>

TGdDependentList::TGdDependentList(TGdDependentList&& Other) noexcept : FWord(std::exchange(Other.FWord, 0)) {}

TGdDependentList& TGdDependentList::operator=(TGdDependentList&& Other) noexcept
{
    if (this != &Other) {
        // Frees this list's own block before taking Other's word. Other is left at 0, so its
        // destructor frees nothing.
        Clear();
        FWord = std::exchange(Other.FWord, 0);
    }
    return *this;
}

std::span<TGdValue* const> TGdDependentList::Items() const
{
    if (FWord == 0) return {};
    // The single reader is the word itself, so the span points into FWord and holds only while the
    // list is unchanged.
    if (!IsBlock()) return {reinterpret_cast<TGdValue* const*>(&FWord), 1};
    return {ItemsOf(Block()), Block()->Count};
}

TGdDependentList::TBlock* TGdDependentList::NewBlock(std::uint32_t Capacity)
{
    static_assert(sizeof(TBlock) % alignof(TGdValue*) == 0);
    // The header and the pointers share one allocation. The static_assert keeps the array that
    // follows the header aligned for pointers.
    void* raw = ::operator new(sizeof(TBlock) + Capacity * sizeof(TGdValue*));
    return new (raw) TBlock{0, Capacity};
}

bool TGdDependentList::Add(TGdValue* Value)
{
    const std::span<TGdValue* const> items = Items();
    // A linear search enforces the no-duplicates rule, so Add costs time in proportion to the
    // list's length.
    if (std::find(items.begin(), items.end(), Value) != items.end()) return false;
    if (FWord == 0) {
        FWord = reinterpret_cast<std::uintptr_t>(Value);
        return true;
    }
    TBlock* block = IsBlock() ? Block() : nullptr;
    if (!block || block->Count == block->Capacity) {
        // Going from one reader to two allocates 4 slots and copies the single pointer over. A
        // full block doubles in size: 4, 8, 16 and so on.
        TBlock* grown = NewBlock(block ? block->Capacity * 2 : 4);
        std::copy(items.begin(), items.end(), ItemsOf(grown));
        grown->Count = static_cast<std::uint32_t>(items.size());
        if (block) ::operator delete(block);
        block = grown;
        FWord = reinterpret_cast<std::uintptr_t>(block) | BlockTag;
    }
    ItemsOf(block)[block->Count++] = Value;
    return true;
}

bool TGdDependentList::Remove(TGdValue* Value)
{
    if (!IsBlock()) {
        if (FWord == 0 || FWord != reinterpret_cast<std::uintptr_t>(Value)) return false;
        FWord = 0;
        return true;
    }
    TBlock* block = Block();
    TGdValue** items = ItemsOf(block);
    TGdValue** end = items + block->Count;
    TGdValue** found = std::find(items, end, Value);
    if (found == end) return false;
    std::copy(found + 1, end, found); // keeps the readers in the order they came
    // Removing the last reader frees the block, so an empty list is always word 0. A single
    // remaining reader stays in the block rather than going back to the one-word form.
    if (--block->Count == 0) Clear();
    return true;
}

void TGdDependentList::Clear() noexcept
{
    if (IsBlock()) ::operator delete(Block());
    FWord = 0;
}
