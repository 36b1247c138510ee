#pragma once

#include "platform/GdTextMetrics.h"

#include <vector>

// Breaks text into the lines that a multi-line edit box of the given width would show. Painting,
// printing, row-height fitting and editor sizing all use this one routine, so a wrapped cell
// measures exactly as it is drawn.
//
// - CR LF, LF and a lone CR end a line; a text ending in a line break has an empty last line,
//   and an empty text is one empty line.
// - Within a line, breaks fall after a run of spaces or tabs (the spaces stay at the end of the
//   line they follow and are dropped from it), after a hyphen that follows a non-space character,
//   and before or after any wide (CJK) character.
// - A line takes as many pieces as fit the width, trailing spaces not counted; a word wider than
//   the width is broken by character, at least one character per line, never inside a
//   surrogate pair.
std::vector<WideString> BreakTextLines(const IGdTextMetrics& metrics, const TGdFont& font, WideStringView text,
                                       int width);
