#include "formula/GdCalcExpress.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TBoundCase {
    const char* Formula;
    const char* Expected; // the display text of the result
};

// Arguments far outside what a function takes give error values (or the plain answer) at once:
// no loop runs over the size of an argument (one that did would not finish).
TEST(FunctionBounds, HugeArgumentsGiveErrorValues)
{
    const TBoundCase cases[] = {
        {"=DATE(99999,1,1)", "#NUM!"},
        {"=DATE(2024,1E+300,1)", "#NUM!"},
        {"=DATE(2024,1,-1E+300)", "#NUM!"},
        {"=DATE(9999,12,32)", "#NUM!"},
        {"=TIME(1E+300,0,0)", "#NUM!"},
        {"=EDATE(45000,1E+300)", "#NUM!"},
        {"=EOMONTH(45000,-1E+300)", "#NUM!"},
        {"=YEAR(2958466)", "#NUM!"},
        {"=WEEKDAY(1E+300)", "#NUM!"},
        {"=NETWORKDAYS(1E+300,0)", "#NUM!"},
        {"=NETWORKDAYS(0,2958465)", "2113190"},
        {"=DATEDIF(0,2958465,\"YD\")", "1"},
        {"=COMBIN(1E+15,5E+14)", "#NUM!"},
        {"=COMBIN(1E+15,1)", "1E+15"},
        {"=FACT(1E+300)", "#NUM!"},
        {"=GCD(1E+300,2)", "#NUM!"},
        {"=ROUNDUP(1E+300,5)", "1E+300"},
        {"=ROUNDDOWN(1.5,-400)", "0"},
        {"=MROUND(1E+300,1E-300)", "#NUM!"},
        {"=CHAR(1E+300)", "#VALUE!"},
        {"=LEFT(\"abc\",1E+300)", "abc"},
        {"=REPLACE(\"abc\",1E+300,1,\"x\")", "abcx"},
        {"=FIND(\"b\",\"abc\",1E+300)", "#VALUE!"},
        {"=LEN(SUBSTITUTE(REPT(\"a\",32767),\"a\",\"bb\"))", "#VALUE!"},
        {"=SEARCH(REPT(\"a*\",1000)&\"b\",REPT(\"a\",32767))", "#VALUE!"},
        {"=SEARCH(\"*a*b\",REPT(\"a\",32766)&\"b\")", "1"},
    };
    TGdGridCalcExpress engine;
    TGdTokenQueue queue;
    for (const TBoundCase& c : cases) {
        engine.Compile(Utf8ToWide(c.Formula), queue);
        EXPECT_EQ(WideToUtf8(ValueAsText(engine.Evaluate(queue, {}), false)), c.Expected) << c.Formula;
    }
}

} // namespace
