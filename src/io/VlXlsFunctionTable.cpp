// The built-in functions of BIFF8 formulas by function number (0-367): English name and, for
// functions stored with a fixed argument count, that count (-1: variable or stored with a count).
#include "io/VlXlsFormulaEncode.h"
#include "io/VlXlsFormulas.h"

#include <array>
#include <string>
#include <unordered_map>

namespace {

// Marks the entries for which XlsFunction reports ArgCount -1; the short name keeps each table row
// readable as a run of pairs.
constexpr int V = -1;

// Indexed by function number: the entry at position i is function i, so rows must stay in order,
// since inserting or dropping one shifts every later number and both lookups below would return
// wrong functions. A {nullptr, V} row fills a number that has no built-in function. With the size
// fixed at 368, a shorter list still compiles and leaves the trailing entries value-initialized
// (Name null, ArgCount 0), which XlsFunction treats as absent; a longer list does not compile.
constexpr std::array<TXlsFunction, 368> Functions = {{
    {"COUNT", V}, {"IF", V}, {"ISNA", 1}, {"ISERROR", 1}, {"SUM", V}, {"AVERAGE", V}, {"MIN", V}, {"MAX", V},
    {"ROW", V}, {"COLUMN", V}, {"NA", 0}, {"NPV", V}, {"STDEV", V}, {"DOLLAR", V}, {"FIXED", V}, {"SIN", 1},
    {"COS", 1}, {"TAN", 1}, {"ATAN", 1}, {"PI", 0}, {"SQRT", 1}, {"EXP", 1}, {"LN", 1}, {"LOG10", 1},
    {"ABS", 1}, {"INT", 1}, {"SIGN", 1}, {"ROUND", 2}, {"LOOKUP", V}, {"INDEX", V}, {"REPT", 2}, {"MID", 3},
    {"LEN", 1}, {"VALUE", 1}, {"TRUE", 0}, {"FALSE", 0}, {"AND", V}, {"OR", V}, {"NOT", 1}, {"MOD", 2},
    {"DCOUNT", 3}, {"DSUM", 3}, {"DAVERAGE", 3}, {"DMIN", 3}, {"DMAX", 3}, {"DSTDEV", 3}, {"VAR", V}, {"DVAR", 3},
    {"TEXT", 2}, {"LINEST", V}, {"TREND", V}, {"LOGEST", V}, {"GROWTH", V}, {"GOTO", V}, {"HALT", V}, {"RETURN", V},
    {"PV", V}, {"FV", V}, {"NPER", V}, {"PMT", V}, {"RATE", V}, {"MIRR", 3}, {"IRR", V}, {"RAND", 0},
    {"MATCH", V}, {"DATE", 3}, {"TIME", 3}, {"DAY", 1}, {"MONTH", 1}, {"YEAR", 1}, {"WEEKDAY", V}, {"HOUR", 1},
    {"MINUTE", 1}, {"SECOND", 1}, {"NOW", 0}, {"AREAS", 1}, {"ROWS", 1}, {"COLUMNS", 1}, {"OFFSET", V}, {"ABSREF", V},
    {"RELREF", V}, {"ARGUMENT", V}, {"SEARCH", V}, {"TRANSPOSE", 1}, {"ERROR", V}, {"STEP", V}, {"TYPE", 1}, {"ECHO", V},
    {"SET.NAME", V}, {"CALLER", V}, {"DEREF", V}, {"WINDOWS", V}, {"SERIES", V}, {"DOCUMENTS", V}, {"ACTIVE.CELL", V},
    {"SELECTION", V}, {"RESULT", V}, {"ATAN2", 2}, {"ASIN", 1}, {"ACOS", 1}, {"CHOOSE", V}, {"HLOOKUP", V},
    {"VLOOKUP", V}, {"LINKS", V}, {"INPUT", V}, {"ISREF", 1}, {"GET.FORMULA", V}, {"GET.NAME", V}, {"SET.VALUE", V},
    {"LOG", V}, {"EXEC", V}, {"CHAR", 1}, {"LOWER", 1}, {"UPPER", 1}, {"PROPER", 1}, {"LEFT", V}, {"RIGHT", V},
    {"EXACT", 2}, {"TRIM", 1}, {"REPLACE", 4}, {"SUBSTITUTE", V}, {"CODE", 1}, {"NAMES", V}, {"DIRECTORY", V},
    {"FIND", V}, {"CELL", V}, {"ISERR", 1}, {"ISTEXT", 1}, {"ISNUMBER", 1}, {"ISBLANK", 1}, {"T", 1}, {"N", 1},
    {"FOPEN", V}, {"FCLOSE", V}, {"FSIZE", V}, {"FREADLN", V}, {"FREAD", V}, {"FWRITELN", V}, {"FWRITE", V},
    {"FPOS", V}, {"DATEVALUE", 1}, {"TIMEVALUE", 1}, {"SLN", 3}, {"SYD", 4}, {"DDB", V}, {"GET.DEF", V},
    {"REFTEXT", V}, {"TEXTREF", V}, {"INDIRECT", V}, {"REGISTER", V}, {"CALL", V}, {"ADD.BAR", V}, {"ADD.MENU", V},
    {"ADD.COMMAND", V}, {"ENABLE.COMMAND", V}, {"CHECK.COMMAND", V}, {"RENAME.COMMAND", V}, {"SHOW.BAR", V},
    {"DELETE.MENU", V}, {"DELETE.COMMAND", V}, {"GET.CHART.ITEM", V}, {"DIALOG.BOX", V}, {"CLEAN", 1},
    {"MDETERM", 1}, {"MINVERSE", 1}, {"MMULT", 2}, {"FILES", V}, {"IPMT", V}, {"PPMT", V}, {"COUNTA", V},
    {"CANCEL.KEY", V}, {"FOR", V}, {"WHILE", V}, {"BREAK", V}, {"NEXT", V}, {"INITIATE", V}, {"REQUEST", V},
    {"POKE", V}, {"EXECUTE", V}, {"TERMINATE", V}, {"RESTART", V}, {"HELP", V}, {"GET.BAR", V}, {"PRODUCT", V},
    {"FACT", 1}, {"GET.CELL", V}, {"GET.WORKSPACE", V}, {"GET.WINDOW", V}, {"GET.DOCUMENT", V}, {"DPRODUCT", 3},
    {"ISNONTEXT", 1}, {"GET.NOTE", V}, {"NOTE", V}, {"STDEVP", V}, {"VARP", V}, {"DSTDEVP", 3}, {"DVARP", 3},
    {"TRUNC", V}, {"ISLOGICAL", 1}, {"DCOUNTA", 3}, {"DELETE.BAR", V}, {"UNREGISTER", V}, {nullptr, V}, {nullptr, V},
    {"USDOLLAR", V}, {"FINDB", V}, {"SEARCHB", V}, {"REPLACEB", 4}, {"LEFTB", V}, {"RIGHTB", V}, {"MIDB", 3},
    {"LENB", 1}, {"ROUNDUP", 2}, {"ROUNDDOWN", 2}, {"ASC", 1}, {"DBCS", 1}, {"RANK", V}, {nullptr, V}, {nullptr, V},
    {"ADDRESS", V}, {"DAYS360", V}, {"TODAY", 0}, {"VDB", V}, {"ELSE", V}, {"ELSE.IF", V}, {"END.IF", V},
    {"FOR.CELL", V}, {"MEDIAN", V}, {"SUMPRODUCT", V}, {"SINH", 1}, {"COSH", 1}, {"TANH", 1}, {"ASINH", 1},
    {"ACOSH", 1}, {"ATANH", 1}, {"DGET", 3}, {"CREATE.OBJECT", V}, {"VOLATILE", V}, {"LAST.ERROR", V},
    {"CUSTOM.UNDO", V}, {"CUSTOM.REPEAT", V}, {"FORMULA.CONVERT", V}, {"GET.LINK.INFO", V}, {"TEXT.BOX", V},
    {"INFO", 1}, {"GROUP", V}, {"GET.OBJECT", V}, {"DB", V}, {"PAUSE", V}, {nullptr, V}, {nullptr, V},
    {"RESUME", V}, {"FREQUENCY", 2}, {"ADD.TOOLBAR", V}, {"DELETE.TOOLBAR", V}, {nullptr, V} /* 255: by name */,
    {"RESET.TOOLBAR", V}, {"EVALUATE", V}, {"GET.TOOLBAR", V}, {"GET.TOOL", V}, {"SPELLING.CHECK", V},
    {"ERROR.TYPE", 1}, {"APP.TITLE", V}, {"WINDOW.TITLE", V}, {"SAVE.TOOLBAR", V}, {"ENABLE.TOOL", V},
    {"PRESS.TOOL", V}, {"REGISTER.ID", V}, {"GET.WORKBOOK", V}, {"AVEDEV", V}, {"BETADIST", V}, {"GAMMALN", 1},
    {"BETAINV", V}, {"BINOMDIST", 4}, {"CHIDIST", 2}, {"CHIINV", 2}, {"COMBIN", 2}, {"CONFIDENCE", 3},
    {"CRITBINOM", 3}, {"EVEN", 1}, {"EXPONDIST", 3}, {"FDIST", 3}, {"FINV", 3}, {"FISHER", 1}, {"FISHERINV", 1},
    {"FLOOR", 2}, {"GAMMADIST", 4}, {"GAMMAINV", 3}, {"CEILING", 2}, {"HYPGEOMDIST", 4}, {"LOGNORMDIST", 3},
    {"LOGINV", 3}, {"NEGBINOMDIST", 3}, {"NORMDIST", 4}, {"NORMSDIST", 1}, {"NORMINV", 3}, {"NORMSINV", 1},
    {"STANDARDIZE", 3}, {"ODD", 1}, {"PERMUT", 2}, {"POISSON", 3}, {"TDIST", 3}, {"WEIBULL", 4}, {"SUMXMY2", 2},
    {"SUMX2MY2", 2}, {"SUMX2PY2", 2}, {"CHITEST", 2}, {"CORREL", 2}, {"COVAR", 2}, {"FORECAST", 3}, {"FTEST", 2},
    {"INTERCEPT", 2}, {"PEARSON", 2}, {"RSQ", 2}, {"STEYX", 2}, {"SLOPE", 2}, {"TTEST", 4}, {"PROB", V},
    {"DEVSQ", V}, {"GEOMEAN", V}, {"HARMEAN", V}, {"SUMSQ", V}, {"KURT", V}, {"SKEW", V}, {"ZTEST", V},
    {"LARGE", 2}, {"SMALL", 2}, {"QUARTILE", 2}, {"PERCENTILE", 2}, {"PERCENTRANK", V}, {"MODE", V},
    {"TRIMMEAN", 2}, {"TINV", 2}, {nullptr, V}, {"MOVIE.COMMAND", V}, {"GET.MOVIE", V}, {"CONCATENATE", V},
    {"POWER", 2}, {"PIVOT.ADD.DATA", V}, {"GET.PIVOT.TABLE", V}, {"GET.PIVOT.FIELD", V}, {"GET.PIVOT.ITEM", V},
    {"RADIANS", 1}, {"DEGREES", 1}, {"SUBTOTAL", V}, {"SUMIF", V}, {"COUNTIF", 2}, {"COUNTBLANK", 1},
    {"SCENARIO.GET", V}, {"OPTIONS.LISTS.GET", V}, {"ISPMT", 4}, {"DATEDIF", 3}, {"DATESTRING", 1},
    {"NUMBERSTRING", 2}, {"ROMAN", V}, {"OPEN.DIALOG", V}, {"SAVE.DIALOG", V}, {"VIEW.GET", V},
    {"GETPIVOTDATA", V}, {"HYPERLINK", V}, {"PHONETIC", 1}, {"AVERAGEA", V}, {"MAXA", V}, {"MINA", V},
    {"STDEVPA", V}, {"VARPA", V}, {"STDEVA", V}, {"VARA", V},
}};

} // namespace

