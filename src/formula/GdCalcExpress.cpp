/*
 * Builds the engine's standard function list and operand stack, and records every standard
 * function whose name parses as a reference word. It also answers which definition a function
 * token names, whether a token queue calls a volatile function, and the current date and time,
 * read from the host's clock or else the machine's.
 */
#include "formula/GdCalcExpress.h"

#include "formula/GdCalcOperands.h"
#include "formula/GdCalcReferences.h"
#include "formula/GdStdFunctions.h"

TGdGridCalcExpress::TGdGridCalcExpress()
    : FStdFunctions(std::make_unique<TGdStdFunctionList>()), FOperands(std::make_unique<TGdOperandStack>())
{
    // Asks ParseReferenceWord about each standard function name; any kind but rkNone means the
    // name could also be read as a reference, so it is kept in FReferenceLikeFunctions.
    for (std::int32_t index = 0; index < FStdFunctions->Count(); ++index)
        if (const TGdFormulaFunctionDefine* function = FStdFunctions->Find(index);
            function && ParseReferenceWord(function->Name).Kind != TGdReferenceKind::rkNone)
            FReferenceLikeFunctions.push_back(function->Name);
}

TGdGridCalcExpress::~TGdGridCalcExpress() = default;

const TGdFormulaFunctionDefine* TGdGridCalcExpress::FunctionOfToken(std::int32_t index) const
{
    // Standard function tokens hold a transformed list position, and ~ turns it back: a token
    // index of -3 gives position 2. Any other index goes to the user list, and with no user list
    // set the token names nothing.
    if (IsStdFunctionToken(index)) return FStdFunctions->Find(~index);
    return FUserFunctions != nullptr ? FUserFunctions->Find(index) : nullptr;
}

bool TGdGridCalcExpress::CallsVolatileFunction(const TGdTokenView& tokens) const
{
    for (const TGdToken& token : tokens) {
        // Only function tokens can name a definition, so every other token is skipped.
        if (token.Code != TGdTokenCode::tkFunction && token.Code != TGdTokenCode::tkFunctionVar) continue;
        const TGdFormulaFunctionDefine* function = FunctionOfToken(token.Index);
        if (function != nullptr && function->Volatile) return true;
    }
    return false;
}

TDateTime TGdGridCalcExpress::Now() const
{
    // The host's clock is used only when the callback is set and returns a clock; otherwise a
    // system clock is read.
    if (const IGdClock* clock = OnGetClock ? OnGetClock() : nullptr) return clock->Now();
    return TGdSystemClock().Now();
}
