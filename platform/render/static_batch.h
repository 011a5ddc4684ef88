#pragma once
// Static batching: the mesh renderers under a root that never move (the
// city's roads, buildings, parks) are merged into one mesh per material, or
// one per material and grid cell when `cellSize` > 0 so that culling still
// drops what is off screen. The originals stay in the scene (their tags and
// colliders still count) with their renderers disabled.
namespace ss {

class GameObject;

struct StaticBatchResult {
  int sourceRenderers = 0;
  int batches = 0;
};

StaticBatchResult CombineStatic(GameObject& root, float cellSize = 0);

}  // namespace ss
