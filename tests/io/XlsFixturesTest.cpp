// Files written by other programs, read by `velacli cat` and compared with the raw values the
// writing office suite exports for them (stored next to each fixture by generate.sh).
#include "support/RunCli.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string FixtureDir = std::string(VELA_FIXTURES_DIR) + "/xls/";

// Keeps every part, empty ones too: a, two tabs, b gives three parts, and a text ending in the
// separator gives a final empty part, so an output and an export that both end in a newline split
// into the same count.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// A field of the export without its text quotes ("a ""b""" is a "b").
std::string Unquote(const std::string& field)
{
    // Only a field that starts and ends with a quote is unwrapped; inside it each doubled quote
    // keeps one quote because the loop skips the character after a quote. A lone quote is returned
    // unchanged.
    if (field.size() < 2 || field.front() != '"' || field.back() != '"') return field;
    std::string text;
    for (std::size_t i = 1; i + 1 < field.size(); ++i) {
        text += field[i];
        if (field[i] == '"') ++i;
    }
    return text;
}

std::optional<double> Number(const std::string& text)
{
    // Needed because strtod on an empty text consumes nothing and leaves end at the terminator,
    // which would read as the number 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, apart from one final percent sign: 50% gives 0.5.
    if (*end == '%' && end[1] == 0) return value / 100; // percentages stay formatted in the export
    return *end == 0 ? std::optional(value) : std::nullopt;
}

// Dates stay formatted in the export (MM/DD/YYYY, or YYYY-MM-DD where the file's format says
// so): their day number, counted from 1899-12-30.
std::optional<double> DayNumber(const std::string& text)
{
    int month, day, year;
    char tail;
    // A fourth conversion means text followed the date, so only a count of exactly 3 accepts a
    // form; an ISO date fails the first scan at its first dash and falls through to the second.
    if (std::sscanf(text.c_str(), "%d/%d/%d%c", &month, &day, &year, &tail) != 3 &&
        std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) != 3)
        return std::nullopt;
    using namespace std::chrono;
    const sys_days date = year_month_day{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
    const sys_days epoch = year_month_day{std::chrono::year(1899), December, std::chrono::day(30)};
    // Example: 1/1/1900 is two days after the 1899-12-30 epoch, so it gives 2.
    return static_cast<double>((date - epoch).count());
}

bool SameField(const std::string& expected, const std::string& actual)
{
    if (expected == actual) return true;
    const std::optional<double> a = Number(actual);
    if (!a) return false;
    std::optional<double> e = Number(expected);
    if (!e) e = DayNumber(expected);
    // Equal texts pass; otherwise the output must be a number and the export a number, percentage
    // or date, agreeing within a relative 1e-13 that never drops below an absolute 1e-13, so 0.5
    // against 0.5 + 1e-14 passes.
    return e && std::fabs(*e - *a) <= 1e-13 * std::max(1.0, std::fabs(*e));
}

