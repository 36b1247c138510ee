#pragma once

#include "platform/WideString.h"

#include <functional>
#include <string>
#include <vector>

// Where a command shows: the main menu, a toolbar or the grid's context menu. Path holds the
// captions from the menu (or the toolbar's or context menu's name) down to the item itself,
// separated by '\'; a last part "-" is a separator.
struct TVelaActionPlace {
    enum TKind { pkMenu, pkToolbar, pkContextMenu };
    TKind Kind;
    WideString Path;
};

// One command of the main window as the view shows it and tests read it. Enabled, Checked and
// Visible are asked whenever the view refreshes; an empty rule means always enabled, never
// checked, always visible. An action without Execute is shown disabled.
struct TVelaAction {
    std::string Name;
    WideString Caption;
    WideString Hint;
    std::string Shortcut; // "Ctrl+S"; empty for none
    std::function<void()> Execute;
    std::function<bool()> Enabled;
    std::function<bool()> Checked;
    std::function<bool()> Visible;
    std::vector<TVelaActionPlace> Places;

    bool IsEnabled() const { return Execute && (!Enabled || Enabled()); }
    bool IsChecked() const { return Checked && Checked(); }
    bool IsVisible() const { return !Visible || Visible(); }
};
