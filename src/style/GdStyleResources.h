#pragma once

#include "style/GdStyleRecord.h"

#include "platform/WideString.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

class TGdGridStyle;
class TGdNumberFormatMask;

// An interned style record and the number of styles sharing it.
struct TGdStyleNode {
    TGdStyleRecord Data;
    std::int32_t RefCount = 0;
};

// The process-wide store of style records and number-format strings. Every distinct record is
// kept once; styles point at it and count their references. Format strings are kept in a list
// that only grows: a style refers to its format by index.
class TGdResourceManager {
public:
    TGdResourceManager();
    TGdResourceManager(const TGdResourceManager&) = delete;
    TGdResourceManager& operator=(const TGdResourceManager&) = delete;

    // Finds or adds the record and counts one more reference to it.
    TGdStyleNode* Intern(const TGdStyleRecord& record);
    // Counts one reference less; the entry is freed when none is left. Null is ignored.
    void Release(TGdStyleNode* node);
    // Points the style at the node (firing its change event when that is a different node).
    void AssignNode(TGdGridStyle& style, TGdStyleNode* node);
    // Interns the record for the style and releases its old node; fires the change event only
    // when the style ends on a different node.
    void ReplaceRecord(TGdGridStyle& style, const TGdStyleRecord& record);

    // The index of a format text, appended when new. Two texts are the same format when they are
    // equal after upper-casing the contents of their bracket tags ([red] and [Red]); the empty
    // text, "General" in any case and "G/通用格式" are index 0. Raises EGdError for a text over
    // 255 bytes, and when the list is full.
    std::uint16_t FormatIndexOf(WideStringView formatText);
    // The format text of an index; empty beyond the list.
    WideString FormatString(std::uint16_t index) const;
    std::size_t FormatCount() const;
    // The compiled format of an index (the general format beyond the list). Compiled formats are
    // kept per thread and per index, since the text of an index never changes.
    const TGdNumberFormatMask& FormatMask(std::uint16_t index) const;

    // The number of distinct records held (for tests and diagnostics).
    std::size_t RecordCount() const;

private:
    struct TRecordHash {
        std::size_t operator()(const TGdStyleRecord& record) const { return HashStyleRecord(record); }
    };

    mutable std::mutex FLock;
    std::unordered_map<TGdStyleRecord, std::unique_ptr<TGdStyleNode>, TRecordHash> FNodes;
    std::deque<WideString> FFormatStrings; // a deque: texts keep their address as the list grows
    std::unordered_map<WideString, std::uint16_t> FFormatIndexes; // by comparison key

    TGdStyleNode* InternLocked(const TGdStyleRecord& record);
    // Removes one reference; returns the node when it is to be freed.
    std::unique_ptr<TGdStyleNode> ReleaseLocked(TGdStyleNode* node);
    const WideString* FormatTextLocked(std::uint16_t index) const;
};

// The one manager of the process. It lives until the process ends, so styles with static
// storage may outlive any order of destruction.
TGdResourceManager& ResourceManager();

// The number-format strings every manager starts with, index 0 to 49: the built-in table of the
// spreadsheet file format. Custom formats follow.
constexpr std::size_t BuiltInFormatCount = 50;
