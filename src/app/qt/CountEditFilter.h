#pragma once

#include <QObject>

// The key filter of the dialogs' count edits: typed characters other than digits, backspace and
// the minus key are dropped; Return and Enter press the dialog's default button. Other keys
// (arrows, Delete, shortcuts such as paste) pass.
class TCountEditFilter final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
