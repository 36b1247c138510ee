#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TGdStream;

// What a sorted list does with a value it already holds.
enum TGdDuplicates : std::uint8_t { dupIgnore = 0, dupAccept = 1, dupError = 2 };

// A list of 64-bit integers, optionally kept sorted, each with one object word (0 when added).
// Index errors raise EGdRangeError "List index Error"; adding a held value to a sorted list with
// dupError raises EGdError "Cannot add integer because if already exists". A failing operation
// leaves the list as it was.
class TGdIntList {
public:
    // Negative, 0 or positive as the item at I sorts before, with or after the one at J.
    using TCompare = std::function<int(const TGdIntList& List, int I, int J)>;

    int Count() const { return static_cast<int>(FItems.size()); }
    int Capacity() const { return FCapacity; }
    bool GetSorted() const { return FSorted; }
    // Turning sorting on sorts the items.
    void SetSorted(bool Sorted);
    TGdDuplicates GetDuplicates() const { return FDuplicates; }
    void SetDuplicates(TGdDuplicates Duplicates) { FDuplicates = Duplicates; }

    // Unsorted: appends. Sorted: inserts at its place, or applies the duplicates policy to a value
    // already held (dupIgnore returns the held item's index). The item's index.
    int Add(std::int64_t Value);
    int AddObject(std::int64_t Value, std::int32_t Object);
    // Index may be Count (appends).
    void Insert(int Index, std::int64_t Value);
    // -1 when absent.
    int IndexOf(std::int64_t Value) const;
    bool Contains(std::int64_t Value) const { return IndexOf(Value) != -1; }
    // Binary search of a sorted list: Index gets the insertion position, on a hit the first equal
    // item (unless duplicates are accepted).
    bool Find(std::int64_t Value, int& Index) const;
    std::int64_t Get(int Index) const;
    std::int32_t GetObject(int Index) const;
    void PutObject(int Index, std::int32_t Object);
    void Exchange(int Index1, int Index2);
    void Clear();
    // Ascending order of the values.
    void Sort();
    // Does nothing on a sorted list or with fewer than two items.
    void CustomSort(const TCompare& Compare);

    // The stream form: a signed 32-bit count, then each value as 8 bytes, little-endian; object
    // words are not stored. Loading adds each value (a sorted list sorts and applies its
    // duplicates policy). A count that the bytes do not hold raises EGdStreamError naming both,
    // and the list stays as it was.
    void LoadFromStream(TGdStream& Stream);
    void SaveToStream(TGdStream& Stream) const;
    void LoadFromFile(const std::string& FileName);
    // Replaces the file safely: a failed save leaves the previous one.
    void SaveToFile(const std::string& FileName) const;

    // Before and after every change of the items.
    std::function<void(TGdIntList& Sender)> OnChanging;
    std::function<void(TGdIntList& Sender)> OnChange;

private:
    struct TItem {
        std::int64_t Value;
        std::int32_t Object;
    };

    void Changing();
    void Changed();
    void CheckIndex(int Index) const;
    void Grow();
    void InsertItem(int Index, std::int64_t Value);
    void QuickSort(int L, int R, const TCompare& Compare);

    std::vector<TItem> FItems;
    int FCapacity = 0;
    bool FSorted = false;
    TGdDuplicates FDuplicates = dupIgnore;
};
