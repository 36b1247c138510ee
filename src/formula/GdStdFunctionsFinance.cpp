// PMT, FV, PV, NPV, RATE, NPER, IPMT and PPMT: an annuity of nper equal payments at a rate per
// period, with the present value pv and the future value fv; type 1 pays at the start of each
// period, 0 at its end. Money paid out is negative, money received positive.
#include "formula/GdCalcExpress.h"
#include "formula/GdFunctionNumbers.h"
#include "formula/GdFormulaOperators.h"
#include "formula/GdStdFunctionBodies.h"
#include "formula/GdStdFunctionTable.h"
#include "core/GdFormulaStrings.h"
#include "core/GdNumberText.h"

#include <cmath>

namespace {

using enum TGdFormulaValueKind;
using enum TGdFuncParamType;

double OptionalNumber(TGdArgs args, std::size_t i, double absent)
{
    return i < args.size() ? NumberArg(args, i) : absent;
}

// The payment type: 1 for any value other than 0.
double TypeArg(TGdArgs args, std::size_t i) { return OptionalNumber(args, i, 0) != 0 ? 1 : 0; }

std::vector<TGdFuncParamType> Numbers(std::size_t count) { return std::vector<TGdFuncParamType>(count, ptNumber); }

TGdFormulaValue Result(double number) { return TGdFormulaValue::FromNumber(CheckedNumber(number)); }

double Pmt(double rate, double nper, double pv, double fv, double type)
{
    if (rate == 0) {
        if (nper == 0) throw EGridFormula(TGdFormulaError::feNum);
        return -(pv + fv) / nper;
    }
    const double growth = std::pow(1 + rate, nper);
    const double divisor = (1 + rate * type) * (growth - 1);
    if (divisor == 0) throw EGridFormula(TGdFormulaError::feNum);
    return -rate * (fv + pv * growth) / divisor;
}

double Fv(double rate, double nper, double pmt, double pv, double type)
{
    if (rate == 0) return -(pv + pmt * nper);
    const double growth = std::pow(1 + rate, nper);
    return -(pv * growth + pmt * (1 + rate * type) * (growth - 1) / rate);
}

double Pv(double rate, double nper, double pmt, double fv, double type)
{
    if (rate == 0) return -(fv + pmt * nper);
    const double growth = std::pow(1 + rate, nper);
    if (growth == 0) throw EGridFormula(TGdFormulaError::feNum);
    return -(fv + pmt * (1 + rate * type) * (growth - 1) / rate) / growth;
}

// The interest part of the payment of period per (from 1): the interest on the balance after
// the periods before it; none in the first period when payments are made at its start.
double Ipmt(double rate, double per, double nper, double pv, double fv, double type)
{
    if (per < 1 || per >= nper + 1) throw EGridFormula(TGdFormulaError::feNum);
    const double pmt = Pmt(rate, nper, pv, fv, type);
    double interest = 0;
    if (per == 1)
        interest = type == 1 ? 0 : -pv;
    else if (type == 1)
        interest = Fv(rate, per - 2, pmt, pv, 1) - pmt;
    else
        interest = Fv(rate, per - 1, pmt, pv, 0);
    return interest * rate;
}

// RATE: Newton's method on the annuity equation from the guess; "#NUM!" when it does not settle.
double Rate(double nper, double pmt, double pv, double fv, double type, double guess)
{
    constexpr int maxSteps = 100;
    constexpr double tolerance = 1e-12;
    // Near 0 the closed form loses its digits: the equation's first terms in the rate stand in.
    constexpr double nearZero = 1e-7;
    const double scale = std::max(1.0, std::fabs(pv) + std::fabs(fv) + std::fabs(pmt * nper));
    double rate = guess;
    for (int step = 0; step < maxSteps; ++step) {
        if (rate <= -1) throw EGridFormula(TGdFormulaError::feNum);
        double value = 0;
        double slope = 0;
        if (std::fabs(rate) < nearZero) {
            slope = pv * nper + pmt * nper * (nper - 1) / 2 + pmt * type * nper;
            value = pv + pmt * nper + fv + rate * slope;
        } else {
            const double growth = std::pow(1 + rate, nper);
            const double growthSlope = nper * std::pow(1 + rate, nper - 1);
            const double annuity = (growth - 1) / rate;
            const double annuitySlope = (growthSlope * rate - (growth - 1)) / (rate * rate);
            value = pv * growth + pmt * (1 + rate * type) * annuity + fv;
            slope = pv * growthSlope + pmt * type * annuity + pmt * (1 + rate * type) * annuitySlope;
        }
        if (std::fabs(value) <= tolerance * scale) return rate;
        if (slope == 0 || !std::isfinite(slope) || !std::isfinite(value)) break;
        const double next = rate - value / slope;
        if (std::fabs(next - rate) <= tolerance * std::max(1.0, std::fabs(next))) return next;
        rate = next;
    }
    throw EGridFormula(TGdFormulaError::feNum);
}

} // namespace

