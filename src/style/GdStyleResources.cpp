/*
 * Holds the process's interned style records and number-format strings behind one mutex. Intern,
 * ReplaceRecord and AssignNode count references to shared nodes, and Release and ReleaseLocked
 * give them back. A node whose count reaches zero is removed from the map under the lock but
 * destroyed only after the lock is released. Format texts are appended to a deque and found again
 * through a map keyed by a bracket-case-folded comparison key. FormatMask compiles each text once
 * per thread and index.
 */
#include "style/GdStyleResources.h"

#include "style/GdGridStyle.h"
#include "style/GdFormatMask.h"
#include "style/GdNumberFormat.h"

#include "platform/GdError.h"

#include <array>
#include <limits>
#include <vector>

namespace {

// The position in this array is the format index. Indexes 1 to 22 and 37 to 49 have built-in
// texts, and 0 and 23 to 36 are empty.
constexpr std::array<WideStringView, BuiltInFormatCount> BuiltInFormats = {
    u"", u"0", u"0.00", u"#,##0", u"#,##0.00",
    u"_($#,##0_);($#,##0)", u"_($#,##0_);[Red]($#,##0)",
    u"_($#,##0.00_);($#,##0.00)", u"_($#,##0.00_);[Red]($#,##0.00)",
    u"0%", u"0.00%", u"0.00E+00", u"# ?/?", u"# ?\?/?\?", u"m/d/yy",
    u"d-mmm-yy", u"d-mmm", u"mmm-yy", u"h:mm AM/PM", u"h:mm:ss AM/PM", u"h:mm", u"h:mm:ss", u"m/d/yy h:mm",
    u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"",
    u"#,##0_);(#,##0)", u"#,##0_);[Red](#,##0)", u"#,##0.00_);(#,##0.00)", u"#,##0.00_);[Red](#,##0.00)",
    u"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)",
    u"_($* #,##0_);_($* (#,##0);_($* \"-\"_);_(@_)",
    u"_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)",
    u"_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"??_);_(@_)",
    u"mm:ss", u"[h]:mm:ss", u"mm:ss.0", u"##0.0E+0", u"@",
};

