#pragma once

#include "grid/GdGridObject.h"
#include "style/GdGridStyle.h"

#include <functional>
#include <memory>

// The properties of one row or column beyond its cells, created on first use. A style is
// created on first access; changes to it run OnStyleChange (the grid repaints).
class TGdGridLineData : public TGdGridObject {
public:
    explicit TGdGridLineData(std::function<void()> OnStyleChange) : FOnStyleChange(std::move(OnStyleChange)) {}

    TGdGridStyle& GetStyle();
    // The style when one was created, else nil.
    const TGdGridStyle* FindStyle() const { return FStyle.get(); }

private:
    std::function<void()> FOnStyleChange;
    std::unique_ptr<TGdGridStyle> FStyle;
};

// A row's properties; the row's cells and height are kept by the cell store.
class TGdGridRow : public TGdGridLineData {
public:
    using TGdGridLineData::TGdGridLineData;
};

// A column's properties.
class TGdGridColumn : public TGdGridLineData {
public:
    using TGdGridLineData::TGdGridLineData;
};
