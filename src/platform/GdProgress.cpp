/*
 * Implements the scope declared in the header: construction announces the work, inline steps call
 * ReportAndContinue once per stride, which moves the threshold, reports and asks about
 * cancellation, and destruction ends the work.
 */
#include "platform/GdProgress.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace {

// Reports per piece of work: enough for a smooth bar and a prompt stop, few enough to cost nothing.
constexpr std::int64_t ReportsPerWork = 4096;

} // namespace

EGdCancelled::EGdCancelled() : EGdError(u"操作已取消") {}

TGdProgressScope::TGdProgressScope(IGdProgress* Progress, const WideString& Caption, std::int64_t Amount)
    : FProgress(Progress), FStride(std::max<std::int64_t>(1, Amount / ReportsPerWork)),
      FNextReport(Progress ? FStride : std::numeric_limits<std::int64_t>::max()),
      FUnwinding(std::uncaught_exceptions())
{
    if (FProgress) FProgress->Begin(Caption, std::max<std::int64_t>(0, Amount));
}

TGdProgressScope::~TGdProgressScope()
{
    if (!FProgress) return;
    // A count of exceptions above the one at construction means an exception is leaving this
    // scope.
    if (FDone != FReported && std::uncaught_exceptions() == FUnwinding) FProgress->Step(FDone);
    FProgress->End();
}

bool TGdProgressScope::ReportAndContinue()
{
    FNextReport = FDone + FStride;
    FReported = FDone;
    FProgress->Step(FDone);
    return !FProgress->CancelRequested();
}

void TGdProgressScope::Report()
{
    if (!ReportAndContinue()) throw EGdCancelled();
}
