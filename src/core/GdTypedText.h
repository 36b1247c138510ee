#pragma once

#include "core/GdCellValueType.h"
#include "core/GdFormatTraits.h"
#include "platform/GdClock.h"
#include "platform/GdLocale.h"
#include "platform/WideString.h"

struct TGdTypedTextContext {
    const TGdLocale& Locale;     // decimal and thousands separators
    TDateTime Today = 0;         // gives "this year" to dates typed without one
    // What the cell's style already formats: typed input only sets a number format of a kind the
    // style does not have.
    TGdFormatTraits CurrentFormat;
};

// What a typed text becomes: a value and, when the text's form asks for one, the number format
// to set on the cell's own style.
struct TGdTypedValue {
    TGdCellValueType ValueType = zvtNull; // zvtNull, zvtString, zvtInteger or zvtNumber
    WideString Text;                      // zvtString: the text as typed
    int Integer = 0;                      // zvtInteger
    double Number = 0;                    // zvtNumber
    bool DateTime = false;                // the number is a date or a time of day
    WideString NumberFormat;              // empty: the style keeps its format
};

// Reads a committed text as a user means it: integers, decimals, percentages, one thousands
// group, exponents, dates and times in the Western and Chinese forms, TRUE and FALSE. Anything
// it cannot read is kept as the text as typed; it never fails. Numbers are exact to the nearest
// double; a number needs a digit; a number too large for 32 bits is a float; a number beyond the
// range of a double stays text.
TGdTypedValue RecogniseTypedText(WideStringView Text, const TGdTypedTextContext& Context);
