/*
 * Tests TQtClipboard against the application's Qt clipboard. Offered data is published under MIME
 * names and rendered only when a reader asks for a form. A failing render is reported through
 * OnRenderError after events are processed. The data is released when another owner takes the
 * clipboard, and Flush keeps the rendered forms after releasing it.
 */
#include "platform/qt/QtClipboard.h"

#include "platform/GdError.h"
#include "platform/GdTextEncoding.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QMimeData>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Offers a workbook and text, counting renders; a workbook that fails when Broken.
class TOfferedData final : public IGdClipboardData {
public:
    // Each name here shows up under its MIME names, in this order.
    std::vector<std::string> Formats() const override { return {"BIFF8", "UnicodeText"}; }
    // Counts every render. BIFF8 throws EGdError when Broken, and any other format gets the UTF-16
    // text.
    std::vector<std::uint8_t> Render(std::string_view Format) override
    {
        ++Renders;
        if (Format == "BIFF8") {
            if (Broken) throw EGdError(u"无法生成");
            return {0xD0, 0xCF};
        }
        const std::string bytes = EncodeUtf16(u"a\t中\r\nb", false);
        return {bytes.begin(), bytes.end()};
    }
    void Released() override { ++Releases; }

    int Renders = 0;
    int Releases = 0;
    bool Broken = false;
};

// Copies with an explicit size, so bytes after a zero byte are kept.
std::string Utf8Of(const QByteArray& data) { return {data.constData(), static_cast<std::size_t>(data.size())}; }

TEST(QtClipboard, OffersItsFormsUnderTheirMimeNamesAndRendersWhenAsked)
{
    QClipboard& system = *QApplication::clipboard();
    TQtClipboard clipboard(system);
    auto data = std::make_shared<TOfferedData>();
    clipboard.SetData(data);
    const QMimeData* mime = system.mimeData();
    ASSERT_NE(mime, nullptr);
    // Each offered format is published under two MIME names.
    EXPECT_EQ(mime->formats(), (QStringList{"application/x-openoffice-biff-8;windows_formatname=\"Biff8\"", "Biff8",
                                            "text/plain;charset=utf-8", "text/plain"}));
    // Nothing is rendered until a reader asks.
    EXPECT_EQ(data->Renders, 0);
    // The UnicodeText form, rendered as UTF-16, is served as UTF-8 text.
    EXPECT_EQ(Utf8Of(mime->data("text/plain;charset=utf-8")), "a\t中\r\nb");
    EXPECT_EQ(Utf8Of(mime->data("Biff8")), "\xD0\xCF");
    // Two reads gave two renders.
    EXPECT_EQ(data->Renders, 2);
    EXPECT_EQ(clipboard.OwnData(), data);

    // A form that fails gives the reader nothing and reports afterwards.
    std::vector<WideString> errors;
    clipboard.OnRenderError = [&](const WideString& message) { errors.push_back(message); };
    data->Broken = true;
    EXPECT_TRUE(mime->data("Biff8").isEmpty());
    // The error is reported later, so pending events are processed before checking.
    QCoreApplication::processEvents();
    EXPECT_EQ(errors, std::vector<WideString>{u"无法生成"});

    // Another owner releases the data.
    auto* other = new QMimeData;
    other->setData("text/plain", "\xD6\xD0\xCE\xC4");
    system.setMimeData(other);
    EXPECT_EQ(data->Releases, 1);
    EXPECT_EQ(clipboard.OwnData(), nullptr);
    // Plain text from the other owner is offered as UnicodeText only.
    EXPECT_EQ(clipboard.Formats(), std::vector<std::string>{"UnicodeText"});
    const std::optional<std::vector<std::uint8_t>> gbk = clipboard.GetData("UnicodeText");
    ASSERT_TRUE(gbk);
    EXPECT_EQ(DecodeUtf16({reinterpret_cast<const char*>(gbk->data()), gbk->size()}, false), u"中文") << "not UTF-8: GBK";
}

TEST(QtClipboard, FlushKeepsTheRenderedForms)
{
    QClipboard& system = *QApplication::clipboard();
    TQtClipboard clipboard(system);
    auto data = std::make_shared<TOfferedData>();
    clipboard.SetData(data);
    // Flush renders the forms into the system clipboard and releases the data, so the text stays
    // readable and both formats remain listed.
    clipboard.Flush();
    EXPECT_EQ(data->Releases, 1);
    EXPECT_EQ(clipboard.OwnData(), nullptr);
    EXPECT_EQ(Utf8Of(system.mimeData()->data("text/plain;charset=utf-8")), "a\t中\r\nb");
    EXPECT_EQ(clipboard.Formats(), (std::vector<std::string>{"BIFF8", "UnicodeText"}));
    // Clear leaves no formats on the clipboard.
    clipboard.Clear();
    EXPECT_TRUE(clipboard.Formats().empty());
}

} // namespace
