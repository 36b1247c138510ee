/*
 * Tests TGdProgressScope, which reports work to an IGdProgress sink, against a recording sink that
 * logs what it receives and can ask to stop at a chosen report. A scope reports in strides of a
 * 4096th of its amount and always ends its record, also when cancelled. Scopes nest, and inner
 * work reports under its own caption. TGdProgressThrottle is tested separately for when a progress
 * display becomes due and for restoring outer work when inner work ends.
 */
#include "platform/GdProgress.h"
#include "platform/GdProgressThrottle.h"
#include "platform/headless/RecordingProgress.h"

#include <gtest/gtest.h>

namespace {

// Keeps only the step values, in order, dropping the other records.
std::vector<std::int64_t> StepsOf(const TRecordingProgress& Progress)
{
    std::vector<std::int64_t> steps;
    for (const auto& record : Progress.Records())
        if (record.Kind == TRecordingProgress::TKind::Step) steps.push_back(record.Value);
    return steps;
}

// Leaving the scope ends the work, also when Step throws on cancellation.
void Work(IGdProgress* Progress, std::int64_t Amount)
{
    TGdProgressScope scope(Progress, u"工作", Amount);
    for (std::int64_t i = 0; i < Amount; ++i) scope.Step();
}

} // namespace

TEST(ProgressScope, ReportsOncePerStrideAndReachesTheAmount)
{
    struct TCase {
        std::int64_t Amount;
        std::size_t Reports;
    };
    // A 4096th of the amount per report, the last units reported when the work ends.
    for (const TCase& c : {TCase{0, 0}, TCase{1, 1}, TCase{10, 10}, TCase{4096, 4096}, TCase{8192, 4096}, TCase{10001, 5001}}) {
        TRecordingProgress progress;
        Work(&progress, c.Amount);
        const std::vector<std::int64_t> steps = StepsOf(progress);
        // With 10001 units the stride is 2, giving 5000 reports at even counts plus a final one at
        // 10001; with 10 or fewer units the stride is 1, so every unit is reported.
        EXPECT_EQ(steps.size(), c.Reports) << c.Amount;
        EXPECT_EQ(progress.AmountOf(u"工作"), c.Amount);
        if (c.Amount > 0) {
            EXPECT_EQ(steps.back(), c.Amount);
        }
        // Reported counts never go backwards.
        EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
        EXPECT_EQ(progress.Depth(), 0);
    }
}

TEST(ProgressScope, CancelRaisesAtTheChosenReportAndEndsTheWork)
{
    for (const std::int64_t at : {1, 2, 7, 10}) {
        TRecordingProgress progress;
        // With an amount of 10 the stride is 1, so the report number equals the units done.
        progress.CancelAtStep(at);
        EXPECT_THROW(Work(&progress, 10), EGdCancelled);
        EXPECT_EQ(progress.StepCount(), at); // no report after the one that asked to stop
        EXPECT_EQ(progress.Depth(), 0);
        EXPECT_EQ(progress.Records().back().Kind, TRecordingProgress::TKind::End);
    }
}

TEST(ProgressScope, AdvanceStopsWithoutRaising)
{
    TRecordingProgress progress;
    progress.CancelAtStep(3);
    TGdProgressScope scope(&progress, u"计算", 10);
    int done = 0;
    while (done < 10 && scope.Advance()) ++done;
    // Advance returns false instead of throwing: the third report is the one asked to stop, so
    // only two units count as done.
    EXPECT_EQ(done, 2);
}

TEST(ProgressScope, WithoutProgressNothingReportsOrCancels)
{
    // A null sink makes the scope report nothing and never cancel, even across 100000 steps.
    EXPECT_NO_THROW(Work(nullptr, 100000));
    TGdNoProgress none;
    EXPECT_NO_THROW(Work(&none, 100000));
}

TEST(ProgressScope, NestedWorkReportsToItsOwnCaption)
{
    TRecordingProgress progress;
    {
        TGdProgressScope outer(&progress, u"打开", 2);
        outer.Step();
        Work(&progress, 3);
        outer.Step();
    }
    // Inner and outer work keep separate counts by caption.
    EXPECT_EQ(progress.LastDoneOf(u"工作"), 3);
    EXPECT_EQ(progress.LastDoneOf(u"打开"), 2);
    EXPECT_EQ(progress.Depth(), 0);
}

TEST(ProgressThrottle, ShowsOnlyLongWorkAndRefreshesEvery50Ms)
{
    // Begin takes a caption, an amount and the start time in milliseconds; Step takes units done
    // and the current time and says whether a refresh is due. Here the work began at 1000, so 1499
    // is still hidden, 1500 is due, and the next refresh comes at 1550, not 1549.
    TGdProgressThrottle throttle;
    throttle.Begin(u"保存", 100, 1000);
    struct TCase {
        std::int64_t Done, Now;
        bool Due;
    };
    // Hidden for the first half second, then at most one refresh per 50 ms.
    const TCase cases[] = {{10, 1100, false}, {20, 1499, false}, {30, 1500, true}, {31, 1520, false},
                           {40, 1549, false}, {50, 1550, true}, {60, 1700, true}};
    for (const TCase& c : cases) EXPECT_EQ(throttle.Step(c.Done, c.Now), c.Due) << c.Now;
    EXPECT_TRUE(throttle.Shown());
    EXPECT_EQ(throttle.PerMille(), 600);
    // End returns true only when the display was shown and must now be hidden.
    EXPECT_TRUE(throttle.End());
    EXPECT_FALSE(throttle.Running());
    EXPECT_FALSE(throttle.Shown());

    throttle.Begin(u"排序", 10, 5000); // quick work: never shown, nothing to hide
    EXPECT_FALSE(throttle.Step(10, 5100));
    EXPECT_FALSE(throttle.End());
}

TEST(ProgressThrottle, InnerWorkShowsUntilItEnds)
{
    TGdProgressThrottle throttle;
    throttle.Begin(u"打开", 4, 0);
    throttle.Step(1, 10);
    // A nested Begin switches the caption and share to the inner work; an amount of 0 gives a
    // share of 0.
    throttle.Begin(u"重算", 0, 20);
    EXPECT_EQ(throttle.Caption(), u"重算");
    EXPECT_EQ(throttle.PerMille(), 0); // no amount: no share
    EXPECT_TRUE(throttle.Step(5, 600)); // the half second counts from the outer work
    EXPECT_TRUE(throttle.End());
    EXPECT_EQ(throttle.Caption(), u"打开");
    // After the inner work ends, the outer work is shown again with 1 of 4 units done, 250 per
    // mille, and is still running.
    EXPECT_EQ(throttle.PerMille(), 250);
    EXPECT_TRUE(throttle.Running());
}
