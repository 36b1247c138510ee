#pragma once

#include "platform/WideString.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

// A contiguous list of owned objects indexed from 0; positions never written hold nil. Reads
// past the end give nil, writes past the end pad with nils, and inserting or deleting shifts every
// later entry and reports the shifted range through Changed, which subclasses use to renumber
// what they hold (cells their column, rows their row index).
template <class T>
class TGdObjectList {
public:
    using TCallback = std::function<int(int Index, T* Item)>;

    TGdObjectList() = default;
    TGdObjectList(const TGdObjectList&) = delete;
    TGdObjectList& operator=(const TGdObjectList&) = delete;
    virtual ~TGdObjectList() { DeleteAll(); }

    int GetCount() const { return static_cast<int>(FItems.size()); }
    int LastIndex() const { return GetCount() - 1; }

    // The item at Index; nil for a negative index or one at or past the end.
    T* Get(int Index) const { return Index >= 0 && Index < GetCount() ? FItems[static_cast<std::size_t>(Index)] : nullptr; }

    // Stores Item at Index, padding with nils, and frees the item it replaces.
    // A negative index stores nothing (the item is freed).
    void Put(int Index, std::unique_ptr<T> Item)
    {
        std::unique_ptr<T> replaced = Replace(Index, std::move(Item));
        if (replaced) FreeItem(std::move(replaced));
    }

    // As Put, but hands the replaced item back instead of freeing it. Storing nil past the end
    // pads nothing.
    std::unique_ptr<T> Replace(int Index, std::unique_ptr<T> Item)
    {
        if (Index < 0 || (!Item && Index >= GetCount())) return nullptr;
        PadTo(Index);
        T*& slot = FItems[static_cast<std::size_t>(Index)];
        if (slot == Item.get()) {
            (void)Item.release(); // storing the item already there: it stays, nothing is freed
            return nullptr;
        }
        std::unique_ptr<T> replaced(slot);
        slot = Item.release();
        return replaced;
    }

    // Inserts Item at Index (padding with nils up to it) and reports Changed (Index, LastIndex).
    void InsertItem(int Index, std::unique_ptr<T> Item)
    {
        if (Index < 0) return;
        PadTo(Index - 1);
        FItems.insert(FItems.begin() + Index, Item.release());
        Changed(Index, LastIndex());
    }

    // Inserts Count nils at Index (padding up to it) and reports Changed (Index, LastIndex).
    void InsertNils(int Index, int Count)
    {
        if (Index < 0 || Count < 0) return;
        PadTo(Index - 1);
        FItems.insert(FItems.begin() + Index, static_cast<std::size_t>(Count), nullptr);
        Changed(Index, LastIndex());
    }

    // Removes up to Count entries from Index, frees them in ascending order, and reports
    // Changed (Index, LastIndex). The entries leave the list before they are freed.
    void DeleteRange(int Index, int Count)
    {
        if (Index < 0 || Index >= GetCount() || Count <= 0) return;
        const auto first = FItems.begin() + Index;
        const auto last = first + std::min(Count, GetCount() - Index);
        std::vector<T*> removed(first, last);
        FItems.erase(first, last);
        for (T* item : removed)
            if (item) FreeItem(std::unique_ptr<T>(item));
        Changed(Index, LastIndex());
    }

    void InsertDelete(int Index, int Delta)
    {
        if (Delta > 0)
            InsertNils(Index, Delta);
        else if (Delta < 0)
            DeleteRange(Index, Delta == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -Delta);
    }

    // Exchanges two entries (padding so both exist); nothing is freed.
    void Swap(int A, int B)
    {
        if (A < 0 || B < 0) return;
        PadTo(std::max(A, B));
        std::swap(FItems[static_cast<std::size_t>(A)], FItems[static_cast<std::size_t>(B)]);
        Changed(A, A);
        Changed(B, B);
    }

