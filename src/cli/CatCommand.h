#pragma once

#include "cli/CliCommand.h"

// velacli cat FILE [--sheet N] [--raw] [--formulas]
int RunCat(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
