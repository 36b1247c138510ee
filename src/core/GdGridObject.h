#pragma once

// The root of the grid library's model objects (areas, values, cells, rows, columns, styles,
// name lists). Interfaces are abstract classes implemented alongside; an object's lifetime is
// always explicit: its owner deletes it, nothing is reference counted through an interface.
// Model objects have identity (dependents and formulas point at them), so they are not copied.
class TGdComObject {
public:
    TGdComObject(const TGdComObject&) = delete;
    TGdComObject& operator=(const TGdComObject&) = delete;
    virtual ~TGdComObject() = default;

protected:
    TGdComObject() = default;
};

class TGdGridObject : public TGdComObject {};
