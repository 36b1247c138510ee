/*
 * Gives each virtual handler a default that does nothing, so a subclass overrides only the events
 * it uses; those that answer decline: no frame of width 0, no wanted key, an unused wheel, no
 * hint, an empty composition area and a message result of 0.
 */
#include "platform/GdControl.h"

TGdControl::~TGdControl() = default;

void TGdControl::SetHost(IGdWindowHost* host) { FHost = host; }

void TGdControl::Paint(TGdCanvas&, const TRect&) {}
void TGdControl::Resize() {}

TGdWindowFrame TGdControl::Frame() const { return {}; }

void TGdControl::KeyDown(TVirtualKey&, TShiftState) {}
void TGdControl::KeyUp(TVirtualKey&, TShiftState) {}
void TGdControl::KeyPress(char16_t&) {}

void TGdControl::InputText(const WideString& text)
{
    // KeyPress gets a reference to a local copy, so a handler's change to a character, or setting
    // it to 0, affects only that character and never the text or the characters after it.
    for (char16_t c : text) KeyPress(c);
}

TRect TGdControl::CompositionArea() const { return {}; }

bool TGdControl::WantsKey(TVirtualKey, TShiftState) const { return false; }

void TGdControl::MouseDown(TMouseButton, TShiftState, int, int) {}
void TGdControl::MouseMove(TShiftState, int, int) {}
void TGdControl::MouseUp(TMouseButton, TShiftState, int, int) {}
void TGdControl::DblClick(TMouseButton, TShiftState, int, int) {}
bool TGdControl::MouseWheel(int, TShiftState, int, int) { return false; }
void TGdControl::MouseEnter() {}
void TGdControl::MouseLeave() {}

void TGdControl::FocusIn() {}
void TGdControl::FocusOut() {}
void TGdControl::Timer(int) {}
void TGdControl::ScrollBar(TGdScrollBarKind, TGdScrollCode, int) {}
void TGdControl::CancelMode() {}
std::optional<TGdHint> TGdControl::HintAt(TPoint) { return std::nullopt; }

std::intptr_t TGdControl::Perform(unsigned, std::intptr_t, std::intptr_t) { return 0; }
