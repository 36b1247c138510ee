/*
 * Connects the program's own clipboard data and Qt's clipboard in both directions. SetData wraps
 * the data in a TQtClipboardMime that renders a form only inside retrieveData, when a reader asks
 * for it. FOwn and FMime remember that data, and OwnData counts it as current only while Qt's
 * clipboard still holds that same object, so Changed releases the data once another writer
 * replaces it. Flush copies every form into a plain QMimeData, so the content stays after the own
 * data is let go. Reads go straight to the own data while it is current, and otherwise to the
 * foreign QMimeData, with text turned into UTF-16 bytes.
 */
#include "platform/qt/QtClipboard.h"

#include "platform/GdError.h"
#include "platform/GdTextEncoding.h"
#include "platform/TextCodec.h"
#include "platform/qt/QtText.h"

#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTimer>

#include <algorithm>

namespace {

const QString Biff8Mime = QStringLiteral("application/x-openoffice-biff-8;windows_formatname=\"Biff8\"");
const QString Biff8PlainMime = QStringLiteral("Biff8");
const QString Utf8TextMime = QStringLiteral("text/plain;charset=utf-8");
const QString PlainTextMime = QStringLiteral("text/plain");

// Maps either MIME name of a form back to that form; an unknown name gives an empty view, which
// retrieveData treats as a form it does not serve.
std::string_view FormatOfMime(const QString& Mime)
{
    if (Mime == Biff8Mime || Mime == Biff8PlainMime) return GdClipboardBiff8;
    if (Mime == Utf8TextMime || Mime == PlainTextMime) return GdClipboardUnicodeText;
    return {};
}

QByteArray AsByteArray(const std::vector<std::uint8_t>& Bytes)
{
    return QByteArray(reinterpret_cast<const char*>(Bytes.data()), static_cast<qsizetype>(Bytes.size()));
}

std::vector<std::uint8_t> AsBytes(std::string_view Bytes) { return {Bytes.begin(), Bytes.end()}; }

// Unicode text as other programs take it: UTF-8 without the NUL that ends it.
QByteArray Utf8OfUtf16(const std::vector<std::uint8_t>& Bytes)
{
    WideString text = DecodeUtf16({reinterpret_cast<const char*>(Bytes.data()), Bytes.size()}, false);
    // find gives npos when there is no NUL, and min then keeps the whole text; for "ab\0" the size
    // 3 becomes 2.
    text.resize(std::min(text.size(), text.find(u'\0')));
    const std::string utf8 = WideToUtf8(text);
    return QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Another program's image as the bytes of a PNG file; nullopt without one.
std::optional<std::vector<std::uint8_t>> PictureOf(const QMimeData& Mime)
{
    const QImage image = qvariant_cast<QImage>(Mime.imageData());
    // A null image means the foreign data holds no picture.
    if (image.isNull()) return std::nullopt;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A failed PNG encoding also ends in nullopt rather than in empty bytes.
    if (!image.save(&buffer, "PNG")) return std::nullopt;
    return AsBytes({png.constData(), static_cast<std::size_t>(png.size())});
}

// The own data on the clipboard: each form rendered when a reader asks.
class TQtClipboardMime final : public QMimeData {
public:
    TQtClipboardMime(std::shared_ptr<IGdClipboardData> Data, std::function<void(const WideString&)> OnError)
        : FData(std::move(Data)), FOnError(std::move(OnError))
    {
    }

    QStringList formats() const override
    {
        QStringList mimes;
        // Each form adds all of its MIME names, so Biff8 alone gives two entries.
        for (const std::string& format : FData->Formats()) mimes << TQtClipboard::MimeTypesOf(format);
        return mimes;
    }
    bool hasFormat(const QString& Mime) const override { return formats().contains(Mime); }

protected:
    QVariant retrieveData(const QString& Mime, QMetaType) const override
    {
        const std::string_view format = FormatOfMime(Mime);
        // Both checks are needed: a known MIME name can still name a form that this data does not
        // offer.
        if (format.empty() || !hasFormat(Mime)) return {};
        try {
            const std::vector<std::uint8_t> bytes = FData->Render(format);
            // Text is held as UTF-16 bytes inside the program but handed out as UTF-8; every other
            // form passes through unchanged.
            return format == GdClipboardUnicodeText ? Utf8OfUtf16(bytes) : AsByteArray(bytes);
        } catch (const EGdError& error) {
            // The reader gets nothing; the user learns why once the request is answered.
            if (FOnError) QTimer::singleShot(0, [onError = FOnError, message = error.Message()] { onError(message); });
            return {};
        }
    }

private:
    std::shared_ptr<IGdClipboardData> FData;
    std::function<void(const WideString&)> FOnError;
};

} // namespace

TQtClipboard::TQtClipboard(QClipboard& Clipboard) : FClipboard(Clipboard)
{
    // dataChanged fires for any writer, this object included; Changed tells the cases apart
    // through OwnData.
    connect(&FClipboard, &QClipboard::dataChanged, this, &TQtClipboard::Changed);
}

TQtClipboard::~TQtClipboard()
{
    // The clipboard is cleared only while it still shows the own object, so content from another
    // program survives.
    if (OwnData()) FClipboard.clear();
}

QStringList TQtClipboard::MimeTypesOf(std::string_view Format)
{
    if (Format == GdClipboardBiff8) return {Biff8Mime, Biff8PlainMime};
    if (Format == GdClipboardUnicodeText) return {Utf8TextMime, PlainTextMime};
    return {};
}

void TQtClipboard::SetData(std::shared_ptr<IGdClipboardData> Data)
{
    // The old data is taken out first, so a dataChanged raised during setMimeData finds FOwn empty
    // and Changed does nothing. It is released only after the new content is in place, and not at
    // all when the same data is set again.
    const std::shared_ptr<IGdClipboardData> old = std::exchange(FOwn, nullptr);
    auto* mime = new TQtClipboardMime(Data, [this](const WideString& message) {
        if (OnRenderError) OnRenderError(message);
    });
    // Qt's clipboard takes ownership of the object; FMime, a QPointer, turns null once Qt deletes
    // it.
    FClipboard.setMimeData(mime);
    FOwn = std::move(Data);
    FMime = mime;
    if (old && old != FOwn) old->Released();
}

std::shared_ptr<IGdClipboardData> TQtClipboard::OwnData() const
{
    // Three conditions: data was set, its object is still alive, and it is still the clipboard's
    // current object.
    return FOwn && FMime && FClipboard.mimeData() == FMime.data() ? FOwn : nullptr;
}

void TQtClipboard::Release()
{
    FMime = nullptr;
    if (const std::shared_ptr<IGdClipboardData> old = std::exchange(FOwn, nullptr)) old->Released();
}

void TQtClipboard::Changed()
{
    // Releases only when own data was set and the clipboard no longer shows it, which means
    // another writer took over.
    if (FOwn && !OwnData()) Release();
}

void TQtClipboard::Clear()
{
    FClipboard.clear();
    Release();
}

void TQtClipboard::Flush()
{
    if (!OwnData()) return;
    auto* kept = new QMimeData;
    for (const std::string& format : FOwn->Formats())
        for (const QString& mime : MimeTypesOf(format)) kept->setData(mime, FMime->data(mime));
    FClipboard.setMimeData(kept);
    Release();
}

std::vector<std::string> TQtClipboard::Formats() const
{
    // While the own data is current, its form list is the answer and no MIME names are probed.
    if (const std::shared_ptr<IGdClipboardData> own = OwnData()) return own->Formats();
    std::vector<std::string> formats;
    const QMimeData* mime = FClipboard.mimeData();
    if (mime == nullptr) return formats;
    if (mime->hasFormat(Biff8Mime) || mime->hasFormat(Biff8PlainMime)) formats.emplace_back(GdClipboardBiff8);
    // Any text the foreign data carries counts as Unicode text, even under neither of the two MIME
    // names.
    if (mime->hasFormat(Utf8TextMime) || mime->hasFormat(PlainTextMime) || mime->hasText()) formats.emplace_back(GdClipboardUnicodeText);
    if (mime->hasImage()) formats.emplace_back(GdClipboardBitmap);
    return formats;
}

std::optional<std::vector<std::uint8_t>> TQtClipboard::GetData(std::string_view Format)
{
    if (const std::shared_ptr<IGdClipboardData> own = OwnData()) {
        const std::vector<std::string> formats = own->Formats();
        // A form the own data does not offer is never rendered.
        if (std::find(formats.begin(), formats.end(), Format) == formats.end()) return std::nullopt;
        try {
            return own->Render(Format);
        } catch (const EGdError& error) {
            if (OnRenderError) OnRenderError(error.Message());
            return std::nullopt;
        }
    }
    const QMimeData* mime = FClipboard.mimeData();
    if (mime == nullptr) return std::nullopt;
    if (Format == GdClipboardBiff8) {
        // The full Biff8 MIME name wins over the short one when both are present.
        for (const QString& name : {Biff8Mime, Biff8PlainMime})
            if (mime->hasFormat(name)) {
                const QByteArray data = mime->data(name);
                return AsBytes({data.constData(), static_cast<std::size_t>(data.size())});
            }
        return std::nullopt;
    }
    if (Format == GdClipboardBitmap) return PictureOf(*mime);
    if (Format != GdClipboardUnicodeText) return std::nullopt;
    WideString text;
    // Order of preference: explicit UTF-8, then plain text (read as UTF-8 only when valid, else
    // through the ANSI decoder), then whatever text Qt itself provides.
    if (mime->hasFormat(Utf8TextMime)) {
        const QByteArray data = mime->data(Utf8TextMime);
        text = Utf8ToWide({data.constData(), static_cast<std::size_t>(data.size())});
    } else if (mime->hasFormat(PlainTextMime)) {
        const QByteArray data = mime->data(PlainTextMime);
        const std::string_view bytes(data.constData(), static_cast<std::size_t>(data.size()));
        text = IsValidUtf8(bytes) ? Utf8ToWide(bytes) : AnsiToWide(bytes);
    } else if (mime->hasText()) {
        text = ToWideString(mime->text());
    } else {
        return std::nullopt;
    }
    // Given back in the same UTF-16 form that Utf8OfUtf16 expects on the way out.
    return AsBytes(EncodeUtf16(text, false));
}
