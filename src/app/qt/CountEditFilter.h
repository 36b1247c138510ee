#pragma once

#include <QObject>

#include <functional>

// The key filter of the dialogs' count edits: typed characters other than digits, backspace and
// the minus key (or those Accepts takes) are dropped; Return and Enter press the dialog's default button. Other keys
// (arrows, Delete, shortcuts such as paste) pass.
class TCountEditFilter final : public QObject {
    Q_OBJECT

public:
    explicit TCountEditFilter(QObject* Parent, std::function<bool(char16_t)> Accepts = {});

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::function<bool(char16_t)> FAccepts;
};
