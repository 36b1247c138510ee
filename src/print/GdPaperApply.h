#pragma once

class IGdPrinter;
class TGdCustomPageSetup;

// The largest paper side accepted, in millimetres (200 inches, the most a PDF page holds).
constexpr double MaxPaperMM = 5080;

// A paper's portrait width and height in millimetres.
struct TGdPaperSizeMM {
    double Width = 0;
    double Height = 0;
};

// The setup's paper: the published size of a standard code, else its own millimetres. Sizes
// that are not finite or not within (0, MaxPaperMM] raise EGdError.
TGdPaperSizeMM SetupPaperSize(const TGdCustomPageSetup& Setup);
// A margin in millimetres as printing uses it: within [0, MaxPaperMM], 0 when not finite.
double SaneMarginMM(double MM);

// Selects the setup's paper, orientation and colour mode on the printer: a standard code by its
// number, any other as a custom size of its millimetres.
void ApplyPaperToPrinter(const TGdCustomPageSetup& Setup, IGdPrinter& Printer);
