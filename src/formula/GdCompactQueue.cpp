/*
 * Stores compiled formulas compactly by splitting each token queue into a shared shape and
 * per-formula reference slots. A shape holds the tokens with every cell and area reference
 * replaced by a slot number. Formulas whose tokens match apart from those references can therefore
 * share one shape through a hashed table. Each compact queue keeps a single slot inline and two or
 * more in a heap block, and the shape's slot count decides which. Shapes and areas are
 * reference-counted: a queue holds a count on its shape and releases its areas when destroyed, and
 * the table sweeps out shapes that only it still holds.
 */
#include "formula/GdCompactQueue.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

bool HoldsText(const TGdToken& token)
{
    return token.Code == TGdTokenCode::tkText || token.Code == TGdTokenCode::tkError;
}

// Performs one FNV-1a step: XOR, then multiply by the 64-bit FNV prime.
std::size_t Mix(std::size_t hash, std::size_t value) { return (hash ^ value) * 1099511628211ULL; }

// A shape's token: everything but a reference's cell or area, which the shape does not hold.
std::size_t TokenHash(const TGdToken& token)
{
    std::size_t hash = 14695981039346656037ULL;
    // The code, both flag bytes and the error are packed into one word, each in its own bit range.
    hash = Mix(hash, static_cast<std::size_t>(token.Code) | std::size_t{token.Flags} << 8 |
                         std::size_t{token.Flags2} << 16 | static_cast<std::size_t>(token.Error) << 24);
    hash = Mix(hash, static_cast<std::uint32_t>(token.Index));
    // Text and error tokens hash their text rather than Bits, matching SameToken, which compares
    // their texts. Equal tokens therefore always hash equally.
    return Mix(hash, HoldsText(token) ? std::hash<WideStringView>()(token.GetText()) : std::hash<std::uint64_t>()(token.Bits));
}

bool SameToken(const TGdToken& a, const TGdToken& b)
{
    if (a.Code != b.Code || a.Flags != b.Flags || a.Flags2 != b.Flags2 || a.Error != b.Error || a.Index != b.Index)
        return false;
    return HoldsText(a) ? a.GetText() == b.GetText() : a.Bits == b.Bits;
}

} // namespace

TGdFormulaShape::TGdFormulaShape(const std::vector<TGdToken>& Tokens, std::uint32_t SlotCount, std::size_t Hash)
    : FTokens(Tokens), FSlotCount(SlotCount), FHash(Hash)
{
}

std::size_t TGdFormulaShape::HashOf(std::span<const TGdToken> Tokens, std::uint32_t SlotCount)
{
    // The slot count seeds the hash, because Holds also requires equal slot counts.
    std::size_t hash = SlotCount;
    for (const TGdToken& token : Tokens) hash = Mix(hash, TokenHash(token));
    return hash;
}

bool TGdFormulaShape::Holds(std::span<const TGdToken> Tokens, std::uint32_t SlotCount) const
{
    return FSlotCount == SlotCount && std::equal(FTokens.begin(), FTokens.end(), Tokens.begin(), Tokens.end(), SameToken);
}

void TGdFormulaShape::Release()
{
    // The last holder deletes the shape; the table's own hold counts as one of them.
    if (--FRefs == 0) delete this;
}

