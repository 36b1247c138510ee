/*
 * Tests a sparse integer list. It covers reading and writing by index with zero as the unwritten
 * value, shifting deletes and inserts with the ranges they report, capacity per quantum, count
 * clamping, and stream round trips along with the refusal of damaged data. TRecordingList
 * overrides the two protected hooks so a test can see which ranges were reported changed and which
 * values were freed, in call order. Values gives a dense view up to the high index, and
 * FillOneToSix gives every test the same start of 1 to 6 at indexes 0 to 5.
 */
#include "core/GdSparseList.h"

#include "platform/GdError.h"
#include "platform/GdStream.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Records the change reports and freed values a list makes.
class TRecordingList : public TIntegerSList {
public:
    using TIntegerSList::TIntegerSList;
    // Each pair is the (FromIndex, ToIndex) the list passed to Changed, in the order of the calls.
    std::vector<std::pair<int, int>> Changes;
    // Values handed to FreeItem, in the order the list frees them; the tests expect zeros here
    // too, so slots that were never written are freed as well.
    std::vector<int> Freed;

protected:
    void Changed(int FromIndex, int ToIndex) override { Changes.emplace_back(FromIndex, ToIndex); }
    void FreeItem(int Value) override { Freed.push_back(Value); }
};

// Reads every index from 0 through HighIndex, so unwritten slots below the top show as 0, and an
// empty list (HighIndex -1) gives an empty vector.
std::vector<int> Values(const TGdSparseList& List)
{
    std::vector<int> values;
    for (int i = 0; i <= List.HighIndex(); ++i) values.push_back(List.Get(i));
    return values;
}

void FillOneToSix(TGdSparseList& List)
{
    for (int i = 0; i < 6; ++i) List.Put(i, i + 1);
}

// Writing 0 at index 5 leaves HighIndex at -1, so HighIndex follows the highest nonzero slot, not
// the highest index written; clearing 100 drops it back to 40, the next nonzero one.
TEST(SparseList, ReadsZeroBeyondWhatWasWrittenAndTracksTheHighIndex)
{
    TIntegerSList list;
    EXPECT_EQ(list.HighIndex(), -1);
    list.Put(5, 0);
    EXPECT_EQ(list.HighIndex(), -1);
    EXPECT_EQ(list.ForAll([](int, int) { return 1; }), 0) << "writing 0 allocates nothing";
    list.Put(-3, 9);
    EXPECT_EQ(list.HighIndex(), -1) << "negative indexes are ignored";

    list.Put(100, 7);
    list.Put(40, 2);
    EXPECT_EQ(list.Get(100), 7);
    EXPECT_EQ(list.Get(99), 0);
    EXPECT_EQ(list.Get(-1), 0);
    EXPECT_EQ(list.HighIndex(), 100);
    list.Put(100, 0);
    EXPECT_EQ(list.HighIndex(), 40);
    list.Put(40, 0);
    EXPECT_EQ(list.HighIndex(), -1);
}

TEST(SparseList, DeleteShiftsDownAndReportsTheRange)
{
    TRecordingList list;
    FillOneToSix(list);
    // Removes the 4 and shifts 5 and 6 down, then reports {3, 5}: the deleted index through the
    // old HighIndex.
    list.Delete(3);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 5, 6}));
    EXPECT_EQ(list.HighIndex(), 4);
    EXPECT_EQ(list.Changes, (std::vector<std::pair<int, int>>{{3, 5}}));
    // An index above the top changes nothing; neither delete calls FreeItem, since Freed stays
    // empty.
    list.Delete(9);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 5, 6}));
    EXPECT_TRUE(list.Freed.empty());
}

