#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The names of the clipboard forms the system reads and writes. Unicode text travels as UTF-16
// (little-endian bytes), ANSI text in the ANSI code page, a workbook as the bytes of an XLS file.
inline constexpr std::string_view GdClipboardBiff8 = "BIFF8";
inline constexpr std::string_view GdClipboardUnicodeText = "UnicodeText";
inline constexpr std::string_view GdClipboardAnsiText = "Text";
inline constexpr std::string_view GdClipboardBitmap = "Bitmap";

// What the owner of the clipboard offers: the names of its forms, each rendered only when a
// reader asks for it.
class IGdClipboardData {
public:
    virtual ~IGdClipboardData() = default;
    virtual std::vector<std::string> Formats() const = 0;
    // The bytes of one of the forms; raises EGdError when it cannot be rendered.
    virtual std::vector<std::uint8_t> Render(std::string_view Format) = 0;
    // The clipboard let go of the data: another owner took it, or it was emptied.
    virtual void Released() {}
};

// The system clipboard.
class IGdClipboard {
public:
    virtual ~IGdClipboard() = default;
    // Puts Data on the clipboard, which releases what it held before.
    virtual void SetData(std::shared_ptr<IGdClipboardData> Data) = 0;
    // The data this process put on the clipboard while it is still there, else nil.
    virtual std::shared_ptr<IGdClipboardData> OwnData() const = 0;
    // Empties the clipboard.
    virtual void Clear() = 0;
    // Renders every form of the own data and keeps the bytes on the clipboard, so that other
    // programs still find them once the data's source is gone; the data is released.
    virtual void Flush() = 0;
    // The names of the forms the clipboard offers now, in the owner's order.
    virtual std::vector<std::string> Formats() const = 0;
    // The bytes of a form, nullopt when the clipboard does not offer it or its owner could not
    // render it.
    virtual std::optional<std::vector<std::uint8_t>> GetData(std::string_view Format) = 0;
};
