#pragma once
// Building blocks of the game's screens on the 1920 x 1080 canvas: panels, labels, pictures,
// buttons and bars, placed by their centre in their parent's frame (units from its bottom-left
// corner). The autoplay bot finds buttons by their object names, so each name is unique within
// its screen.
#include <functional>
#include <memory>
#include <string>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/ui/text.h"

namespace engine {
class AudioClip;
class Button;
class GameObject;
class Image;
class Slider;
class Sprite;
class Transform;
class World;
}  // namespace engine

namespace content::ui {

inline constexpr float kCanvasWidth = 1920.0f;
inline constexpr float kCanvasHeight = 1080.0f;
inline const engine::Vector2 kCanvasCentre{kCanvasWidth * 0.5f, kCanvasHeight * 0.5f};

// The screens' palette: orange for the main action, green for rewarded offers, grey for
// choices not taken.
inline const engine::Color kOrange{0.95f, 0.62f, 0.12f, 1.0f};
inline const engine::Color kGreen{0.25f, 0.7f, 0.35f, 1.0f};
inline const engine::Color kGrey{0.3f, 0.3f, 0.35f, 1.0f};

// A screen-space canvas scaled from the 1920 x 1080 reference.
engine::GameObject& Canvas(engine::World& world, const char* name, int sortingOrder = 0);

// An element placed by its centre and size in its parent's frame. In the canvas and its
// full-screen groups, which widen on screens wider than 16:9 (a 20:9 phone), the place across is
// kept as a share of the width.
engine::GameObject& Element(engine::Transform& parent, const std::string& name,
                            engine::Vector2 centre, engine::Vector2 size);
// Keeps an element of such a widening frame at its distance from the nearer side edge instead
// (on-screen controls stay under the thumbs, corner buttons in their corner).
void PinToSide(engine::GameObject& element);

// A coloured rectangle, shown or hidden.
engine::GameObject& Panel(engine::Transform& parent, const std::string& name,
                          engine::Vector2 centre, engine::Vector2 size, const engine::Color& color,
                          bool shown = true);
// A panel over the whole canvas, dimming what lies behind it.
engine::GameObject& Screen(engine::Transform& parent, const std::string& name, bool shown = false,
                           const engine::Color& color = {0.0f, 0.0f, 0.0f, 0.75f});

engine::Text& Label(engine::Transform& parent, const std::string& name, std::string text,
                    engine::Vector2 centre, engine::Vector2 size, int fontSize = 36,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    const engine::Color& color = engine::Color::white());

engine::Image& Picture(engine::Transform& parent, const std::string& name,
                       std::shared_ptr<engine::Sprite> sprite, engine::Vector2 centre,
                       engine::Vector2 size);

// Plays `clip` flat on the interface's speaker (an object of that name, made on first use).
inline constexpr const char* kInterfaceSpeaker = "Interface Speaker";
void PlayInterfaceSound(const std::shared_ptr<engine::AudioClip>& clip);

// The Button of every button of the interface, added to `go`: its first listener plays the
// interface's click, so all of them sound alike.
engine::Button& ClickingButton(engine::GameObject& go);

// A button with a coloured face and a centred label; `onClick` runs on each click (after its
// click sound).
engine::Button& Button(engine::Transform& parent, const std::string& name, std::string label,
                       engine::Vector2 centre, engine::Vector2 size, std::function<void()> onClick,
                       const engine::Color& face = kOrange, int fontSize = 34);

// A button that shows or hides `target`.
engine::Button& ToggleButton(engine::Transform& parent, const std::string& name, std::string label,
                             engine::Vector2 centre, engine::Vector2 size,
                             engine::GameObject& target, bool show,
                             const engine::Color& face = kGrey);

// A bar on a dark track that fills from the left; returns the fill.
engine::Image& Bar(engine::Transform& parent, const std::string& name, engine::Vector2 centre,
                   engine::Vector2 size, const engine::Color& fill, float amount = 0.0f);

// A horizontal slider on a dark track from `min` to `max`, at `value`, with a filled part and a
// white handle that follow the value; listeners go on its onValueChanged.
engine::Slider& ValueSlider(engine::Transform& parent, const std::string& name,
                            engine::Vector2 centre, engine::Vector2 size, float min, float max,
                            float value, const engine::Color& fill);

// On-screen controls, faint white, pinned to their side: while a finger holds one it drives the
// device control at `controlPath` (such as "<Gamepad>/rightTrigger"), so the actions bound to
// that control react.
// A button of `size` with a label, and a stick whose knob (the object named `name`, inside its
// base "<name> Base") moves up to 110 units from its rest.
engine::GameObject& ControlButton(engine::Transform& parent, const std::string& name,
                                  std::string label, const char* controlPath,
                                  engine::Vector2 centre, float size = 150.0f);
engine::GameObject& ControlStick(engine::Transform& parent, const std::string& name,
                                 const char* controlPath, engine::Vector2 centre);

// A message panel with a close button ("确定"), hidden.
engine::GameObject& Notice(engine::Transform& parent, const std::string& name, std::string text);

}  // namespace content::ui
