/*
 * Shares font properties between fonts. Each TGdFont points to an immutable record, and one
 * process-wide pool interns equal records, so fonts with the same properties share one. A change
 * copies the record, applies the change and interns the result, leaving fonts on the old record
 * untouched. A record's deleter removes its pool entry when its last font lets go.
 */
#include "platform/GdFont.h"

#include "platform/Geometry.h"

#include <functional>
#include <mutex>
#include <unordered_map>

namespace {

struct TFontDataHash {
    std::size_t operator()(const TGdFontData& d) const noexcept
    {
        std::size_t h = std::hash<std::string>{}(d.Name);
        // Folds each further field into the name's hash, so records differing in any field tend to
        // land in different buckets.
        const auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
        mix(static_cast<std::size_t>(d.Height));
        mix(d.Style.Bits());
        mix(d.Color);
        mix(d.Charset);
        mix(static_cast<std::size_t>(d.Pitch));
        mix(static_cast<std::size_t>(d.PixelsPerInch));
        return h;
    }
};

// The process-wide table of font records. A record removes its own entry when its last user lets
// go of it. The table is never destroyed, so fonts held by static objects stay valid to the end.
class TFontPool {
public:
    static TFontPool& Instance()
    {
        // Allocated and never freed, so the pool outlives static fonts destroyed at exit, whose
        // deleters still call Release.
        static TFontPool* const pool = new TFontPool;
        return *pool;
    }

    std::shared_ptr<const TGdFontData> Intern(const TGdFontData& data)
    {
        std::lock_guard lock(FMutex);
        // A new key gets an empty weak pointer, and an expired one is refilled. This way each set
        // of properties has at most one live record.
        auto& slot = FRecords[data];
        if (auto existing = slot.lock()) return existing;
        // The deleter calls Release rather than plain delete, so the pool forgets the entry.
        std::shared_ptr<const TGdFontData> record(new TGdFontData(data), [this](const TGdFontData* p) { Release(p); });
        slot = record;
        return record;
    }

private:
    void Release(const TGdFontData* record)
    {
        {
            std::lock_guard lock(FMutex);
            const auto it = FRecords.find(*record);
            // Another thread may have re-created the entry after the count reached zero.
            if (it != FRecords.end() && it->second.expired()) FRecords.erase(it);
        }
        delete record;
    }

    std::mutex FMutex;
    std::unordered_map<TGdFontData, std::weak_ptr<const TGdFontData>, TFontDataHash> FRecords;
};

const TGdFont& DefaultFont()
{
    // Built through the pool like any font, so every default-constructed font shares this record.
    static const TGdFont font{TGdFontData{}};
    return font;
}

} // namespace

TGdFont::TGdFont() : FData(DefaultFont().FData) {}

TGdFont::TGdFont(const TGdFontData& data) : FData(TFontPool::Instance().Intern(data)) {}

template <typename Change>
void TGdFont::Modify(Change change)
{
    TGdFontData data = *FData;
    change(data);
    // A change that leaves every property equal keeps the current record and skips the pool.
    if (data == *FData) return;
    FData = TFontPool::Instance().Intern(data);
}

// Scales the pixel height to 72 points per inch and negates it. Example: Height -16 at 96 pixels
// per inch gives 12 points.
int TGdFont::GetSize() const { return -MulDiv(FData->Height, 72, FData->PixelsPerInch); }

void TGdFont::SetName(const std::string& name) { Modify([&](TGdFontData& d) { d.Name = name; }); }
void TGdFont::SetHeight(int height) { Modify([&](TGdFontData& d) { d.Height = height; }); }
void TGdFont::SetSize(int points) { Modify([&](TGdFontData& d) { d.Height = -MulDiv(points, d.PixelsPerInch, 72); }); }
void TGdFont::SetStyle(TFontStyles style) { Modify([&](TGdFontData& d) { d.Style = style; }); }
void TGdFont::SetColor(TColor color) { Modify([&](TGdFontData& d) { d.Color = color; }); }
void TGdFont::SetCharset(TFontCharset charset) { Modify([&](TGdFontData& d) { d.Charset = charset; }); }
void TGdFont::SetPitch(TFontPitch pitch) { Modify([&](TGdFontData& d) { d.Pitch = pitch; }); }

void TGdFont::SetPixelsPerInch(int pixelsPerInch)
{
    // A zero density would later be the divisor in GetSize, so it is ignored, as are negative
    // ones.
    if (pixelsPerInch <= 0) return;
    Modify([&](TGdFontData& d) {
        // Keeps the point size at the new density. Example: -16 at 96 becomes -24 at 144.
        d.Height = MulDiv(d.Height, pixelsPerInch, d.PixelsPerInch);
        d.PixelsPerInch = pixelsPerInch;
    });
}