TEST(SparseList, InsertShiftsUpAndReportsBothRanges)
{
    TRecordingList list;
    FillOneToSix(list);
    // First reports the shifted range {1, 6} (old indexes 0..5 now at 1..6), then the written slot
    // {0, 0}.
    list.Insert(0, 9);
    EXPECT_EQ(Values(list), (std::vector<int>{9, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(list.Changes, (std::vector<std::pair<int, int>>{{1, 6}, {0, 0}}));
}

TEST(SparseList, MoveAndBlockInsertDelete)
{
    TRecordingList list;
    FillOneToSix(list);
    // Takes the value at 0 out and places it at 3, and 2, 3 and 4 move down one: 1..6 becomes
    // 2,3,4,1,5,6.
    list.Move(0, 3);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 3, 4, 1, 5, 6}));

    // A positive count opens that many zero slots at the index; a negative count removes that many
    // slots starting there.
    list.InsertDelete(2, 3);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 3, 0, 0, 0, 4, 1, 5, 6}));
    // Removes indexes 1..4 (3, 0, 0, 0), and FreeItem sees them top down: 0, 0, 0, then 3.
    list.InsertDelete(1, -4);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 4, 1, 5, 6}));
    EXPECT_EQ(list.Freed, (std::vector<int>{0, 0, 0, 3})) << "freed from the top down";

    // A count far past the top removes only what exists from index 3 upward, leaving 2, 4, 1.
    list.InsertDelete(3, -1000000);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 4, 1}));
}

TEST(SparseList, CapacityDependsOnTheQuantum)
{
    TIntegerSList small;
    small.Put(65535, 1);
    // The small quantum holds indexes 0..65535; a write past that throws EGdRangeError and stores
    // nothing.
    EXPECT_THROW(small.Put(65536, 1), EGdRangeError);
    EXPECT_EQ(small.Get(65536), 0);
    EXPECT_EQ(small.HighIndex(), 65535);
    // Inserting at 0 would push the value at 65535 to 65536, out of range, so the whole insert is
    // refused before anything moves.
    EXPECT_THROW(small.Insert(0, 5), EGdRangeError) << "the top value would leave the list";
    EXPECT_EQ(small.Get(0), 0) << "a refused insert writes nothing";
    EXPECT_EQ(small.Get(65535), 1);

    // The large quantum raises the top index to 1048575.
    TIntegerSList large(gqLarge);
    large.Put(1048575, 1);
    EXPECT_THROW(large.Put(1048576, 1), EGdRangeError);
    EXPECT_EQ(large.HighIndex(), 1048575);
}

TEST(SparseList, SetCountClampsANegativeCountAndFreesWhatLiesAbove)
{
    TRecordingList list;
    FillOneToSix(list);
    // Frees indexes 5 and 4 (values 6, then 5), from the top down.
    list.SetCount(4);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(list.Freed, (std::vector<int>{6, 5}));
    // A negative count is treated as 0, which empties the list.
    list.SetCount(-5);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.HighIndex(), -1);
}

TEST(SparseListStream, RoundTripsEitherQuantum)
{
    for (const TGdQuantum quantum : {gqSmall, gqLarge}) {
        TIntegerSList original(quantum);
        // A count of 70000 is more than the 65536 indexes of the small quantum, so the count is
        // stored apart from capacity.
        original.SetCount(70000);
        original.Put(3, -7);
        original.Put(17, 12);
        original.Put(60000, 99);
        TGdMemoryStream stream;
        original.SaveToStream(stream);

        // The copy starts with the other quantum and a value at 5, so loading is shown to replace
        // the quantum and all old contents and to read exactly what SaveToStream wrote.
        TIntegerSList copy(quantum == gqSmall ? gqLarge : gqSmall);
        copy.Put(5, 1);
        stream.SetPosition(0);
        copy.LoadFromStream(stream);
        EXPECT_EQ(copy.Quantum(), quantum);
        EXPECT_EQ(copy.GetCount(), 70000);
        EXPECT_EQ(copy.Get(3), -7);
        EXPECT_EQ(copy.Get(5), 0);
        EXPECT_EQ(copy.Get(17), 12);
        EXPECT_EQ(copy.Get(60000), 99);
        EXPECT_EQ(copy.HighIndex(), 60000);
        EXPECT_EQ(stream.Remaining(), 0u);
    }
}

