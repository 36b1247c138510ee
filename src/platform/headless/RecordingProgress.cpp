/*
 * Records each Begin, Step and End in order, with a stack of open captions so that each step is
 * filed under the innermost running work. Begin pushes a caption, End pops one.
 */
#include "platform/headless/RecordingProgress.h"

#include <stdexcept>

void TRecordingProgress::Begin(const WideString& Caption, std::int64_t Amount)
{
    FRecords.push_back({TKind::Begin, Caption, Amount});
    FOpen.push_back(Caption);
    ++FDepth;
}

void TRecordingProgress::Step(std::int64_t Done)
{
    if (FOpen.empty()) throw std::logic_error("progress step outside any work");
    FRecords.push_back({TKind::Step, FOpen.back(), Done});
    ++FSteps;
}

void TRecordingProgress::End()
{
    // An End with nothing open is still recorded, with an empty caption, and still lowers FDepth,
    // which can then go below 0.
    FRecords.push_back({TKind::End, FOpen.empty() ? WideString() : FOpen.back(), 0});
    if (!FOpen.empty()) FOpen.pop_back();
    --FDepth;
}

std::int64_t TRecordingProgress::LastDoneOf(const WideString& Caption) const
{
    std::int64_t done = -1;
    for (const TRecord& record : FRecords)
        if (record.Kind == TKind::Step && record.Caption == Caption) done = record.Value;
    return done;
}

std::int64_t TRecordingProgress::AmountOf(const WideString& Caption) const
{
    for (const TRecord& record : FRecords)
        if (record.Kind == TKind::Begin && record.Caption == Caption) return record.Value;
    return -1;
}
