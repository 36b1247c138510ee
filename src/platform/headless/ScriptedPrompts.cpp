/*
 * Each prompt is recorded before its answer is taken from the front of the script, so a prompt
 * that throws still appears in Records. Next checks the variant held at the front against the type
 * it needs; on an empty script or a mismatch it throws without consuming anything. Messages and
 * errors are only recorded and take no answer.
 */
#include "platform/headless/ScriptedPrompts.h"

#include "platform/TextCodec.h"

#include <stdexcept>

template <typename T>
T TScriptedPrompts::Next(TKind kind, const WideString& text)
{
    FRecords.push_back({kind, text});
    if (FScript.empty()) throw std::logic_error("unexpected prompt: " + WideToUtf8(text));
    const T* answer = std::get_if<T>(&FScript.front());
    if (answer == nullptr) throw std::logic_error("scripted answer of another kind for: " + WideToUtf8(text));
    T result = *answer;
    FScript.pop_front();
    return result;
}

void TScriptedPrompts::ShowMessage(const WideString& text) { FRecords.push_back({TKind::Message, text}); }

void TScriptedPrompts::ShowError(const WideString& text) { FRecords.push_back({TKind::Error, text}); }

TGdAnswer TScriptedPrompts::Ask(const WideString& text, bool allowCancel)
{
    const TGdAnswer answer = Next<TGdAnswer>(TKind::Question, text);
    // The Cancel answer has already been popped when this check throws.
    if (answer == TGdAnswer::Cancel && !allowCancel)
        throw std::logic_error("scripted Cancel for a question without Cancel: " + WideToUtf8(text));
    return answer;
}

std::optional<std::string> TScriptedPrompts::OpenFileName(const WideString& title, const TGdFileFilter&)
{
    return Next<TFileAnswer>(TKind::OpenFile, title);
}

std::optional<std::string> TScriptedPrompts::SaveFileName(const WideString& title, const TGdFileFilter&,
                                                          const std::string&)
{
    return Next<TFileAnswer>(TKind::SaveFile, title);
}

std::optional<TColor> TScriptedPrompts::ChooseColor(TColor)
{
    // Colour and font dialogs have no title, so they are recorded with an empty text.
    return Next<std::optional<TColor>>(TKind::Color, u"");
}

std::optional<TGdFont> TScriptedPrompts::ChooseFont(const TGdFont&)
{
    return Next<std::optional<TGdFont>>(TKind::Font, u"");
}