TEST(SparseListStream, WritesTheDocumentedLayout)
{
    TIntegerSList list;
    list.SetCount(2);
    list.Put(17, 5);
    TGdMemoryStream stream;
    list.SaveToStream(stream);
    const std::vector<std::uint8_t>& bytes = stream.Bytes();
    // Layout: one quantum byte, an int32 count, an int32 section count, then for each section its
    // int32 number and 16 int32 slots; the low byte comes first.
    ASSERT_EQ(bytes.size(), 1u + 4 + 4 + 4 + 16 * 4);
    EXPECT_EQ(bytes[0], 0);                                               // quantum
    EXPECT_EQ(bytes[1], 2);                                               // count
    EXPECT_EQ(bytes[5], 1);                                               // one section
    EXPECT_EQ(bytes[9], 1);                                               // section number 1
    // Index 17 with 16 slots per section is section 1, slot 1, so its value sits one int32 past
    // the first slot, at offset 13 + 4.
    EXPECT_EQ(bytes[13 + 4], 5);                                          // index 17 = slot 1
}

// Builds a byte buffer of int32 values encoded as the stream writes them, for hand-made damaged
// inputs.
std::vector<std::uint8_t> Int32Bytes(std::initializer_list<std::int32_t> values)
{
    TGdMemoryStream stream;
    for (const std::int32_t value : values) stream.WriteInt32(value);
    return stream.Bytes();
}

TEST(SparseListStream, RefusesDamagedDataAndKeepsTheList)
{
    struct TCase {
        const char* Name;
        std::uint8_t Quantum;
        std::vector<std::uint8_t> Rest;
    };
    // Section numbers must be below 4096; zero slot data is appended so that only the section
    // number is at fault.
    std::vector<std::uint8_t> sectionTooHigh = Int32Bytes({0, 1, 4096});
    sectionTooHigh.resize(sectionTooHigh.size() + 16 * 4);
    // Section numbers must rise strictly, so descending and repeated numbers are both refused.
    std::vector<std::uint8_t> descending = Int32Bytes({0, 2, 5, 3});
    descending.resize(descending.size() + 2 * 16 * 4);
    std::vector<std::uint8_t> repeated = Int32Bytes({0, 2, 5, 5});
    repeated.resize(repeated.size() + 2 * 16 * 4);
    const TCase cases[] = {
        {"empty", 0, {}},
        {"quantum 2", 2, Int32Bytes({0, 0})},
        {"count missing", 0, {1, 0}},
        {"negative count", 0, Int32Bytes({-1, 0})},
        {"negative sections", 0, Int32Bytes({0, -1})},
        {"too many sections", 0, Int32Bytes({0, 4097})},
        {"sections longer than the data", 1, Int32Bytes({0, 3, 0, 1, 2})},
        {"huge section count", 1, Int32Bytes({0, 0x7fffffff})},
        {"section number beyond the table", 0, sectionTooHigh},
        {"section numbers descending", 0, descending},
        {"section numbers repeated", 0, repeated},
    };
    // Each list starts with 42 at index 2 and must still hold it after the throw, so loading has
    // to check the data before it replaces the contents.
    for (const TCase& c : cases) {
        std::vector<std::uint8_t> bytes{c.Quantum};
        bytes.insert(bytes.end(), c.Rest.begin(), c.Rest.end());
        // This case also drops the quantum byte, leaving a stream with no bytes at all.
        if (std::string_view(c.Name) == "empty") bytes.clear();
        TGdMemoryStream stream(bytes);
        TIntegerSList list;
        list.Put(2, 42);
        EXPECT_THROW(list.LoadFromStream(stream), EGdStreamError) << c.Name;
        EXPECT_EQ(list.Get(2), 42) << c.Name;
        EXPECT_EQ(list.HighIndex(), 2) << c.Name;
    }
}

} // namespace