std::string ReadFile(const std::string& path)
{
    // A missing export reads as an empty text, which the caller refuses before comparing.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Names a fixture file and the sheet names that locate its per-sheet exports; Writer only labels
// the trace.
struct TFixture {
    const char* Writer;
    const char* File;
    std::vector<const char*> Sheets; // every sheet, in workbook order; the export is NAME-SHEET.txt
};

// The same sources written by three programs; formatted text (styled_gnumeric) arrives as RSTRING
// records, xlwt's numbers as RK and MULRK.
TEST(XlsFixtures, CatPrintsWhatTheWritingProgramExports)
{
    const TFixture fixtures[] = {
        {"LibreOffice", "basic_lo", {"basic"}},
        {"Gnumeric", "basic_gnumeric", {"basic.csv"}},
        {"xlwt", "basic_xlwt", {"basic"}},
        {"LibreOffice", "long_strings", {"long_strings"}},
        {"Gnumeric", "long_strings_gnumeric", {"long_strings.csv"}},
        {"xlwt", "long_strings_xlwt", {"long_strings"}},
        {"LibreOffice", "workbook", {"格式", "公式", "图表"}},
        {"Gnumeric", "workbook_gnumeric", {"格式", "公式", "图表"}},
        {"Gnumeric", "panes", {"冻结"}},
        {"LibreOffice", "styled_lo", {"样式", "第二页"}},
        {"Gnumeric", "styled_gnumeric", {"样式", "第二页"}},
        {"xlwt", "styled_xlwt", {"样式", "远处"}},
    };
    for (const TFixture& fixture : fixtures) {
        const std::string path = "'" + FixtureDir + fixture.File + ".xls'";
        SCOPED_TRACE(std::string(fixture.Writer) + ": " + fixture.File);
        // Asking for one sheet more than the fixture lists must fail with status 1, so the list
        // cannot leave out a trailing sheet of the file.
        const TCliResult beyond = RunCli("cat " + path + " --sheet " + std::to_string(fixture.Sheets.size() + 1));
        EXPECT_EQ(beyond.Status, 1) << "more sheets than the export has: " << beyond.Output;
        for (std::size_t s = 0; s < fixture.Sheets.size(); ++s) {
            SCOPED_TRACE(std::string("sheet ") + fixture.Sheets[s]);
            // Sheets are numbered from 1 on the command line.
            const TCliResult result = RunCli("cat " + path + " --raw --sheet " + std::to_string(s + 1));
            ASSERT_EQ(result.Status, 0) << result.Output;
            std::string expected = ReadFile(FixtureDir + fixture.File + "-" + fixture.Sheets[s] + ".txt");
            ASSERT_FALSE(expected.empty());
            const std::vector<std::string> expectedLines = Split(expected, '\n');
            const std::vector<std::string> actualLines = Split(result.Output, '\n');
            // Line counts must match before any field is compared, and each row's field count
            // before its fields, so a missing column is reported as such rather than as a wrong
            // value.
            ASSERT_EQ(actualLines.size(), expectedLines.size()) << result.Output;
            for (std::size_t r = 0; r < expectedLines.size(); ++r) {
                const std::vector<std::string> e = Split(expectedLines[r], '\t');
                const std::vector<std::string> a = Split(actualLines[r], '\t');
                ASSERT_EQ(a.size(), e.size()) << "row " << r + 1 << ": " << actualLines[r];
                for (std::size_t c = 0; c < e.size(); ++c)
                    EXPECT_TRUE(SameField(Unquote(e[c]), Unquote(a[c])))
                        << "row " << r + 1 << " column " << c + 1 << ": expected " << e[c] << ", got " << a[c];
            }
        }
    }
}

TEST(XlsFixtures, CatWithoutSheetPrintsEverySheetInOrder)
{
    // The display and the raw output are checked the same way.
    for (const std::string mode : {"", " --raw"}) {
        SCOPED_TRACE(mode);
        const TCliResult all = RunCli("cat '" + FixtureDir + "workbook.xls'" + mode);
        ASSERT_EQ(all.Status, 0) << all.Output;
        std::string joined;
        // The three sheets, printed one at a time, must join to exactly the unselected output,
        // with nothing between sheets.
        for (int sheet = 1; sheet <= 3; ++sheet)
            joined += RunCli("cat '" + FixtureDir + "workbook.xls'" + mode + " --sheet " + std::to_string(sheet)).Output;
        EXPECT_EQ(all.Output, joined);
    }
}

TEST(XlsFixtures, CatWithFormulasPrintsDecodedFormulas)
{
    const TCliResult result = RunCli("cat '" + FixtureDir + "workbook.xls' --sheet 2 --formulas");
    ASSERT_EQ(result.Status, 0) << result.Output;
    const std::vector<std::string> lines = Split(result.Output, '\n');
    // Only the first nine lines are compared; the sheet may print more.
    ASSERT_GE(lines.size(), 9u);
    const std::vector<std::string> expected[] = {
        {"1", "0.5", "=SUM(A1:A5)", "=A1*2+B1", "=COUNT(A1:A5)", "=IF(A1>2,\"大\",\"小 \"\"q\"\"\")"},
        {"2", "1.5", "=AVERAGE(A1:A5)", "=A2*2+B2", "=MIN(A1:B5)", "=MAX(A1:B5)"},
        {"3", "2.5", "=ROW()", "=A3*2+B3", "=COLUMN(C3)", "=DOLLAR(B3,2)"},
        {"4", "3.5", "=FIXED(B4*1000,1,True)", "=A4*2+B4", "=SIN(B1)", "=COS(B1)"},
        {"5", "4.5", "=TAN(B1)", "=A5*2+B5", "=ATAN(1)", "=PI()"},
        {"=SQRT(16)", "=EXP(1)", "=LN(10)", "=LOG10(1000)", "=ABS(-A2)", "=INT(-2.5)"},
        {"=SIGN(-3)", "=ROUND(PI(),3)", "=REPT(\"ab\",3)", "=MID(\"abcdef\",2,3)", "=LEN(\"你好abc\")", "=SINH(1)"},
        {"=COSH(1)", "=TANH(0.5)", "=ASINH(1)", "=ACOSH(2)", "=ATANH(0.5)", "=POWER(2,10)"},
        {"=-(A1+A2)*3%", "=1/0", "=A1>A2", "=格式!D3+1", "=SUM(图表!B1:B4)", "=A1&\"件\""},
    };
    for (std::size_t r = 0; r < std::size(expected); ++r) {
        std::vector<std::string> fields = Split(lines[r], '\t');
        // Fields holding text literals come quoted in the output, so the quotes are removed before
        // comparing.
        for (std::string& field : fields) field = Unquote(field); // formulas with text literals are quoted
        EXPECT_EQ(fields, expected[r]) << r + 1;
    }
}

TEST(XlsFixtures, CatReportsBadArgumentsAndFiles)
{
    // Usage errors (no file, sheet 0, an unknown option) exit with 2; a missing or foreign file
    // and a sheet past the end exit with 1.
    EXPECT_EQ(RunCli("cat").Status, 2);
    EXPECT_EQ(RunCli("cat '" + FixtureDir + "panes.xls' --sheet 0").Status, 2);
    EXPECT_EQ(RunCli("cat '" + FixtureDir + "panes.xls' --bogus").Status, 2);
    const TCliResult beyond = RunCli("cat '" + FixtureDir + "panes.xls' --sheet 2");
    EXPECT_EQ(beyond.Status, 1);
    const TCliResult missing = RunCli("cat '" + FixtureDir + "no-such-file.xls'");
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Output.find("no-such-file.xls: 无法打开: 文件不存在"), std::string::npos) << missing.Output;
    const TCliResult notXls = RunCli("cat '" + FixtureDir + "basic.csv'");
    EXPECT_EQ(notXls.Status, 1);
    EXPECT_NE(notXls.Output.find("不是 Excel 97-2003 工作簿"), std::string::npos) << notXls.Output;
}

