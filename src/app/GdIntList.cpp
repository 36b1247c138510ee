/*
 * Keeps TGdIntList's value and object pairs in a vector. Every change of the items runs between
 * Changing and Changed, which fire the events when they are set. On a sorted list, Add and IndexOf
 * go through Find's binary search. Sorting is an in-place quicksort that reaches items only
 * through indexes passed to a compare callback. FCapacity is tracked apart from the vector and
 * grows in steps set by Grow. Loading reads the whole block, rebuilds it in a separate list and
 * only then swaps it in.
 */
#include "app/GdIntList.h"

#include "platform/GdError.h"
#include "platform/GdFileStream.h"
#include "platform/GdSafeFileWrite.h"
#include "platform/GdStream.h"
#include "platform/LittleEndian.h"
#include "platform/TextCodec.h"

#include <utility>

namespace {

// Returns -1, 0 or 1 instead of A - B, since a 64-bit subtraction could overflow and flip the
// sign.
int CompareValues(std::int64_t A, std::int64_t B) { return A < B ? -1 : A > B ? 1 : 0; }

} // namespace

void TGdIntList::Changing()
{
    if (OnChanging) OnChanging(*this);
}

void TGdIntList::Changed()
{
    if (OnChange) OnChange(*this);
}

void TGdIntList::CheckIndex(int Index) const
{
    // Unlike Insert, Index == Count is out of range here.
    if (Index < 0 || Index >= Count()) throw EGdRangeError(u"List index Error");
}

void TGdIntList::SetSorted(bool Sorted)
{
    if (Sorted == FSorted) return;
    // Sorting runs before the flag is set because CustomSort does nothing on a list already marked
    // sorted.
    if (Sorted) Sort();
    FSorted = Sorted;
}

void TGdIntList::Grow()
{
    // Steps are 4 up to a capacity of 8, then 16, then a quarter above 64. For example, from 0 the
    // capacity goes 4, 8, 12, 28, 44, 60, 76, 95.
    FCapacity += FCapacity > 64 ? FCapacity / 4 : FCapacity > 8 ? 16 : 4;
    FItems.reserve(static_cast<std::size_t>(FCapacity));
}

void TGdIntList::InsertItem(int Index, std::int64_t Value)
{
    Changing();
    if (Count() == FCapacity) Grow();
    FItems.insert(FItems.begin() + Index, TItem{Value, 0});
    Changed();
}

int TGdIntList::Add(std::int64_t Value)
{
    int index = Count();
    // Index starts at Count, so an unsorted list appends. On a sorted list, Find replaces it with
    // the insertion position, or with the held item's index on a hit.
    if (FSorted && Find(Value, index)) {
        // Add never stores an equal value unless duplicates are accepted; in that case the new
        // item goes in before the first equal one.
        if (FDuplicates == dupIgnore) return index;
        if (FDuplicates == dupError) throw EGdError(u"Cannot add integer because if already exists");
    }
    InsertItem(index, Value);
    return index;
}

int TGdIntList::AddObject(std::int64_t Value, std::int32_t Object)
{
    const int index = Add(Value);
    // Under dupIgnore with a value already held, this overwrites the held item's object word.
    PutObject(index, Object);
    return index;
}

void TGdIntList::Insert(int Index, std::int64_t Value)
{
    if (Index < 0 || Index > Count()) throw EGdRangeError(u"List index Error");
    InsertItem(Index, Value);
}

int TGdIntList::IndexOf(std::int64_t Value) const
{
    // A sorted list uses the binary search; otherwise the first equal item from the front is
    // returned.
    if (FSorted) {
        int index = 0;
        return Find(Value, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)].Value == Value) return i;
    return -1;
}

bool TGdIntList::Find(std::int64_t Value, int& Index) const
{
    bool found = false;
    int low = 0;
    int high = Count() - 1;
    while (low <= high) {
        // For example, in [2,5,7] looking for 6: middle 1 holds 5, so low becomes 2; middle 2
        // holds 7, so high becomes 1; Index is 2, the insertion position.
        const int middle = low + (high - low) / 2;
        const int order = CompareValues(FItems[static_cast<std::size_t>(middle)].Value, Value);
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            if (order == 0) {
                found = true;
                // Setting low to middle while high is middle - 1 ends the loop on this hit. With
                // dupAccept the search goes on leftwards instead. For example, in [2,5,5,7]
                // looking for 5, the search ends with Index 1, the first 5.
                if (FDuplicates != dupAccept) low = middle; // narrow left to the first equal item
            }
        }
    }
    Index = low;
    return found;
}

std::int64_t TGdIntList::Get(int Index) const
{
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)].Value;
}

