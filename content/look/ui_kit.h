#pragma once
// Small builders for the look's screens: panels, labels, icons and stat bars
// on a canvas, in the game's style (rounded dark glass, white bold type).
#include <string>

#include <glm/glm.hpp>

namespace ss {
class GameObject;
class Image;
class Text;
}  // namespace ss

namespace look {

ss::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
// A rectangle at `anchor` of its parent (pivot on the anchor too).
ss::GameObject* MakeRect(const std::string& name, ss::GameObject* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
ss::Image* MakePanel(const std::string& name, ss::GameObject* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                     glm::vec4 color = {0.04f, 0.06f, 0.1f, 0.6f});
ss::Text* MakeLabel(const std::string& name, ss::GameObject* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                    const std::string& text, float fontSize, bool bold = false);
ss::Image* MakeIcon(const std::string& icon, ss::GameObject* parent, glm::vec2 anchor, glm::vec2 position, float size,
                    glm::vec4 color = {1, 1, 1, 1});
// A labelled bar: a dark track with a filled image on top; returns the fill.
ss::Image* MakeStatBar(const std::string& label, ss::GameObject* parent, glm::vec2 position, float width, glm::vec4 color);

}  // namespace look