    // Takes the entry out of FromIndex (later entries move down) and inserts it at ToIndex;
    // a nil entry is not re-inserted beyond the end.
    void Move(int FromIndex, int ToIndex)
    {
        if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0) return;
        T* item = nullptr;
        if (FromIndex < GetCount()) {
            item = FItems[static_cast<std::size_t>(FromIndex)];
            FItems.erase(FItems.begin() + FromIndex);
        }
        if (item || ToIndex <= GetCount()) {
            PadTo(ToIndex - 1);
            FItems.insert(FItems.begin() + ToIndex, item);
        }
        Changed(std::min(FromIndex, ToIndex), std::max(FromIndex, ToIndex));
    }

    // Reorders the entries from Index on: the entry at Index + i comes from Index + Order[i]
    // (Order is a permutation of 0 .. size - 1). Pads so that every entry exists, moves each entry
    // once and reports Changed over the reordered range; nothing is freed.
    void Permute(int Index, std::span<const int> Order)
    {
        if (Index < 0 || Order.empty()) return;
        const int last = Index + static_cast<int>(Order.size()) - 1;
        PadTo(last);
        const auto first = FItems.begin() + Index;
        const std::vector<T*> before(first, first + static_cast<std::ptrdiff_t>(Order.size()));
        for (std::size_t i = 0; i < Order.size(); ++i) first[static_cast<std::ptrdiff_t>(i)] = before[static_cast<std::size_t>(Order[i])];
        Changed(Index, last);
    }

    // Calls Callback for every non-nil entry in ascending order; stops at the first non-zero
    // result and returns it.
    int ForAll(const TCallback& Callback) const
    {
        for (std::size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i])
                if (const int result = Callback(static_cast<int>(i), FItems[i])) return result;
        return 0;
    }

    // Deletes every entry.
    virtual void Clear() { DeleteRange(0, GetCount()); }

protected:
    // The entries from FromIndex to ToIndex moved to a new index (or were inserted there).
    virtual void Changed(int /*FromIndex*/, int /*ToIndex*/) {}
    // An item leaves the list for good.
    virtual void FreeItem(std::unique_ptr<T> /*Item*/) {}

private:
    void PadTo(int Index)
    {
        if (Index >= GetCount()) FItems.resize(static_cast<std::size_t>(Index) + 1, nullptr);
    }

    // The destructor cannot reach a subclass's FreeItem; what is left is deleted directly.
    void DeleteAll()
    {
        for (T* item : FItems) delete item;
        FItems.clear();
    }

    std::vector<T*> FItems;
};

// A list of sub-lists created on demand: GetList makes the missing sub-list at an index.
template <class TList>
class TGdListSList : public TGdObjectList<TList> {
public:
    // The sub-list at Index, created when missing: it is stored, then Changed (Index, Index) and
    // ListCreated run, in that order. Nil for a negative index.
    TList* GetList(int Index)
    {
        if (Index < 0) return nullptr;
        if (TList* list = this->Get(Index)) return list;
        TList* created = CreateList().release();
        if (!created) return nullptr;
        this->Put(Index, std::unique_ptr<TList>(created));
        this->Changed(Index, Index);
        ListCreated(created, Index);
        return created;
    }

protected:
    // Makes a new sub-list (the item class of the list). A sub-list class that needs arguments
    // to be made is made by the subclass's override.
    virtual std::unique_ptr<TList> CreateList()
    {
        if constexpr (std::is_default_constructible_v<TList>)
            return std::make_unique<TList>();
        else
            return nullptr;
    }
    virtual void ListCreated(TList* /*List*/, int /*Index*/) {}
};

// One wide string per index; an index never written reads as the empty string.
struct TStrItem {
    WideString Value;
};

class TGdStringSList : public TGdObjectList<TStrItem> {
public:
    WideString GetString(int Index) const
    {
        const TStrItem* item = Get(Index);
        return item ? item->Value : WideString();
    }
    void SetString(int Index, WideString Text)
    {
        if (TStrItem* item = Get(Index))
            item->Value = std::move(Text);
        else
            Put(Index, std::make_unique<TStrItem>(TStrItem{std::move(Text)}));
    }
};
