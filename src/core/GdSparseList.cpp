/*
 * A sparse list of 32-bit values split into fixed-size sections that are allocated on the first
 * non-zero write. Put is the single write path: it allocates sections, keeps the high index (the
 * highest non-zero slot), clears the one-entry read cache and calls the ValueStored hook. Insert,
 * Delete and InsertDelete shift values through ShiftUp and ShiftDown inside a TBatch, so the high
 * index is recomputed once after the shift, and then report the moved range through Changed.
 * SaveToStream and LoadFromStream write and read the allocated sections with their section
 * numbers.
 */
#include "core/GdSparseList.h"

#include "platform/GdError.h"
#include "platform/GdStream.h"

#include <algorithm>

namespace {

constexpr std::uint16_t ItemMaskByQuantum[2] = {15, 255};
constexpr std::uint16_t ShiftByQuantum[2] = {4, 8};

[[noreturn]] void RaiseIndexBeyondCapacity() { throw EGdRangeError(u"索引超出稀疏列表的范围"); }

[[noreturn]] void RaiseDamaged(const char16_t* What)
{
    throw EGdStreamError(WideString(u"稀疏列表数据无效: ") + What);
}

} // namespace

// Runs a group of writes as one batch: clearing the highest value only marks the high index
// dirty, and it is recomputed once when the batch ends, also when the batch ends by an exception.
class TGdSparseList::TBatch {
public:
    explicit TBatch(TGdSparseList& List) : FList(List)
    {
        FList.FUpdating = true;
        FList.FHighDirty = false;
    }
    TBatch(const TBatch&) = delete;
    TBatch& operator=(const TBatch&) = delete;
    // Runs on scope exit even when a shift throws, so FUpdating never stays set and a pending
    // high-index scan still happens.
    ~TBatch()
    {
        FList.FUpdating = false;
        if (FList.FHighDirty) FList.RecomputeHighIndex();
        FList.FHighDirty = false;
    }

private:
    TGdSparseList& FList;
};

TGdSparseList::TGdSparseList(TGdQuantum Quantum) { SetQuantum(Quantum); }

TGdSparseList::~TGdSparseList() = default;

// Small quantum gives mask 15, shift 4 and 16 slots; large gives 255, 8 and 256. Index 37 with the
// small quantum is slot 5 of section 2.
void TGdSparseList::SetQuantum(TGdQuantum Quantum)
{
    FQuantum = Quantum;
    FItemMask = ItemMaskByQuantum[Quantum];
    FSectionShift = ShiftByQuantum[Quantum];
    FSectionSize = static_cast<std::uint16_t>(FItemMask + 1);
}

std::int32_t* TGdSparseList::SectionOf(int Index) const
{
    const auto section = static_cast<std::size_t>(Index >> FSectionShift);
    return section < FSections.size() ? FSections[section].get() : nullptr;
}

int TGdSparseList::Get(int Index) const
{
    // Indexes above the high index are known to be zero, so no section is looked up. The cache
    // holds one index and is invalidated by every changing Put.
    if (Index < 0 || Index > FHighIndex) return 0;
    if (Index == FCacheIndex) return FCacheValue;
    const std::int32_t* slots = SectionOf(Index);
    FCacheValue = slots ? slots[Index & FItemMask] : 0;
    FCacheIndex = Index;
    return FCacheValue;
}

void TGdSparseList::Put(int Index, int Value)
{
    if (Index < 0) return;
    std::int32_t* slots = SectionOf(Index);
    // Writing 0 into an unallocated section returns before the capacity check, so clearing any
    // index never throws and never allocates.
    if (!slots) {
        if (Value == 0) return;
        const auto section = static_cast<std::size_t>(Index >> FSectionShift);
        if (section >= SectionLimit) RaiseIndexBeyondCapacity();
        if (FSections.size() <= section) FSections.resize(section + 1);
        FSections[section] = std::make_unique<std::int32_t[]>(FSectionSize);
        slots = FSections[section].get();
    }
    std::int32_t& slot = slots[Index & FItemMask];
    const int oldValue = slot;
    // Rewriting the same value reaches neither the cache, the high index nor ValueStored.
    if (oldValue == Value) return;
    slot = Value;
    FCacheIndex = -1;
    if (Value != 0 && Index > FHighIndex) FHighIndex = Index;
    // Subclasses are told of the change while FHighIndex already covers a new non-zero top but has
    // not yet dropped for a cleared one.
    ValueStored(Index, oldValue, Value);
    // Clearing the top slot makes the high index stale. Inside a batch only a flag is set, which
    // avoids one backward scan per cleared slot during a shift.
    if (Value == 0 && Index == FHighIndex) {
        if (FUpdating)
            FHighDirty = true;
        else
            RecomputeHighIndex();
    }
}

