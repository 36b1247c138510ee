/*
 * Key filter installed on count edits. It eats a key press whose printable text holds a character
 * the accept test rejects, and lets every other event through.
 */
#include "app/qt/CountEditFilter.h"

#include "app/DialogIntegerEdit.h"

#include <QKeyEvent>

#include <utility>

// An empty Accepts falls back to IsCountEditKey.
TCountEditFilter::TCountEditFilter(QObject* Parent, std::function<bool(char16_t)> Accepts)
    : QObject(Parent), FAccepts(Accepts ? std::move(Accepts) : IsCountEditKey)
{
}

bool TCountEditFilter::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() != QEvent::KeyPress) return QObject::eventFilter(Watched, Event);
    const auto* key = static_cast<QKeyEvent*>(Event);
    // Returning false lets Return, Enter and Backspace reach the edit and the dialog's default
    // button.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Backspace) return false;
    const QString text = key->text();
    // Non-printing text and Ctrl or Alt combinations pass, so shortcuts such as paste still work.
    if (text.isEmpty() || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    // One rejected character drops the whole key press; returning true stops the event.
    for (const QChar c : text)
        if (!FAccepts(c.unicode())) return true;
    return false;
}
