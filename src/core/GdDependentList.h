#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class TGdValue;

// The formula values that read a value, in one word: nothing, the single reader itself (most
// values are read by one formula), or a block counting several. No value appears twice.
class TGdDependentList {
public:
    TGdDependentList() = default;
    TGdDependentList(const TGdDependentList&) = delete;
    TGdDependentList& operator=(const TGdDependentList&) = delete;
    TGdDependentList(TGdDependentList&& Other) noexcept;
    TGdDependentList& operator=(TGdDependentList&& Other) noexcept;
    ~TGdDependentList() { Clear(); }

    bool Empty() const { return FWord == 0; }
    std::span<TGdValue* const> Items() const;
    // False when Value is already in the list.
    bool Add(TGdValue* Value);
    // False when Value was not in the list.
    bool Remove(TGdValue* Value);
    void Clear() noexcept;

private:
    struct TBlock {
        std::uint32_t Count;
        std::uint32_t Capacity;
    };
    static constexpr std::uintptr_t BlockTag = 1;
    bool IsBlock() const { return (FWord & BlockTag) != 0; }
    TBlock* Block() const { return reinterpret_cast<TBlock*>(FWord & ~BlockTag); }
    static TGdValue** ItemsOf(TBlock* Block) { return reinterpret_cast<TGdValue**>(Block + 1); }
    static TBlock* NewBlock(std::uint32_t Capacity);

    // A TGdValue* when untagged, a TBlock* with BlockTag set.
    std::uintptr_t FWord = 0;
};
