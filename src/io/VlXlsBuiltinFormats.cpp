// The number formats a BIFF8 file refers to by index without a FORMAT record, as a Chinese
// (simplified) system defines them: 27-36 and 50-58 are its date and time formats.
#include "io/VlXlsClasses.h"

#include <array>

WideString BuiltinFormatString(std::uint16_t index)
{
    static const std::array<const char16_t*, 59> formats = {
        u"General",                         // 0
        u"0",                               // 1
        u"0.00",                            // 2
        u"#,##0",                           // 3
        u"#,##0.00",                        // 4
        u"", u"", u"", u"",                 // 5-8: currency, always stored in FORMAT records
        u"0%",                              // 9
        u"0.00%",                           // 10
        u"0.00E+00",                        // 11
        u"# ?/?",                           // 12
        u"# ?\?/??",                       // 13 (escaped: "??/" would be a trigraph)
        u"yyyy-m-d",                        // 14
        u"d-mmm-yy",                        // 15
        u"d-mmm",                           // 16
        u"mmm-yy",                          // 17
        u"h:mm AM/PM",                      // 18
        u"h:mm:ss AM/PM",                   // 19
        u"h:mm",                            // 20
        u"h:mm:ss",                         // 21
        u"yyyy-m-d h:mm",                   // 22
        u"", u"", u"", u"",                 // 23-26: stored in FORMAT records
        u"yyyy\"年\"m\"月\"",               // 27
        u"m\"月\"d\"日\"",                  // 28
        u"m\"月\"d\"日\"",                  // 29
        u"m-d-yy",                          // 30
        u"yyyy\"年\"m\"月\"d\"日\"",        // 31
        u"h\"时\"mm\"分\"",                 // 32
        u"h\"时\"mm\"分\"ss\"秒\"",         // 33
        u"上午/下午h\"时\"mm\"分\"",        // 34
        u"上午/下午h\"时\"mm\"分\"ss\"秒\"", // 35
        u"yyyy\"年\"m\"月\"",               // 36
        u"#,##0 ;(#,##0)",                  // 37
        u"#,##0 ;[Red](#,##0)",             // 38
        u"#,##0.00;(#,##0.00)",             // 39
        u"#,##0.00;[Red](#,##0.00)",        // 40
        u"", u"", u"", u"",                 // 41-44: stored in FORMAT records
        u"mm:ss",                           // 45
        u"[h]:mm:ss",                       // 46
        u"mmss.0",                          // 47
        u"##0.0E+0",                        // 48
        u"@",                               // 49
        u"yyyy\"年\"m\"月\"",               // 50
        u"m\"月\"d\"日\"",                  // 51
        u"yyyy\"年\"m\"月\"",               // 52
        u"m\"月\"d\"日\"",                  // 53
        u"m\"月\"d\"日\"",                  // 54
        u"上午/下午h\"时\"mm\"分\"",        // 55
        u"上午/下午h\"时\"mm\"分\"ss\"秒\"", // 56
        u"yyyy\"年\"m\"月\"",               // 57
        u"m\"月\"d\"日\"",                  // 58
    };
    return index < formats.size() ? WideString(formats[index]) : WideString();
}
