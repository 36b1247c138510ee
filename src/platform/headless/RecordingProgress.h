#pragma once

#include "platform/GdProgress.h"

#include <cstdint>
#include <vector>

// Records every announcement and report in order, and asks to stop at the report a test chose.
class TRecordingProgress final : public IGdProgress {
public:
    enum class TKind { Begin, Step, End };
    struct TRecord {
        TKind Kind;
        WideString Caption;   // Begin
        std::int64_t Value;   // Begin: the amount; Step: the units done
    };

    // The Count-th report (counting from 1, over all work) and every later one ask to stop.
    void CancelAtStep(std::int64_t Count) { FCancelAt = Count; }
    const std::vector<TRecord>& Records() const { return FRecords; }
    std::int64_t StepCount() const { return FSteps; }
    // Begins minus ends: 0 once every piece of work has ended.
    int Depth() const { return FDepth; }
    // The units last reported by the work of that caption (-1 for none), and the amount its first
    // announcement gave (-1 for none).
    std::int64_t LastDoneOf(const WideString& Caption) const;
    std::int64_t AmountOf(const WideString& Caption) const;

    void Begin(const WideString& Caption, std::int64_t Amount) override;
    void Step(std::int64_t Done) override;
    void End() override;
    bool CancelRequested() override { return FCancelAt > 0 && FSteps >= FCancelAt; }

private:
    std::vector<TRecord> FRecords;
    std::vector<WideString> FOpen; // captions of the work running, innermost last
    std::int64_t FSteps = 0;
    std::int64_t FCancelAt = 0;
    int FDepth = 0;
};
