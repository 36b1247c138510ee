#pragma once

#include "platform/GdClipboard.h"
#include "platform/WideString.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QClipboard;
class QMimeData;

// The system clipboard through Qt. The own data goes out as a QMimeData that renders a form only
// when a reader asks for it: "BIFF8" under the MIME names other spreadsheets use, Unicode text as
// UTF-8 plain text (no terminating NUL). Read back, plain text without a charset is UTF-8 when it
// is valid UTF-8, else GBK. A form that fails to render gives the reader nothing; the error goes
// to OnRenderError once the reader has its answer.
class TQtClipboard final : public QObject, public IGdClipboard {
    Q_OBJECT

public:
    explicit TQtClipboard(QClipboard& Clipboard);
    ~TQtClipboard() override;

    void SetData(std::shared_ptr<IGdClipboardData> Data) override;
    std::shared_ptr<IGdClipboardData> OwnData() const override;
    void Clear() override;
    void Flush() override;
    std::vector<std::string> Formats() const override;
    std::optional<std::vector<std::uint8_t>> GetData(std::string_view Format) override;

    std::function<void(const WideString& Message)> OnRenderError;

    // The MIME names of a clipboard form.
    static QStringList MimeTypesOf(std::string_view Format);

private:
    void Changed();
    // Lets go of the own data and tells it so.
    void Release();

    QClipboard& FClipboard;
    std::shared_ptr<IGdClipboardData> FOwn;
    QPointer<QMimeData> FMime; // the clipboard's object showing FOwn
};
