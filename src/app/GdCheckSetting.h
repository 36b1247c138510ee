#pragma once

// A check box of the format cells dialog: grey when the selected cells differ, which the user is
// never offered; a grey box writes as unchecked. Only a click counts as a change.
#include <optional>

enum class TGdCheckState { Unchecked, Checked, Grey };

struct TGdCheckSetting {
    TGdCheckState State = TGdCheckState::Unchecked;
    bool Changed = false;

    // The cells' common value, or nothing when they differ.
    void Load(std::optional<bool> Uniform)
    {
        State = !Uniform ? TGdCheckState::Grey : *Uniform ? TGdCheckState::Checked : TGdCheckState::Unchecked;
    }
    void Click()
    {
        State = State == TGdCheckState::Checked ? TGdCheckState::Unchecked : TGdCheckState::Checked;
        Changed = true;
    }
    bool IsChecked() const { return State == TGdCheckState::Checked; }
};
