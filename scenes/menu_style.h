#pragma once
// The look shared by the menu, its panels and the ads test scene: a dark
// backdrop, warm titles, rounded buttons, laid out for a 720 × 1280 portrait
// canvas (positions are canvas units from the parent's centre).

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace scenes::style {

inline constexpr engine::Color kBackdrop{0.07f, 0.08f, 0.11f, 1.0f};
inline constexpr engine::Color kCard{0.13f, 0.15f, 0.20f, 1.0f};  // opaque: nothing behind a card shows through
inline constexpr engine::Color kTitle{0.98f, 0.78f, 0.34f, 1.0f};
inline constexpr engine::Color kBody{0.86f, 0.88f, 0.92f, 1.0f};
inline constexpr engine::Color kDim{0.60f, 0.63f, 0.70f, 1.0f};
inline constexpr engine::Color kPrimary{0.90f, 0.56f, 0.18f, 1.0f};
inline constexpr engine::Color kSecondary{0.24f, 0.30f, 0.42f, 1.0f};
inline constexpr engine::Color kDanger{0.72f, 0.22f, 0.20f, 1.0f};

/// A full-screen panel (stretched over its parent), active or not.
engine::GameObject* Screen(engine::Transform* parent, const std::string& name, engine::Color color, bool active);
/// A holder for a screen's content, `size` canvas units, centred in `parent`
/// and shrunk to fit it where it is smaller (a landscape screen).
engine::Transform* Fitted(engine::Transform* parent, const std::string& name, engine::Vec2 size);
/// A backdrop for a Fitted holder: centred and larger than any screen, so that
/// it covers the whole screen however far the holder shrinks; it takes the
/// taps that miss the holder's content.
engine::Image* Backdrop(engine::Transform* holder, const std::string& name, engine::Color color);
/// A rounded card of `size`, centred at `position`.
engine::Image* Card(engine::Transform* parent, const std::string& name, engine::Vec2 position, engine::Vec2 size);
/// A centred line of text that lets the pointer through.
engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, engine::Vec2 position,
                    engine::Vec2 size, float fontSize, engine::Color color = kBody,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
/// A rounded button with a centred label.
engine::Button* MenuButton(engine::Transform* parent, const std::string& name, const std::string& label,
                           engine::Vec2 position, engine::Vec2 size, engine::Color color = kSecondary,
                           float fontSize = 34);
/// The label of a button made by MenuButton.
engine::Text* ButtonLabel(engine::Button* button);

}  // namespace scenes::style
