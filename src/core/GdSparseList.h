#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TGdStream;

// How many values a section of a sparse list holds: 16 (small) or 256 (large).
enum TGdQuantum : std::uint8_t { gqSmall = 0, gqLarge = 1 };

// Calls back for each stored (non-zero) value; a non-zero result stops the walk and is returned.
using TGdSparseCallback = std::function<int(int Index, int Value)>;

// A list of 32-bit values indexed from 0 in which 0 means "nothing stored": reads past what was
// written give 0 and take no storage. Values live in sections of 16 or 256 allocated on the first
// non-zero write inside them; a table of at most 4096 sections limits the indexes to 65,535
// (small quantum) or 1,048,575 (large quantum). Inserting and deleting shift every later value
// and report the shifted range through Changed.
class TGdSparseList {
public:
    static constexpr int SectionLimit = 4096;

    explicit TGdSparseList(TGdQuantum Quantum = gqSmall);
    TGdSparseList(const TGdSparseList&) = delete;
    TGdSparseList& operator=(const TGdSparseList&) = delete;
    virtual ~TGdSparseList();

    // The value at Index, or 0 for a negative index or one nothing was written to.
    int Get(int Index) const;
    // Stores Value at Index. A negative index is ignored; storing 0 where nothing is stored
    // allocates nothing. An index beyond the capacity raises EGdRangeError and writes nothing.
    void Put(int Index, int Value);

    // Shifts the values from Index up by one and stores Value at Index.
    void Insert(int Index, int Value);
    // Removes the value at Index and shifts the later values down by one.
    void Delete(int Index);
    void Move(int FromIndex, int ToIndex);
    // Delta > 0 opens Delta empty slots at Index; Delta < 0 removes -Delta values from Index
    // (each passed to FreeItem, from the top down). The values move in one pass, reported by one
    // Changed (Index, high index).
    void InsertDelete(int Index, int Delta);
    // Sets the logical count (a negative count counts as 0) and removes every value at or
    // above it, passing each to FreeItem.
    void SetCount(int Count);
    int GetCount() const { return FCount; }
    // Visits the stored values in ascending index order.
    int ForAll(const TGdSparseCallback& Callback) const;

    int HighIndex() const { return FHighIndex; }
    TGdQuantum Quantum() const { return FQuantum; }
    // One more than the largest index a value can be stored at.
    int Capacity() const { return SectionLimit * FSectionSize; }

    // Reads the list in the form SaveToStream writes; damaged data raises EGdStreamError and
    // leaves the list as it was.
    virtual void LoadFromStream(TGdStream& Stream);
    virtual void SaveToStream(TGdStream& Stream) const;
    // Frees every section; the logical count is kept.
    virtual void Clear();

protected:
    // The values from FromIndex to ToIndex moved to a new index.
    virtual void Changed(int FromIndex, int ToIndex);
    // A value leaves the list through SetCount or InsertDelete.
    virtual void FreeItem(int Value);
    // The value at Index changed from OldValue to NewValue (every write that changes a value).
    virtual void ValueStored(int Index, int OldValue, int NewValue);

private:
    class TBatch;
    using TSection = std::unique_ptr<std::int32_t[]>;

    void SetQuantum(TGdQuantum Quantum);
    std::int32_t* SectionOf(int Index) const;
    void RecomputeHighIndex();
    void ShiftUp(int Index, int Delta);
    void ShiftDown(int Index, int Delta);

    std::vector<TSection> FSections;
    std::uint16_t FSectionSize = 0;
    std::uint16_t FItemMask = 0;
    std::uint16_t FSectionShift = 0;
    int FHighIndex = -1;
    mutable int FCacheIndex = -1;
    mutable int FCacheValue = 0;
    int FCount = 0;
    TGdQuantum FQuantum = gqSmall;
    bool FUpdating = false;
    bool FHighDirty = false;
};

// A plain table of one integer per index.
class TIntegerSList : public TGdSparseList {
public:
    using TGdSparseList::TGdSparseList;
};