// Scans downwards from the old high index to the first non-zero slot, or ends at -1 when the list
// is empty.
void TGdSparseList::RecomputeHighIndex()
{
    int index = FHighIndex;
    while (index >= 0) {
        const std::int32_t* slots = SectionOf(index);
        if (!slots) {
            // With 16-slot sections, index 37 in a missing section 2 jumps to 31, the last slot of
            // section 1.
            index = (index & ~static_cast<int>(FItemMask)) - 1; // skip the whole unallocated section
            continue;
        }
        if (slots[index & FItemMask] != 0) break;
        --index;
    }
    FHighIndex = index;
    FCacheIndex = -1;
}

void TGdSparseList::ShiftUp(int Index, int Delta)
{
    const int top = FHighIndex;
    if (Index > top) return;
    // Checked before any move, so a shift that would pass the capacity changes nothing.
    if (static_cast<std::int64_t>(top) + Delta >= Capacity()) RaiseIndexBeyondCapacity();
    // Moves from the top down so that no source is overwritten before it is read.
    for (int i = top; i >= Index; --i) Put(i + Delta, Get(i));
    // Clears only the opened slots that were not already overwritten by the moves. With Index 9,
    // Delta 5 and top 10, slots 9 and 10 move to 14 and 15, and only 9..10 (min(13, 10)) are
    // cleared.
    const int lastCleared = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(Index) + Delta - 1, top));
    for (int i = Index; i <= lastCleared; ++i) Put(i, 0);
}

void TGdSparseList::ShiftDown(int Index, int Delta)
{
    const int top = FHighIndex;
    // Ascending order reads each source above i before that source is itself rewritten. Slots
    // whose source lies past the old top become 0.
    for (int i = Index; i <= top; ++i) {
        const std::int64_t source = static_cast<std::int64_t>(i) + Delta;
        Put(i, source > top ? 0 : Get(static_cast<int>(source)));
    }
}

void TGdSparseList::Insert(int Index, int Value)
{
    if (Index < 0) return;
    {
        TBatch batch(*this);
        ShiftUp(Index, 1);
        Put(Index, Value);
    }
    // Reported after the batch ends, so FHighIndex is already final. The shifted values are
    // reported first, then the new slot.
    Changed(Index + 1, FHighIndex);
    Changed(Index, Index);
}

void TGdSparseList::Delete(int Index)
{
    if (Index < 0 || Index > FHighIndex) return;
    const int oldHigh = FHighIndex;
    {
        TBatch batch(*this);
        ShiftDown(Index, 1);
    }
    Changed(Index, oldHigh);
}

void TGdSparseList::Move(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex) return;
    const int value = Get(FromIndex);
    Delete(FromIndex);
    // ToIndex counts positions after FromIndex has been removed.
    Insert(ToIndex, value);
}

void TGdSparseList::InsertDelete(int Index, int Delta)
{
    if (Index < 0 || Delta == 0) return;
    if (Delta > 0) {
        {
            TBatch batch(*this);
            ShiftUp(Index, Delta);
        }
        // When Index lies above the high index nothing moves, so the range is widened to cover at
        // least Index.
        Changed(Index, std::max(FHighIndex, Index));
        return;
    }
    if (Index > FHighIndex) return;
    // Widened to 64 bits so that negating the smallest int cannot overflow.
    const std::int64_t count = -static_cast<std::int64_t>(Delta);
    const int oldHigh = FHighIndex;
    // With Index 5, Delta -3 and high 6, only 5 and 6 exist, so FreeItem sees the values at 6 and
    // then 5.
    const int topDeleted = static_cast<int>(std::min<std::int64_t>(Index + count - 1, oldHigh));
    for (int i = topDeleted; i >= Index; --i) FreeItem(Get(i));
    {
        TBatch batch(*this);
        // The count is capped at the capacity so that it fits in int. Larger counts clear
        // everything from Index, just as the capacity does.
        ShiftDown(Index, static_cast<int>(std::min<std::int64_t>(count, Capacity())));
    }
    Changed(Index, oldHigh);
}

