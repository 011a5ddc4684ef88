/*
 * Assembles screen parts from game objects and components: MakeCanvas gives a root, MakeRect
 * places a rectangle under a parent, and the panel, label and icon builders add one drawing
 * component to such a rectangle. Callers get that component back to change later. MakeStatBar
 * combines a label with two images, one inside the other.
 */
#include "content/look/ui_kit.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/icons.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace look {

ss::GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
  ss::GameObject* o = ss::CreateObject(name);
  auto* c = o->AddComponent<ss::Canvas>();
  c->sortingOrder = sortingOrder;
  o->AddComponent<ss::RectTransform>();
  return o;
}

ss::GameObject* MakeRect(const std::string& name, ss::GameObject* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  // A null parent is allowed and makes an object without one.
  ss::GameObject* o = ss::CreateObject(name, parent ? &parent->transform() : nullptr);
  o->AddComponent<ss::RectTransform>()->Place(anchor, position, size);
  return o;
}

ss::Image* MakePanel(const std::string& name, ss::GameObject* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                     glm::vec4 color) {
  auto* img = MakeRect(name, parent, anchor, position, size)->AddComponent<ss::Image>();
  img->sprite = ss::Icon("panel");
  img->color = color;
  img->borderScale = 0.8f;
  return img;
}

ss::Text* MakeLabel(const std::string& name, ss::GameObject* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                    const std::string& text, float fontSize, bool bold) {
  auto* t = MakeRect(name, parent, anchor, position, size)->AddComponent<ss::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->fontStyle = bold ? ss::FontStyle::Bold : ss::FontStyle::Normal;
  t->shadowColor = {0, 0, 0, 0.55f};
  // Text leans to the side it is anchored on: 0 gives left, 1 gives right, and 0.25 to 0.75
  // inclusive stays centred.
  t->alignment = anchor.x > 0.75f ? ss::TextAnchor::MiddleRight : anchor.x < 0.25f ? ss::TextAnchor::MiddleLeft
                                                                                    : ss::TextAnchor::MiddleCenter;
  return t;
}

ss::Image* MakeIcon(const std::string& icon, ss::GameObject* parent, glm::vec2 anchor, glm::vec2 position, float size, glm::vec4 color) {
  auto* img = MakeRect(icon, parent, anchor, position, {size, size})->AddComponent<ss::Image>();
  img->sprite = ss::Icon(icon);
  img->color = color;
  // The box is square, so this keeps a wide or tall icon from being distorted.
  img->preserveAspect = true;
  return img;
}

ss::Image* MakeStatBar(const std::string& label, ss::GameObject* parent, glm::vec2 position, float width, glm::vec4 color) {
  MakeLabel(label + " label", parent, {0, 1}, position, {width, 34}, label, 26, true);
  // The label box is 34 tall, so a step of 40 leaves 6 between it and the track.
  ss::GameObject* track = MakeRect(label + " track", parent, {0, 1}, position + glm::vec2(0, -40), {width, 18});
  auto* back = track->AddComponent<ss::Image>();
  back->color = {1, 1, 1, 0.18f};
  ss::GameObject* fillObj = ss::CreateObject(label + " fill", &track->transform());
  // Stretching ties the fill to the track's size, so the width is given once.
  fillObj->AddComponent<ss::RectTransform>()->Stretch();
  auto* fill = fillObj->AddComponent<ss::Image>();
  fill->color = color;
  // No fill level is set here; that is left to the caller, through the returned image.
  fill->filled = true;
  fill->fillMethod = ss::Image::FillMethod::Horizontal;
  return fill;
}

}  // namespace look
