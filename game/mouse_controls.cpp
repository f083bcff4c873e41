/*
 * Turns mouse clicks on the plates into presses of logical buttons, and draws the plates. Follow
 * goes through a step's pointer events, finds the plate hit with At and keeps the button it pushed
 * down in held_, which Let pushes up again. Draw only reads shown_ and held_, so it pictures what
 * the last Follow left.
 */
#include "game/mouse_controls.h"

#include "framework/graphics.h"
#include "framework/text.h"
#include "game/palette.h"
#include "game/puzzle_layout.h"

namespace talmeth {

namespace {

using namespace layout;
using Button = Input::Button;

// A plate of the casing's glass in a bronze frame, like the trove's panels;
// held down it glows teal like the machine.
constexpr unsigned int kPlate = palette::Opaque(palette::kInk);
constexpr unsigned int kFrame = palette::Opaque(palette::kBronze);
constexpr unsigned int kHeldPlate = palette::Opaque(palette::kTealD);
constexpr unsigned int kHeldFrame = palette::Opaque(palette::kAqua);

}  // namespace

// Labelled as the page's buttons for fingers are.
const std::array<MouseControls::Control, 5> MouseControls::kControls = {{
    {Button::B, "Undo", kUndoControlX, kUndoControlY},
    {Button::X, "Redo", kRedoControlX, kRedoControlY},
    {Button::Y, "Hint", kHintControlX, kHintControlY},
    {Button::Select, "Reset", kResetControlX, kResetControlY},
    {Button::FullScreen, "Full", kFullControlX, kFullControlY},
}};

const MouseControls::Control* MouseControls::At(const float x, const float y) {
  for (const Control& control : kControls) {
    // The right and bottom edges are left out, so plates that touch never share a pixel.
    if (x >= static_cast<float>(control.x) && x < static_cast<float>(control.x + kControlWidth) &&
        y >= static_cast<float>(control.y) && y < static_cast<float>(control.y + kControlHeight)) {
      return &control;
    }
  }
  return nullptr;
}

void MouseControls::Follow(const Input& input) {
  using Kind = Input::Pointer::Kind;
  shown_ = input.device() == Input::Device::Mouse;
  for (const Input::Pointer& pointer : input.pointer_events()) {
    if (pointer.id != Input::kMouseId) continue;
    // Handled before the place and shown_ are looked at: a held button must come up even when the
    // pointer has left its plate or the plates are hidden.
    if (pointer.kind == Kind::Release || pointer.kind == Kind::Cancel) {
      Let();
      continue;
    }
    const Control* const control = At(pointer.x, pointer.y);
    if (pointer.kind != Kind::Press || !shown_ || control == nullptr) continue;
    // One button at most is held, so a second press without a release between them first lets the
    // earlier one go.
    Let();
    // Remembered only if the push was taken, so that Let sends no release without its press.
    if (Input::push_mouse_button(control->button, true)) held_ = control->button;
  }
}

void MouseControls::Let() {
  if (held_ == Button::None) return;
  Input::push_mouse_button(held_, false);
  held_ = Button::None;
}

void MouseControls::Draw(Graphics& graphics, const Text& text) const {
  if (!shown_) return;
  for (const Control& control : kControls) {
    const bool held = control.button == held_;
    const Graphics::Point top_left{control.x, control.y};
    const Graphics::Point bottom_right{control.x + kControlWidth, control.y + kControlHeight};
    graphics.draw_rect(top_left, bottom_right, held ? kHeldPlate : kPlate, true);
    graphics.draw_rect(top_left, bottom_right, held ? kHeldFrame : kFrame, false);
    // A smaller rise draws the held label one pixel lower.
    const int rise = held ? kControlLabelRise - 1 : kControlLabelRise;
    text.draw(graphics, control.label, control.x + kControlWidth / 2, control.y - rise,
              Text::Alignment::Center);
  }
}

}  // namespace talmeth
