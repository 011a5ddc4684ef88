/*
 * Builds keyframe tracks and evaluates them at a point in time. The builder methods and AddEvent
 * insert through one helper that keeps each list ordered by time, and the binary search behind
 * sampling depends on that order. Apply samples each list that has keys, and sampling asks Locate
 * for a key and a blend towards the next one. Code that fills the public vectors directly has to
 * keep them sorted itself.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>

#include "platform/engine/transform.h"

namespace ss {

namespace {

// Keys are appended in any order by content code; keep them sorted so that
// sampling can binary-search.
template <class Key>
void InsertSorted(std::vector<Key>& keys, Key k) {
  // A key with a time already present goes after the existing ones, so at exactly that time the
  // key added last wins. Two keys at one time therefore make a step.
  auto at = std::upper_bound(keys.begin(), keys.end(), k.time, [](float t, const Key& e) { return t < e.time; });
  keys.insert(at, std::move(k));
}

// Index of the last key at or before `time`, and the blend towards the next.
template <class Key>
size_t Locate(const std::vector<Key>& keys, float time, float& blend) {
  auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& e) { return t < e.time; });
  size_t i = static_cast<size_t>(after - keys.begin());
  if (i == 0) {
    blend = 0;
    return 0;
  }
  if (i == keys.size()) {
    blend = 0;
    return i - 1;
  }
  float span = keys[i].time - keys[i - 1].time;
  // With keys at 1 s and 3 s, time 1.5 gives i = 1 and blend 0.5 / 2 = 0.25, so the caller mixes
  // key 0 a quarter of the way to key 1.
  blend = span > 0 ? (time - keys[i - 1].time) / span : 1.0f;
  return i - 1;
}

}  // namespace

AnimationTrack& AnimationTrack::Position(float time, const glm::vec3& v) {
  InsertSorted(position, VectorKey{time, v});
  return *this;
}

AnimationTrack& AnimationTrack::Rotation(float time, const glm::quat& q) {
  // Slerp expects unit quaternions, so they are normalized once here rather than at each sample.
  InsertSorted(rotation, RotationKey{time, glm::normalize(q)});
  return *this;
}

AnimationTrack& AnimationTrack::EulerDegrees(float time, const glm::vec3& degrees) {
  return Rotation(time, glm::quat(glm::radians(degrees)));
}

AnimationTrack& AnimationTrack::Scale(float time, const glm::vec3& v) {
  InsertSorted(scale, VectorKey{time, v});
  return *this;
}

void AnimationTrack::Apply(Transform& target, float time) const {
  if (!position.empty()) target.SetLocalPosition(AnimationClip::Sample(position, time));
  if (!rotation.empty()) target.SetLocalRotation(AnimationClip::Sample(rotation, time));
  if (!scale.empty()) target.SetLocalScale(AnimationClip::Sample(scale, time));
}

AnimationTrack& AnimationClip::Track(std::string_view path) {
  for (auto& t : tracks)
    if (t.path == path) return t;
  // Growing the vector can move the tracks, so a returned reference holds only until another new
  // path is added.
  tracks.push_back(AnimationTrack{std::string(path)});
  return tracks.back();
}

void AnimationClip::AddEvent(float time, std::string function) {
  InsertSorted(events, AnimationEvent{time, std::move(function)});
}

glm::vec3 AnimationClip::Sample(const std::vector<VectorKey>& keys, float time) {
  if (keys.empty()) return glm::vec3(0.0f);
  float blend = 0;
  size_t i = Locate(keys, time, blend);
  // A zero blend also stands for the last key, where keys[i + 1] would be out of range.
  if (blend <= 0) return keys[i].value;
  return glm::mix(keys[i].value, keys[i + 1].value, blend);
}

glm::quat AnimationClip::Sample(const std::vector<RotationKey>& keys, float time) {
  if (keys.empty()) return glm::quat(1, 0, 0, 0);
  float blend = 0;
  size_t i = Locate(keys, time, blend);
  if (blend <= 0) return keys[i].value;
  return glm::slerp(keys[i].value, keys[i + 1].value, blend);
}

}  // namespace ss
