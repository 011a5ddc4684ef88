#pragma once
// Rain and snow: particle boxes that ride above the main camera, so the
// weather is everywhere the player looks at the price of one box of drops.
namespace ss {
class GameObject;
}

namespace look {

ss::GameObject* BuildRain();
ss::GameObject* BuildSnow();

}  // namespace look
