#pragma once

#include "platform/Color.h"
#include "platform/GdFont.h"
#include "platform/WideString.h"

#include <optional>
#include <string>

enum class TGdAnswer { Yes, No, Cancel };

// A file-dialog filter in the "description|pattern|description|pattern" form, for example
// u"维图文件(*.vela)|*.vela|所有文件(*.*)|*.*".
using TGdFileFilter = WideString;

// What the engine and the application ask of the user. The engine never opens a dialog itself.
// File names are UTF-8 paths; an empty optional means the user cancelled.
class IGdPrompts {
public:
    virtual ~IGdPrompts() = default;
    virtual void ShowMessage(const WideString& text) = 0;
    virtual void ShowError(const WideString& text) = 0;
    // A question with Yes and No, and Cancel when allowCancel.
    virtual TGdAnswer Ask(const WideString& text, bool allowCancel) = 0;
    virtual std::optional<std::string> OpenFileName(const WideString& title, const TGdFileFilter& filter) = 0;
    virtual std::optional<std::string> SaveFileName(const WideString& title, const TGdFileFilter& filter,
                                                    const std::string& suggestedName) = 0;
    virtual std::optional<TColor> ChooseColor(TColor initial) = 0;
    virtual std::optional<TGdFont> ChooseFont(const TGdFont& initial) = 0;
};