void TGdSparseList::SetCount(int Count)
{
    FCount = std::max(Count, 0);
    // Each Put of 0 at the top runs outside a batch and lowers FHighIndex at once, which is what
    // ends the loop.
    while (FHighIndex >= FCount) {
        const int top = FHighIndex;
        FreeItem(Get(top));
        Put(top, 0);
    }
}

int TGdSparseList::ForAll(const TGdSparseCallback& Callback) const
{
    for (std::size_t section = 0; section < FSections.size(); ++section) {
        const std::int32_t* slots = FSections[section].get();
        if (!slots) continue;
        const int first = static_cast<int>(section) << FSectionShift;
        for (int slot = 0; slot < FSectionSize; ++slot) {
            if (slots[slot] == 0) continue;
            if (const int result = Callback(first + slot, slots[slot])) return result;
        }
    }
    return 0;
}

void TGdSparseList::Clear()
{
    // FCount and the quantum are left unchanged.
    FSections.clear();
    FHighIndex = -1;
    FCacheIndex = -1;
}

void TGdSparseList::SaveToStream(TGdStream& Stream) const
{
    std::vector<std::int32_t> allocated;
    for (std::size_t section = 0; section < FSections.size(); ++section)
        if (FSections[section]) allocated.push_back(static_cast<std::int32_t>(section));

    // Layout: quantum byte, count, number of sections, the ascending section numbers, then every
    // slot of each section in that order.
    Stream.WriteByte(FQuantum);
    Stream.WriteInt32(FCount);
    Stream.WriteInt32(static_cast<std::int32_t>(allocated.size()));
    for (const std::int32_t section : allocated) Stream.WriteInt32(section);
    for (const std::int32_t section : allocated) {
        const std::int32_t* slots = FSections[static_cast<std::size_t>(section)].get();
        for (int slot = 0; slot < FSectionSize; ++slot) Stream.WriteInt32(slots[slot]);
    }
}

void TGdSparseList::LoadFromStream(TGdStream& Stream)
{
    const std::uint8_t quantumByte = Stream.ReadByte();
    if (quantumByte > gqLarge) RaiseDamaged(u"分段大小标志必须为 0 或 1");
    const auto quantum = static_cast<TGdQuantum>(quantumByte);
    const std::int32_t count = Stream.ReadInt32();
    if (count < 0) RaiseDamaged(u"计数为负数");
    const std::int32_t sectionCount = Stream.ReadInt32();
    if (sectionCount < 0 || sectionCount > SectionLimit) RaiseDamaged(u"分段数超出范围");

    const std::uint64_t sectionSize = std::uint64_t{ItemMaskByQuantum[quantum]} + 1;
    // Each section takes a 4-byte number plus 4 bytes per slot. For example, 2 small sections need
    // 2 × (4 + 64) = 136 bytes. The check runs before anything is read into the list.
    const std::uint64_t needed = static_cast<std::uint64_t>(sectionCount) * (4 + sectionSize * 4);
    if (Stream.Remaining() < needed) RaiseDamaged(u"数据比分段数所需的短");

    std::vector<std::int32_t> sections(static_cast<std::size_t>(sectionCount));
    for (std::size_t i = 0; i < sections.size(); ++i) {
        sections[i] = Stream.ReadInt32();
        if (sections[i] < 0 || sections[i] >= SectionLimit) RaiseDamaged(u"分段号超出范围");
        // Strictly ascending numbers also rule out duplicates.
        if (i > 0 && sections[i] <= sections[i - 1]) RaiseDamaged(u"分段号未按升序排列");
    }
    std::vector<std::int32_t> values(static_cast<std::size_t>(sectionCount * sectionSize));
    for (std::int32_t& value : values) value = Stream.ReadInt32();

    // Every check and read has finished before this point, so a damaged stream throws with the
    // list untouched. Section numbers are below SectionLimit, so these Puts cannot raise, and
    // all-zero sections are not allocated.
    Clear();
    SetQuantum(quantum);
    FCount = count;
    std::size_t next = 0;
    for (const std::int32_t section : sections) {
        const int first = section << FSectionShift;
        for (int slot = 0; slot < FSectionSize; ++slot) Put(first + slot, values[next++]);
    }
}

void TGdSparseList::Changed(int, int) {}

void TGdSparseList::FreeItem(int) {}

void TGdSparseList::ValueStored(int, int, int) {}
