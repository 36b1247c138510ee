#pragma once

// A counter a view raises while it fills its controls itself, so that the change signals this
// causes are not taken for the user's changes.
class TGdUpdateStatusController {
public:
    void BeginUpdate() { ++FCount; }
    void EndUpdate() { --FCount; }
    bool IsUpdating() const { return FCount != 0; }

private:
    int FCount = 0;
};
