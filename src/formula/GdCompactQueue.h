#pragma once

#include "formula/GdFormulaTokens.h"
#include "formula/GdTokenView.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_set>
#include <vector>

class TGdShapeTable;

// A compiled formula with its references taken out: the tokens, whose reference tokens number a
// slot instead of holding a cell or an area. Formulas copied down a column have equal shapes, so
// one shape serves them all. Shapes never change once made; they are counted by their holders.
class TGdFormulaShape {
public:
    TGdFormulaShape(const TGdFormulaShape&) = delete;
    TGdFormulaShape& operator=(const TGdFormulaShape&) = delete;

    const TGdTokenQueue& Tokens() const { return FTokens; }
    std::uint32_t SlotCount() const { return FSlotCount; }
    std::size_t Hash() const { return FHash; }
    static std::size_t HashOf(std::span<const TGdToken> Tokens, std::uint32_t SlotCount);
    // Whether the tokens are those of this shape.
    bool Holds(std::span<const TGdToken> Tokens, std::uint32_t SlotCount) const;

    void AddRef() { ++FRefs; }
    void Release();
    bool HeldOnlyOnce() const { return FRefs == 1; }

private:
    friend class TGdShapeTable;
    TGdFormulaShape(const std::vector<TGdToken>& Tokens, std::uint32_t SlotCount, std::size_t Hash);

    TGdTokenQueue FTokens;
    std::uint32_t FRefs = 1;
    std::uint32_t FSlotCount;
    std::size_t FHash;
};

// A compiled formula in two parts: a shape shared with the formulas of equal shape, and its own
// reference slots. A formula reading one cell or area keeps that slot in place, several in one
// block. Reading goes through View; changing the tokens through a token queue (ToQueue, then a
// new compact queue from it); a cell slot may be pointed elsewhere in place.
class TGdCompactQueue {
public:
    TGdCompactQueue() = default;
    // Splits Queue, sharing its shape with an equal one Shapes holds.
    TGdCompactQueue(const TGdTokenQueue& Queue, TGdShapeTable& Shapes);
    // A shape held once more with slots of its own (one per slot of the shape), whose areas come
    // counted for it.
    TGdCompactQueue(TGdFormulaShape& Shape, std::span<const TGdReferenceSlot> Slots);
    TGdCompactQueue(const TGdCompactQueue& Other);
    TGdCompactQueue(TGdCompactQueue&& Other) noexcept;
    TGdCompactQueue& operator=(TGdCompactQueue Other) noexcept;
    ~TGdCompactQueue();

    bool empty() const { return FShape == nullptr; }
    // The shared shape; nil when empty.
    TGdFormulaShape* Shape() const { return FShape; }
    TGdTokenView View() const;
    // The tokens with their references back in them.
    TGdTokenQueue ToQueue() const;
    // Calls Visit with each cell slot, which it may point at another cell or at none.
    void ForEachCellSlot(const std::function<void(IGdFormulaCell*& Cell)>& Visit);
    // Calls Visit with every area the formula reads.
    void ForEachArea(const std::function<void(IGdFormulaArea& Area)>& Visit) const;

private:
    void Swap(TGdCompactQueue& Other) noexcept;
    // Holds Shape once more and copies Slots in (the slot count is the shape's).
    void TakeSlots(TGdFormulaShape& Shape, std::span<const TGdReferenceSlot> Slots);
    std::span<TGdReferenceSlot> Slots() const;
    // Holds the areas of the slots once more, or lets go of them.
    void HoldAreas() const;
    void ReleaseAreas() const;

    TGdFormulaShape* FShape = nullptr;
    union {
        TGdReferenceSlot FSingle{nullptr}; // the one slot of a shape with one
        TGdReferenceSlot* FBlock; // the slots of a shape with several
    };
};

// The shapes of a registry's formulas, each held once here so that formulas compiled from texts of
// equal shape share it. Shapes no formula holds any more are let go as the table grows.
class TGdShapeTable {
public:
    TGdShapeTable() = default;
    TGdShapeTable(const TGdShapeTable&) = delete;
    TGdShapeTable& operator=(const TGdShapeTable&) = delete;
    ~TGdShapeTable();

    // A hold on the shape of Tokens (whose reference tokens number their slots), made when none
    // is held yet.
    TGdFormulaShape* Share(const std::vector<TGdToken>& Tokens, std::uint32_t SlotCount);
    std::size_t Count() const { return FShapes.size(); }

private:
    // Tokens looked up without making a shape of them first.
    struct TKey {
        std::span<const TGdToken> Tokens;
        std::uint32_t SlotCount;
        std::size_t Hash;
    };
    struct THash {
        using is_transparent = void;
        std::size_t operator()(const TGdFormulaShape* Shape) const { return Shape->Hash(); }
        std::size_t operator()(const TKey& Key) const { return Key.Hash; }
    };
    struct TSame {
        using is_transparent = void;
        bool operator()(const TGdFormulaShape* A, const TGdFormulaShape* B) const { return A == B; }
        bool operator()(const TKey& Key, const TGdFormulaShape* Shape) const
        {
            return Shape->Hash() == Key.Hash && Shape->Holds(Key.Tokens, Key.SlotCount);
        }
        bool operator()(const TGdFormulaShape* Shape, const TKey& Key) const { return (*this)(Key, Shape); }
    };
    void LetGoOfUnused();

    std::unordered_set<TGdFormulaShape*, THash, TSame> FShapes;
    std::size_t FSweepAt = 64;
};