std::int32_t TGdIntList::GetObject(int Index) const
{
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)].Object;
}

void TGdIntList::PutObject(int Index, std::int32_t Object)
{
    CheckIndex(Index);
    Changing();
    FItems[static_cast<std::size_t>(Index)].Object = Object;
    Changed();
}

void TGdIntList::Exchange(int Index1, int Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    std::swap(FItems[static_cast<std::size_t>(Index1)], FItems[static_cast<std::size_t>(Index2)]);
    Changed();
}

void TGdIntList::Clear()
{
    if (FItems.empty()) return;
    Changing();
    // Assigning an empty vector gives back its storage, and FCapacity restarts at 0, so growth
    // begins again at 4. An empty list returns early and fires no events.
    FItems = {};
    FCapacity = 0;
    Changed();
}

void TGdIntList::Sort()
{
    // Get checks each index, so a compare given out-of-range indexes throws rather than reading
    // outside the items.
    CustomSort([](const TGdIntList& list, int i, int j) { return CompareValues(list.Get(i), list.Get(j)); });
}

void TGdIntList::CustomSort(const TCompare& Compare)
{
    if (FSorted || Count() < 2) return;
    Changing();
    QuickSort(0, Count() - 1, Compare);
    Changed();
}

void TGdIntList::QuickSort(int L, int R, const TCompare& Compare)
{
    do {
        int i = L;
        int j = R;
        // The pivot is an index, not a copied value, so when a swap moves the pivot item, the
        // pivot index follows it to stay on the same value.
        int pivot = L + (R - L) / 2;
        do {
            while (Compare(*this, i, pivot) < 0) ++i;
            while (Compare(*this, j, pivot) > 0) --j;
            if (i <= j) {
                std::swap(FItems[static_cast<std::size_t>(i)], FItems[static_cast<std::size_t>(j)]);
                if (pivot == i)
                    pivot = j;
                else if (pivot == j)
                    pivot = i;
                ++i;
                --j;
            }
        } while (i <= j);
        // The left part recurses and the right part is handled by the outer loop with L = i.
        if (L < j) QuickSort(L, j, Compare);
        L = i;
    } while (L < R);
}

void TGdIntList::LoadFromStream(TGdStream& Stream)
{
    const std::int32_t count = Stream.ReadInt32();
    const std::uint64_t available = Stream.Remaining();
    // Dividing the bytes left by 8 checks the count before anything is allocated. For example,
    // with 20 bytes remaining a count of 3 is refused, since 20 / 8 = 2.
    if (count < 0 || static_cast<std::uint64_t>(count) > available / 8)
        throw EGdStreamError(u"Integer list stream is damaged: count " + Utf8ToWide(std::to_string(count)) +
                             u" does not fit the " + Utf8ToWide(std::to_string(available)) + u" bytes that follow");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * 8);
    Stream.ReadBuffer(bytes.data(), bytes.size());
    // Filled aside, so that a duplicate refused half-way leaves this list as it was.
    TGdIntList loaded;
    // The fields are copied directly rather than through SetSorted, because the empty list needs
    // no sorting. Each Add then places its value. The side list has no handlers, so events fire
    // only once, around the swap.
    loaded.FSorted = FSorted;
    loaded.FDuplicates = FDuplicates;
    for (std::size_t i = 0; i < bytes.size(); i += 8) loaded.Add(static_cast<std::int64_t>(GetU64LE(bytes.data() + i)));
    Changing();
    FItems = std::move(loaded.FItems);
    FCapacity = loaded.FCapacity;
    Changed();
}

void TGdIntList::SaveToStream(TGdStream& Stream) const
{
    // The block is 4 + 8 × Count bytes, written in one call; for example, 3 items give 28 bytes.
    // Object words are not saved, so they come back as 0.
    std::vector<std::uint8_t> bytes(4 + FItems.size() * 8);
    PutU32LE(bytes.data(), static_cast<std::uint32_t>(Count()));
    for (std::size_t i = 0; i < FItems.size(); ++i) PutU64LE(bytes.data() + 4 + i * 8, static_cast<std::uint64_t>(FItems[i].Value));
    Stream.Write(bytes.data(), bytes.size());
}

void TGdIntList::LoadFromFile(const std::string& FileName)
{
    // The file is opened for reading only; a failing read leaves the list unchanged, as
    // LoadFromStream does.
    TGdFileStream stream(FileName, TGdFileStream::fmOpenRead);
    LoadFromStream(stream);
}

void TGdIntList::SaveToFile(const std::string& FileName) const
{
    SaveFileSafely(FileName, [this](TGdStream& out) { SaveToStream(out); });
}