// Returns a pointer into the static table, so it stays valid for the whole program. Traced: 4
// gives SUM with ArgCount -1, 10 gives NA with 0, 27 gives ROUND with 2; a number whose row is
// {nullptr, V} gives nullptr, and -1 or 368 give nullptr from the range test.
const TXlsFunction* XlsFunction(int number)
{
    // The range test is evaluated first, so the name test only indexes inside the array; the size
    // is cast to int so the comparison stays signed and a negative number fails instead of
    // wrapping.
    return number >= 0 && number < static_cast<int>(Functions.size()) && Functions[static_cast<std::size_t>(number)].Name != nullptr
               ? &Functions[static_cast<std::size_t>(number)]
               : nullptr;
}

// Reverse lookup from name to number, -1 when no entry has that name. Matching compares bytes
// exactly: "SUM" gives 4, while "sum" or " SUM" give -1, so callers must pass the upper-case form
// used in the table.
int XlsFunctionNumber(std::string_view name)
{
    // Built once, on the first call; initialization of a function-local static is thread-safe
    // since C++11. The keys view the table's string literals, which last for the whole program, so
    // the map stores no copies of the names.
    static const std::unordered_map<std::string_view, int> numbers = [] {
        std::unordered_map<std::string_view, int> byName;
        for (std::size_t i = 0; i < Functions.size(); ++i)
            if (Functions[i].Name != nullptr) byName.emplace(Functions[i].Name, static_cast<int>(i));
        return byName;
    }();
    const auto found = numbers.find(name);
    return found != numbers.end() ? found->second : -1;
}
