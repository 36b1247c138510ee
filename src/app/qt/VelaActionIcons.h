#pragma once

#include <QIcon>

#include <string_view>

// The toolbar images of the commands, drawn here: files, printing, the clipboard, undo and redo,
// sorting, the font styles and colours, the six alignments and the number formats. A null icon for an action without an image (its toolbar
// button shows the caption).
QIcon ActionIcon(std::string_view Name);
