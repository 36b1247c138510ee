#pragma once

#include "platform/headless/RecordingProgress.h"
#include "platform/TextCodec.h"

#include <string>
#include <vector>

// Each piece of work the progress recorded that ended short of the amount it announced, as
// "caption: done / amount"; empty when every piece reached its amount.
inline std::vector<std::string> WorkShortOfItsAmount(const TRecordingProgress& Progress)
{
    struct TOpen {
        WideString Caption;
        std::int64_t Amount;
        std::int64_t Done = 0;
    };
    std::vector<TOpen> open;
    std::vector<std::string> shortWork;
    for (const TRecordingProgress::TRecord& record : Progress.Records()) {
        switch (record.Kind) {
        case TRecordingProgress::TKind::Begin: open.push_back({record.Caption, record.Value}); break;
        case TRecordingProgress::TKind::Step: open.back().Done = record.Value; break;
        case TRecordingProgress::TKind::End:
            if (open.back().Done != open.back().Amount)
                shortWork.push_back(WideToUtf8(open.back().Caption) + ": " + std::to_string(open.back().Done) + " / " +
                                    std::to_string(open.back().Amount));
            open.pop_back();
            break;
        }
    }
    return shortWork;
}

// The captions of the work begun, in order.
inline std::vector<std::string> CaptionsBegun(const TRecordingProgress& Progress)
{
    std::vector<std::string> captions;
    for (const TRecordingProgress::TRecord& record : Progress.Records())
        if (record.Kind == TRecordingProgress::TKind::Begin) captions.push_back(WideToUtf8(record.Caption));
    return captions;
}
