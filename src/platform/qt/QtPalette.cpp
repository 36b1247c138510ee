/*
 * Answers system colour queries from the application's current Qt palette, read afresh on each
 * call. Indexes Qt has no role for fall back to the classic colours.
 */
#include "platform/qt/QtPalette.h"

#include <QApplication>
#include <QPalette>

TColor TQtPalette::SystemColor(int index) const
{
    const QPalette palette = QApplication::palette();
    const auto role = [&](QPalette::ColorRole r) { return ToTColor(palette.color(QPalette::Active, r)); };
    // The index is tagged with the system-colour flag so that it compares against the cl
    // constants. Roles are read from the active group.
    switch (clSystemColor | static_cast<TColor>(index)) {
    case clWindow: return role(QPalette::Base);
    case clWindowText: return role(QPalette::Text);
    case clBtnFace:
    case clMenu:
    case clMenuBar: return role(QPalette::Button);
    case clBtnText:
    case clMenuText: return role(QPalette::ButtonText);
    case clBtnShadow: return role(QPalette::Mid);
    case cl3DDkShadow: return role(QPalette::Shadow);
    case clBtnHighlight: return role(QPalette::Light);
    case clHighlight:
    case clMenuHighlight: return role(QPalette::Highlight);
    case clHighlightText: return role(QPalette::HighlightedText);
    case clInfoBk: return role(QPalette::ToolTipBase);
    case clInfoText: return role(QPalette::ToolTipText);
    // Grey text is the text role of the disabled group.
    case clGrayText: return ToTColor(palette.color(QPalette::Disabled, QPalette::Text));
    default: return ClassicPalette().SystemColor(index);
    }
}