TGdCompactQueue::TGdCompactQueue(const TGdTokenQueue& Queue, TGdShapeTable& Shapes)
{
    // An empty queue leaves FShape null, which every other member treats as holding nothing.
    if (Queue.empty()) return;
    // The copies' cells and counted areas move into the slots; the tokens keep their slot numbers.
    std::vector<TGdToken> tokens(Queue.begin(), Queue.end());
    std::vector<TGdReferenceSlot> slots;
    for (TGdToken& token : tokens) {
        if (!token.IsCell() && !token.IsArea()) continue;
        // Slots are numbered in token order. For example, the postfix tokens of "A1+B1:C2" give
        // the cell slot 0 and the area slot 1.
        token.Index = static_cast<std::int32_t>(slots.size());
        if (token.IsCell()) {
            // The cell pointer and the area's held count move out of the token, so the shared
            // shape keeps no reference to them.
            slots.push_back({.Cell = std::exchange(token.Cell, nullptr)});
        } else {
            slots.push_back({.Area = token.AreaHeld});
            token.AreaHeld = nullptr;
        }
    }
    const auto count = static_cast<std::uint32_t>(slots.size());
    TGdFormulaShape* shape = nullptr;
    try {
        shape = Shapes.Share(tokens, count);
        // One slot lives inline in FSingle, so only two or more slots need a block.
        if (count > 1) FBlock = new TGdReferenceSlot[count];
    } catch (...) {
        // On failure, the shape's count is given back and the areas moved out of the tokens are
        // released, since no queue owns them yet.
        if (shape) shape->Release();
        for (std::size_t i = 0; i < tokens.size(); ++i)
            if (tokens[i].IsArea() && slots[static_cast<std::size_t>(tokens[i].Index)].Area)
                slots[static_cast<std::size_t>(tokens[i].Index)].Area->Release();
        throw;
    }
    FShape = shape;
    // Slots are copied in only after both allocations have succeeded.
    if (count == 1) FSingle = slots.front();
    if (count > 1) std::copy(slots.begin(), slots.end(), FBlock);
}

TGdCompactQueue::TGdCompactQueue(TGdFormulaShape& Shape, std::span<const TGdReferenceSlot> Slots)
{
    // This adds no area counts, yet the destructor releases every area, so the caller's holds on
    // the slots' areas pass to this queue.
    TakeSlots(Shape, Slots);
}

TGdCompactQueue::TGdCompactQueue(const TGdCompactQueue& Other)
{
    if (!Other.FShape) return;
    TakeSlots(*Other.FShape, Other.Slots());
    // A copy shares the shape and adds its own count to each area.
    HoldAreas();
}

void TGdCompactQueue::TakeSlots(TGdFormulaShape& Shape, std::span<const TGdReferenceSlot> Slots)
{
    if (Slots.size() == 1) FSingle = Slots.front();
    if (Slots.size() > 1) {
        FBlock = new TGdReferenceSlot[Slots.size()];
        std::copy(Slots.begin(), Slots.end(), FBlock);
    }
    FShape = &Shape;
    FShape->AddRef();
}

// Swapping leaves Other with this object's starting state.
TGdCompactQueue::TGdCompactQueue(TGdCompactQueue&& Other) noexcept { Swap(Other); }

// Other is taken by value, so copy and move assignment both go through a constructor, and the old
// contents are destroyed with Other.
TGdCompactQueue& TGdCompactQueue::operator=(TGdCompactQueue Other) noexcept
{
    Swap(Other);
    return *this;
}

TGdCompactQueue::~TGdCompactQueue()
{
    if (!FShape) return;
    ReleaseAreas();
    // The slot count, not FBlock, tells whether a block exists, because the block pointer shares
    // storage with FSingle.
    if (FShape->SlotCount() > 1) delete[] FBlock;
    FShape->Release();
}

void TGdCompactQueue::Swap(TGdCompactQueue& Other) noexcept
{
    std::swap(FShape, Other.FShape);
    std::swap(FSingle, Other.FSingle); // the block pointer shares the slot's place
}

std::span<TGdReferenceSlot> TGdCompactQueue::Slots() const
{
    if (!FShape || FShape->SlotCount() == 0) return {};
    // The const_cast lets the span be writable, which ForEachCellSlot relies on to change the
    // inline slot.
    if (FShape->SlotCount() == 1) return {const_cast<TGdReferenceSlot*>(&FSingle), 1};
    return {FBlock, FShape->SlotCount()};
}

TGdTokenView TGdCompactQueue::View() const
{
    if (!FShape) return TGdTokenView(nullptr, nullptr, nullptr);
    return TGdTokenView(FShape->Tokens().begin(), FShape->Tokens().end(), Slots().data());
}

