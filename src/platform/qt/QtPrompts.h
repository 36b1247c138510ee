/*
 * Declares the Qt prompts: each prompt is a modal standard dialog shown over the window given at
 * construction.
 */
#pragma once

#include "platform/GdPrompts.h"

class QWidget;

// Prompts as Qt's standard dialogs, parented to a window of the application.
class TQtPrompts final : public IGdPrompts {
public:
    explicit TQtPrompts(QWidget* parent) : FParent(parent) {}

    void ShowMessage(const WideString& text) override;
    void ShowError(const WideString& text) override;
    TGdAnswer Ask(const WideString& text, bool allowCancel) override;
    std::optional<std::string> OpenFileName(const WideString& title, const TGdFileFilter& filter) override;
    std::optional<std::string> SaveFileName(const WideString& title, const TGdFileFilter& filter,
                                            const std::string& suggestedName) override;
    std::optional<TColor> ChooseColor(TColor initial) override;
    std::optional<TGdFont> ChooseFont(const TGdFont& initial) override;

private:
    // Not owned or deleted here; the window must stay alive while a dialog is open.
    QWidget* FParent;
};
