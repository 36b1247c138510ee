#pragma once

#include "platform/GdClipboard.h"
#include "platform/WideString.h"

#include <utility>

// A clipboard in memory for tests and tools. It can play another program: SetForeignData puts
// forms there as another owner would, releasing this process's data. Render failures of the own
// data are kept in RenderErrors (the reader gets nothing).
class TGdMemoryClipboard final : public IGdClipboard {
public:
    using TForms = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

    void SetData(std::shared_ptr<IGdClipboardData> Data) override;
    std::shared_ptr<IGdClipboardData> OwnData() const override { return FOwn; }
    void Clear() override;
    void Flush() override;
    std::vector<std::string> Formats() const override;
    std::optional<std::vector<std::uint8_t>> GetData(std::string_view Format) override;

    // Another program takes the clipboard with these forms.
    void SetForeignData(TForms Forms);
    // Unicode text of another program, as UTF-16.
    void SetForeignText(WideStringView Text);
    const std::vector<WideString>& RenderErrors() const { return FRenderErrors; }

private:
    // Replaces the own data and the foreign forms, then tells the data that was there.
    void Replace(std::shared_ptr<IGdClipboardData> Own, TForms Foreign);

    std::shared_ptr<IGdClipboardData> FOwn;
    TForms FForeign;
    std::vector<WideString> FRenderErrors;
};