// Texts that display alike compare alike: bracket tags ([Red], [h], [DBNum1]) ignore the case of
// their letters; everything else keeps it, since "yyyy" is a code and "YYYY" literal text.
WideString ComparisonKey(WideStringView text)
{
    WideString key(text);
    bool inQuotes = false, inBrackets = false;
    for (char16_t& c : key) {
        // A quote inside a bracket tag does not toggle quoting, and brackets inside quotes are not
        // tags. So "[red]0" becomes "[RED]0", while a quoted "[x]" keeps its case.
        if (c == u'"' && !inBrackets) inQuotes = !inQuotes;
        else if (!inQuotes && c == u'[') inBrackets = true;
        else if (inBrackets && c == u']') inBrackets = false;
        else if (inBrackets && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return key;
}

} // namespace

TGdResourceManager::TGdResourceManager()
{
    for (std::size_t i = 0; i < BuiltInFormats.size(); ++i) {
        // Texts are appended in table order, so each deque index equals the table index.
        FFormatStrings.emplace_back(BuiltInFormats[i]);
        // The first of equal texts answers for them (the empty entries all mean index 0).
        FFormatIndexes.emplace(ComparisonKey(BuiltInFormats[i]), static_cast<std::uint16_t>(i));
    }
}

TGdStyleNode* TGdResourceManager::InternLocked(const TGdStyleRecord& record)
{
    // The caller must hold FLock. A new node gets a copy of the record, and the map key is another
    // copy. The count rises for new and found nodes alike.
    auto found = FNodes.find(record);
    if (found == FNodes.end()) {
        auto node = std::make_unique<TGdStyleNode>();
        node->Data = record;
        found = FNodes.emplace(record, std::move(node)).first;
    }
    ++found->second->RefCount;
    return found->second.get();
}

std::unique_ptr<TGdStyleNode> TGdResourceManager::ReleaseLocked(TGdStyleNode* node)
{
    // A node whose count falls to zero leaves the map and is handed back to the caller, so that it
    // is destroyed outside the lock.
    if (node == nullptr || --node->RefCount > 0) return nullptr;
    const auto found = FNodes.find(node->Data);
    std::unique_ptr<TGdStyleNode> owned = std::move(found->second);
    FNodes.erase(found);
    return owned;
}

TGdStyleNode* TGdResourceManager::Intern(const TGdStyleRecord& record)
{
    const std::lock_guard lock(FLock);
    return InternLocked(record);
}

void TGdResourceManager::Release(TGdStyleNode* node)
{
    // Declared outside the locked block, so the freed node is destroyed after the mutex is
    // unlocked.
    std::unique_ptr<TGdStyleNode> freed;
    {
        const std::lock_guard lock(FLock);
        freed = ReleaseLocked(node);
    }
}

void TGdResourceManager::AssignNode(TGdGridStyle& style, TGdStyleNode* node)
{
    std::unique_ptr<TGdStyleNode> freed;
    {
        const std::lock_guard lock(FLock);
        // The same node changes nothing: no count moves and no change event fires.
        if (node == style.FNode) return;
        ++node->RefCount;
        TGdStyleNode* old = style.FNode;
        style.FNode = node;
        freed = ReleaseLocked(old);
    }
    // Fired after the lock is released, so handlers can call back into the manager without
    // deadlocking on the non-recursive mutex.
    style.Changed();
}

void TGdResourceManager::ReplaceRecord(TGdGridStyle& style, const TGdStyleRecord& record)
{
    bool changed;
    std::unique_ptr<TGdStyleNode> freed;
    {
        const std::lock_guard lock(FLock);
        TGdStyleNode* old = style.FNode;
        style.FNode = InternLocked(record);
        // The check compares nodes, not contents, so a record equal to the current one fires no
        // event.
        changed = style.FNode != old;
        // With an equal record this undoes the count that interning added.
        freed = ReleaseLocked(old);
    }
    if (changed) style.Changed();
}

std::uint16_t TGdResourceManager::FormatIndexOf(WideStringView formatText)
{
    CheckFormatLength(formatText);
    // General texts return 0 without a map lookup.
    if (IsGeneralFormat(formatText)) return 0;
    WideString key = ComparisonKey(formatText);
    const std::lock_guard lock(FLock);
    if (const auto found = FFormatIndexes.find(key); found != FFormatIndexes.end()) return found->second;
    // Once 65536 texts are held, the next index would not fit in 16 bits. At size 65535 the new
    // index 65535 is still allowed.
    if (FFormatStrings.size() > std::numeric_limits<std::uint16_t>::max()) throw EGdError(WideString(u"数字格式过多"));
    const auto index = static_cast<std::uint16_t>(FFormatStrings.size());
    // The text is stored as given, and only the key is folded. If "[Red]0" is added first, a later
    // "[red]0" gets its index, and FormatString returns "[Red]0".
    FFormatStrings.emplace_back(formatText);
    FFormatIndexes.emplace(std::move(key), index);
    return index;
}

const WideString* TGdResourceManager::FormatTextLocked(std::uint16_t index) const
{
    // An index beyond the list gives null, which FormatString turns into an empty text and
    // FormatMask into the general mask.
    return index < FFormatStrings.size() ? &FFormatStrings[index] : nullptr;
}

WideString TGdResourceManager::FormatString(std::uint16_t index) const
{
    const std::lock_guard lock(FLock);
    const WideString* text = FormatTextLocked(index);
    return text != nullptr ? *text : WideString();
}

const TGdNumberFormatMask& TGdResourceManager::FormatMask(std::uint16_t index) const
{
    // The cache is never invalidated, because the text of an index never changes. Slots stay null
    // until they are compiled.
    thread_local std::vector<std::unique_ptr<const TGdNumberFormatMask>> masks;
    thread_local const TGdNumberFormatMask general{WideStringView()};
    if (index < masks.size() && masks[index] != nullptr) return *masks[index];
    const WideString* text;
    {
        const std::lock_guard lock(FLock);
        text = FormatTextLocked(index);
    }
    // This result is not cached, so an index added to the list later is compiled when it is next
    // asked for.
    if (text == nullptr) return general;
    // Texts keep their address in the deque, so the text can be read after the lock.
    if (index >= masks.size()) masks.resize(static_cast<std::size_t>(index) + 1);
    masks[index] = std::make_unique<const TGdNumberFormatMask>(*text);
    return *masks[index];
}

std::size_t TGdResourceManager::FormatCount() const
{
    const std::lock_guard lock(FLock);
    return FFormatStrings.size();
}

std::size_t TGdResourceManager::RecordCount() const
{
    const std::lock_guard lock(FLock);
    return FNodes.size();
}

TGdResourceManager& ResourceManager()
{
    // Never destroyed: styles in static storage may be destroyed after any other object.
    static TGdResourceManager& manager = *new TGdResourceManager;
    return manager;
}