// PMT (rate, nper, pv, [fv], [type]).
void FnPmt(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    result = Result(Pmt(NumberArg(args, 0), NumberArg(args, 1), NumberArg(args, 2), OptionalNumber(args, 3, 0),
                        TypeArg(args, 4)));
}

// FV (rate, nper, pmt, [pv], [type]).
void FnFv(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    result = Result(Fv(NumberArg(args, 0), NumberArg(args, 1), NumberArg(args, 2), OptionalNumber(args, 3, 0),
                       TypeArg(args, 4)));
}

// PV (rate, nper, pmt, [fv], [type]).
void FnPv(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    result = Result(Pv(NumberArg(args, 0), NumberArg(args, 1), NumberArg(args, 2), OptionalNumber(args, 3, 0),
                       TypeArg(args, 4)));
}

// NPV (rate, value1, ...): the values discounted one period each, the first by one period.
// Numbers, logicals and number texts given directly count; areas give their numeric cells.
void FnNpv(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const double rate = NumberArg(args, 0);
    if (rate == -1) throw EGridFormula(TGdFormulaError::feDiv0);
    double sum = 0;
    double period = 0;
    ForEachNumber(caller, args.subspan(1), [&](double value) { sum += value / std::pow(1 + rate, ++period); });
    result = Result(sum);
}

// RATE (nper, pmt, pv, [fv], [type], [guess]).
void FnRate(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const double nper = NumberArg(args, 0);
    if (nper <= 0) throw EGridFormula(TGdFormulaError::feNum);
    result = Result(Rate(nper, NumberArg(args, 1), NumberArg(args, 2), OptionalNumber(args, 3, 0), TypeArg(args, 4),
                         OptionalNumber(args, 5, 0.1)));
}

// NPER (rate, pmt, pv, [fv], [type]).
void FnNper(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const double rate = NumberArg(args, 0);
    const double pmt = NumberArg(args, 1);
    const double pv = NumberArg(args, 2);
    const double fv = OptionalNumber(args, 3, 0);
    const double type = TypeArg(args, 4);
    if (rate == 0) {
        if (pmt == 0) throw EGridFormula(TGdFormulaError::feNum);
        result = Result(-(pv + fv) / pmt);
        return;
    }
    const double payment = pmt * (1 + rate * type);
    const double ratio = (payment - fv * rate) / (payment + pv * rate);
    if (ratio <= 0 || rate <= -1) throw EGridFormula(TGdFormulaError::feNum);
    result = Result(std::log(ratio) / std::log1p(rate));
}

// IPMT (rate, per, nper, pv, [fv], [type]).
void FnIpmt(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    result = Result(Ipmt(NumberArg(args, 0), NumberArg(args, 1), NumberArg(args, 2), NumberArg(args, 3),
                         OptionalNumber(args, 4, 0), TypeArg(args, 5)));
}

// PPMT (rate, per, nper, pv, [fv], [type]): the payment less its interest part.
void FnPpmt(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const double rate = NumberArg(args, 0);
    const double per = NumberArg(args, 1);
    const double nper = NumberArg(args, 2);
    const double pv = NumberArg(args, 3);
    const double fv = OptionalNumber(args, 4, 0);
    const double type = TypeArg(args, 5);
    result = Result(Pmt(rate, nper, pv, fv, type) - Ipmt(rate, per, nper, pv, fv, type));
}

const TGdStdFunctionTable& FinanceFunctionTable()
{
    static const TGdStdFunctionTable table = {
        {11, u"NPV", 2, 255, {ptNumber, ptVar}, ptNumber, u"基于一系列现金流和固定的各期贴现率，返回一项投资的净现值", FnNpv},
        {56, u"PV", 3, 5, Numbers(5), ptNumber, u"返回某项投资的一系列将来偿还额的当前总值", FnPv},
        {57, u"FV", 3, 5, Numbers(5), ptNumber, u"基于固定利率和等额分期付款方式，返回某项投资的未来值", FnFv},
        {58, u"NPER", 3, 5, Numbers(5), ptNumber, u"基于固定利率和等额分期付款方式，返回某项投资或贷款的期数", FnNper},
        {59, u"PMT", 3, 5, Numbers(5), ptNumber, u"计算在固定利率下，贷款的等额分期偿还额", FnPmt},
        {60, u"RATE", 3, 6, Numbers(6), ptNumber, u"返回投资或贷款的每期实际利率", FnRate},
        {167, u"IPMT", 4, 6, Numbers(6), ptNumber, u"返回在定期偿还、固定利率条件下给定期次内某项投资回报或贷款偿还的利息部分", FnIpmt},
        {168, u"PPMT", 4, 6, Numbers(6), ptNumber, u"返回在定期偿还、固定利率条件下给定期次内某项投资回报或贷款偿还的本金部分", FnPpmt},
    };
    return table;
}
