/*
 * Turns each gamepad's raw frame into seat events: coming and going first, then new presses, then
 * the walk. What was present and held last frame is kept per pad, so Frame has to be called for
 * absent pads too.
 */
#include "play/SeatPads.h"

#include "play/SeatControls.h"

namespace play {

engine::Vec2 PadLayout::Walk(const PadFrame& frame) const {
    if (frame.stick.Length() > DeadZone) return frame.stick.ClampedTo(1.0f);
    const auto held = [&frame](int button) {
        // A number out of range reads as not held.
        return button >= 0 && button < PadButtons::MaxButtons && frame.held[button];
    };
    return SeatControls::StickOf(held(up), held(down), held(left), held(right));
}

void SeatPads::Frame(int pad, const PadFrame* frame, bool menu) {
    if (pad < 0 || pad >= MaxPads) return;
    const Device device{Device::Kind::Gamepad, pad};
    const bool present = frame != nullptr;
    if (present != present_[pad]) {
        if (present)
            seats_.Back(device);
        else
            seats_.Lost(device);
        present_[pad] = present;
        buttons_[pad].Release();
    }
    if (!present) return;
    for (int b = 0; b < layout_.buttons && b < PadButtons::MaxButtons; ++b)
        if (buttons_[pad].Update(b, frame->held[b])) Press(device, b, menu);
    // In a menu the stick is centred, so the chef does not keep walking on its last direction.
    seats_.Stick(device, menu ? engine::Vec2{} : layout_.Walk(*frame));
}

void SeatPads::Press(Device device, int button, bool menu) {
    if (closeAd && closeAd()) return;
    SeatControls::Button seatButton;
    const bool ofSeat = SeatControls::PadButton(layout_.Path(button), seatButton);
    // Seat 0 means the pad has no player yet; its start then goes to the menu.
    const bool playersStart =
        ofSeat && seatButton == SeatControls::Button::Start && seats_.SeatOf(device) != 0;
    if (menu && !playersStart) {
        if (menuPress) menuPress(button);
        return;
    }
    if (ofSeat) seats_.Press(device, seatButton);
}

}  // namespace play
