#pragma once

#include "platform/GdPrompts.h"

#include <deque>
#include <variant>
#include <vector>

// Prompts answered from a script that a test sets beforehand. Every prompt is recorded in order.
// A prompt that needs an answer when the script holds none, or holds one of another kind,
// throws std::logic_error so the test fails at the unexpected question.
class TScriptedPrompts final : public IGdPrompts {
public:
    enum class TKind { Message, Error, Question, OpenFile, SaveFile, Color, Font };
    struct TRecord {
        TKind Kind;
        WideString Text; // the message, question or dialog title
    };
    // An open or save answer is a file name, or std::nullopt for a cancelled dialog.
    using TFileAnswer = std::optional<std::string>;
    using TAnswer = std::variant<TGdAnswer, TFileAnswer, std::optional<TColor>, std::optional<TGdFont>>;

    void Expect(TAnswer answer) { FScript.push_back(std::move(answer)); }
    const std::vector<TRecord>& Records() const { return FRecords; }
    bool ScriptEmpty() const { return FScript.empty(); }

    void ShowMessage(const WideString& text) override;
    void ShowError(const WideString& text) override;
    TGdAnswer Ask(const WideString& text, bool allowCancel) override;
    std::optional<std::string> OpenFileName(const WideString& title, const TGdFileFilter& filter) override;
    std::optional<std::string> SaveFileName(const WideString& title, const TGdFileFilter& filter,
                                            const std::string& suggestedName) override;
    std::optional<TColor> ChooseColor(TColor initial) override;
    std::optional<TGdFont> ChooseFont(const TGdFont& initial) override;

private:
    template <typename T>
    T Next(TKind kind, const WideString& text);

    std::deque<TAnswer> FScript;
    std::vector<TRecord> FRecords;
};
