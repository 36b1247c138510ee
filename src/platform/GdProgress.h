#pragma once

#include "platform/GdError.h"
#include "platform/WideString.h"

#include <cstdint>

// Raised by long work when the user asked to stop it; whoever started the work leaves everything
// as it was before and shows no error.
class EGdCancelled : public EGdError {
public:
    EGdCancelled();
};

// Where long work reports how far it got, and learns whether the user wants it stopped. Work is
// announced with a caption and an amount of units (records, bytes, cells, rows, pages, formulas),
// reports the units done so far, and ends; announcements nest (a load that recalculates), the
// innermost one being shown. The engine never reports directly: it goes through
// TGdProgressScope, which calls here at most every few units.
class IGdProgress {
public:
    virtual ~IGdProgress() = default;
    virtual void Begin(const WideString& Caption, std::int64_t Amount) = 0;
    // Done units of the innermost work, from 0 up to its amount.
    virtual void Step(std::int64_t Done) = 0;
    virtual void End() = 0;
    virtual bool CancelRequested() = 0;
};

// Progress nobody watches and nobody cancels.
class TGdNoProgress final : public IGdProgress {
public:
    void Begin(const WideString&, std::int64_t) override {}
    void Step(std::int64_t) override {}
    void End() override {}
    bool CancelRequested() override { return false; }
};

// One piece of long work: Begin on construction, End on destruction (after a last report of the
// units done, unless an exception ends the work). Steps are counted inline and
// reported once per stride (a 4096th of the amount, at least one unit), so a step costs an
// addition and a comparison. Without a progress (nil) nothing is reported and nothing cancels.
class TGdProgressScope {
public:
    TGdProgressScope(IGdProgress* Progress, const WideString& Caption, std::int64_t Amount);
    ~TGdProgressScope();
    TGdProgressScope(const TGdProgressScope&) = delete;
    TGdProgressScope& operator=(const TGdProgressScope&) = delete;

    // Count more units done; raises EGdCancelled at a report when the user asked to stop.
    void Step(std::int64_t Count = 1)
    {
        FDone += Count;
        if (FDone >= FNextReport) Report();
    }
    // The same for work that stops by itself instead of unwinding: false once asked to stop.
    bool Advance(std::int64_t Count = 1)
    {
        FDone += Count;
        return FDone < FNextReport || ReportAndContinue();
    }
    std::int64_t Done() const { return FDone; }
    // Units between two reports: work that counts in batches reports about this often.
    std::int64_t Stride() const { return FStride; }

private:

    void Report();
    bool ReportAndContinue();

    IGdProgress* FProgress;
    std::int64_t FDone = 0;
    std::int64_t FStride;
    std::int64_t FNextReport;
    std::int64_t FReported = 0;
    int FUnwinding; // exceptions in flight when the work began
};
