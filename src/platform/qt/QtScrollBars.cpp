/*
 * Links Qt scroll bars to the platform's scroll model. SetQtScrollInfo puts the owner's range,
 * page and position on a bar without raising signals. RouteQtScrollBar reports the user's actions
 * as TGdScrollCode values and then puts the thumb where the owner settles it.
 */
#include "platform/qt/QtScrollBars.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>

namespace {

// The highest thumb position of a bar whose range and page are given as the platform has them.
int ThumbMaximum(const TGdScrollInfo& info) { return std::max(info.Min, info.Max - std::max(info.Page, 1) + 1); }

} // namespace

void SetQtScrollInfo(QScrollBar& bar, const TGdScrollInfo& info)
{
    // Blocked signals keep this update from coming back to the owner as a user scroll.
    const QSignalBlocker blocker(bar);
    // Qt's range is for the thumb, so one page is taken off the end: Min 0, Max 99 and Page 10
    // give 0..90. A page of 0 counts as 1.
    bar.setRange(info.Min, ThumbMaximum(info));
    bar.setPageStep(std::max(1, info.Page));
    bar.setSingleStep(1);
    // While dragging, the thumb stays under the mouse.
    if (!bar.isSliderDown()) bar.setValue(info.Position);
}

void RouteQtScrollBar(QScrollBar& bar, QObject& context, std::function<void(TGdScrollCode, int)> report,
                      std::function<int()> settledPosition)
{
    auto shared = std::make_shared<std::function<void(TGdScrollCode, int)>>(std::move(report));
    auto settled = std::make_shared<std::function<int()>>(std::move(settledPosition));
    QScrollBar* target = &bar;
    // Destroying context ends both connections; the two lambdas share one copy of each callback.
    QObject::connect(&bar, &QAbstractSlider::actionTriggered, &context, [target, shared, settled](int action) {
        TGdScrollCode code;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = TGdScrollCode::scLineUp; break;
        case QAbstractSlider::SliderSingleStepAdd: code = TGdScrollCode::scLineDown; break;
        case QAbstractSlider::SliderPageStepSub: code = TGdScrollCode::scPageUp; break;
        case QAbstractSlider::SliderPageStepAdd: code = TGdScrollCode::scPageDown; break;
        case QAbstractSlider::SliderToMinimum: code = TGdScrollCode::scTop; break;
        case QAbstractSlider::SliderToMaximum: code = TGdScrollCode::scBottom; break;
        case QAbstractSlider::SliderMove:
            // The thumb follows the mouse while it is dragged; the owner scrolls along.
            (*shared)(TGdScrollCode::scThumbTrack, target->sliderPosition());
            return;
        default: return;
        }
        (*shared)(code, target->sliderPosition());
        target->setSliderPosition((*settled)());
    });
    QObject::connect(&bar, &QAbstractSlider::sliderReleased, &context, [target, shared, settled] {
        (*shared)(TGdScrollCode::scThumbPosition, target->sliderPosition());
        (*shared)(TGdScrollCode::scEndScroll, target->sliderPosition());
        // Set silently so that the final value raises no further signals.
        const QSignalBlocker blocker(target);
        target->setValue((*settled)());
    });
}
