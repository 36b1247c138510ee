/*
 * Holds either this process's data object, rendered anew on each read, or a list of foreign byte
 * forms. Each replacement tells the displaced own data through Released.
 */
#include "platform/headless/MemoryClipboard.h"

#include "platform/GdError.h"
#include "platform/GdTextEncoding.h"

#include <algorithm>

void TGdMemoryClipboard::Replace(std::shared_ptr<IGdClipboardData> Own, TForms Foreign)
{
    const std::shared_ptr<IGdClipboardData> old = std::exchange(FOwn, std::move(Own));
    FForeign = std::move(Foreign);
    // The old object hears only after the new state is in place, and not when the same object is
    // set again.
    if (old && old != FOwn) old->Released();
}

void TGdMemoryClipboard::SetData(std::shared_ptr<IGdClipboardData> Data) { Replace(std::move(Data), {}); }

void TGdMemoryClipboard::Clear() { Replace(nullptr, {}); }

void TGdMemoryClipboard::SetForeignData(TForms Forms) { Replace(nullptr, std::move(Forms)); }

void TGdMemoryClipboard::SetForeignText(WideStringView Text)
{
    const std::string bytes = EncodeUtf16(Text, false);
    SetForeignData({{std::string(GdClipboardUnicodeText), std::vector<std::uint8_t>(bytes.begin(), bytes.end())}});
}

void TGdMemoryClipboard::Flush()
{
    if (!FOwn) return;
    TForms rendered;
    // Renders every listed format into foreign forms, then drops the own data, so later reads need
    // no renderer. Formats that fail are left out, and their errors are kept.
    for (const std::string& format : FOwn->Formats())
        if (std::optional<std::vector<std::uint8_t>> bytes = GetData(format)) rendered.emplace_back(format, std::move(*bytes));
    Replace(nullptr, std::move(rendered));
}

std::vector<std::string> TGdMemoryClipboard::Formats() const
{
    if (FOwn) return FOwn->Formats();
    std::vector<std::string> names;
    for (const auto& form : FForeign) names.push_back(form.first);
    return names;
}

std::optional<std::vector<std::uint8_t>> TGdMemoryClipboard::GetData(std::string_view Format)
{
    if (FOwn) {
        const std::vector<std::string> formats = FOwn->Formats();
        // A format the data does not list never reaches Render.
        if (std::find(formats.begin(), formats.end(), Format) == formats.end()) return std::nullopt;
        try {
            return FOwn->Render(Format);
        } catch (const EGdError& error) {
            // The reader gets nothing, and the message stays for the test to check.
            FRenderErrors.push_back(error.Message());
            return std::nullopt;
        }
    }
    // If a format name repeats, the first form wins.
    for (const auto& form : FForeign)
        if (form.first == Format) return form.second;
    return std::nullopt;
}