// Hand-made: formatted text as RSTRING, plain text as LABEL (8-bit and UTF-16), texts that need
// quoting, and one cell record of an older BIFF version, which the stored values count.
TEST(XlsFixtures, CatReadsRichTextAndLabelsAndQuotesFieldsThatWouldSplit)
{
    // Fields holding a tab, a quote or a line end are quoted with inner quotes doubled; the empty
    // field between two tabs stays unquoted.
    const std::string cells = "粗体和斜体\tplain\t标签\n"
                              "café\t\"tab\there\"\t\"say \"\"hi\"\"\"\n"
                              "\"two\nlines\"\t\t2.5\n";
    // The warning goes to the error stream, which is written before the buffered cells.
    const std::string warning = "velacli: cat: " + FixtureDir + "rich_text.xls: 跳过了 1 个无法识别的单元格记录\n";
    // Only the raw mode reports the skipped record of the older version, and its warning comes
    // before the cells.
    for (const auto& [mode, expected] : {std::pair<std::string, std::string>{"", cells}, {" --raw", warning + cells}}) {
        const TCliResult result = RunCli("cat '" + FixtureDir + "rich_text.xls'" + mode);
        ASSERT_EQ(result.Status, 0) << result.Output;
        EXPECT_EQ(result.Output, expected) << mode;
    }
}

} // namespace