TGdTokenQueue TGdCompactQueue::ToQueue() const
{
    if (!FShape) return {};
    const std::span<TGdReferenceSlot> slots = Slots();
    std::vector<TGdToken> tokens;
    tokens.reserve(FShape->Tokens().size());
    for (const TGdToken& shaped : FShape->Tokens()) {
        TGdToken& token = tokens.emplace_back(shaped);
        if (!token.IsCell() && !token.IsArea()) continue;
        const TGdReferenceSlot& slot = slots[static_cast<std::size_t>(shaped.Index)];
        // Tokens of a plain queue hold their cell or area directly, so the slot number is cleared.
        token.Index = 0;
        if (token.IsCell()) {
            token.Cell = slot.Cell;
        } else if (slot.Area) {
            // Each returned area token holds its own count, leaving the slots' counts with this
            // queue.
            slot.Area->AddRef();
            token.AreaHeld = slot.Area;
        }
    }
    return TGdTokenQueue(tokens);
}

void TGdCompactQueue::ForEachCellSlot(const std::function<void(IGdFormulaCell*& Cell)>& Visit)
{
    if (!FShape) return;
    const std::span<TGdReferenceSlot> slots = Slots();
    for (const TGdToken& token : FShape->Tokens())
        if (token.IsCell()) Visit(slots[static_cast<std::size_t>(token.Index)].Cell);
}

void TGdCompactQueue::ForEachArea(const std::function<void(IGdFormulaArea& Area)>& Visit) const
{
    if (!FShape) return;
    const std::span<TGdReferenceSlot> slots = Slots();
    for (const TGdToken& token : FShape->Tokens())
        if (token.IsArea() && slots[static_cast<std::size_t>(token.Index)].Area)
            Visit(*slots[static_cast<std::size_t>(token.Index)].Area);
}

void TGdCompactQueue::HoldAreas() const
{
    ForEachArea([](IGdFormulaArea& area) { area.AddRef(); });
}

void TGdCompactQueue::ReleaseAreas() const
{
    ForEachArea([](IGdFormulaArea& area) { area.Release(); });
}

TGdShapeTable::~TGdShapeTable()
{
    for (TGdFormulaShape* shape : FShapes) shape->Release();
}

TGdFormulaShape* TGdShapeTable::Share(const std::vector<TGdToken>& Tokens, std::uint32_t SlotCount)
{
    // The hash is computed once here and stored in a new shape.
    const TKey key{Tokens, SlotCount, TGdFormulaShape::HashOf(Tokens, SlotCount)};
    if (const auto held = FShapes.find(key); held != FShapes.end()) {
        (*held)->AddRef();
        return *held;
    }
    auto* shape = new TGdFormulaShape(Tokens, SlotCount, key.Hash);
    try {
        FShapes.insert(shape);
    } catch (...) {
        // Nothing holds the shape yet, so it is deleted directly.
        delete shape;
        throw;
    }
    shape->AddRef(); // the caller's hold beside the table's
    // Sweeping only once the set reaches FSweepAt spreads the sweep's cost over many insertions.
    if (FShapes.size() >= FSweepAt) LetGoOfUnused();
    return shape;
}

// Taken out of the set before they are let go: the set may read a shape while it erases it.
void TGdShapeTable::LetGoOfUnused()
{
    std::vector<TGdFormulaShape*> unused;
    // A shape held only once is held by the table alone, since no queue uses it.
    for (TGdFormulaShape* shape : FShapes)
        if (shape->HeldOnlyOnce()) unused.push_back(shape);
    for (TGdFormulaShape* shape : unused) {
        FShapes.erase(shape);
        shape->Release();
    }
    // The next sweep comes at twice the number of shapes left, but never below 64. For example, 40
    // shapes left give 80, and 10 left give 64.
    FSweepAt = std::max<std::size_t>(64, FShapes.size() * 2);
}
