#pragma once

#include <Qt>

class QDialog;
class QDialogButtonBox;

// The dialogs' 确定 (the default button, accepting) and 取消 (rejecting) in a button box of
// Dialog, laid out along Orientation; the caller places the box.
QDialogButtonBox* MakeOkCancelButtons(QDialog& Dialog, Qt::Orientation Orientation = Qt::Horizontal);
