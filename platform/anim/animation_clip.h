#pragma once
// An animation clip: keyframes of local position, rotation and scale on named
// child transforms, a duration, a loop flag and timed events. Tracks are
// addressed by a path of child names from the animated object ("Wings/Left");
// the empty path is the object itself, whose motion is the root motion.
// Between keys values are interpolated linearly (rotations by slerp); before
// the first key and after the last the end values hold.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ss {

class Transform;

struct VectorKey {
  float time = 0;
  glm::vec3 value{0.0f};
};

struct RotationKey {
  float time = 0;
  glm::quat value{1, 0, 0, 0};
};

// Keys of one transform; an empty key list leaves that property alone.
struct AnimationTrack {
  std::string path;
  std::vector<VectorKey> position;
  std::vector<RotationKey> rotation;
  std::vector<VectorKey> scale;

  AnimationTrack& Position(float time, const glm::vec3& v);
  AnimationTrack& Rotation(float time, const glm::quat& q);
  AnimationTrack& EulerDegrees(float time, const glm::vec3& degrees);
  AnimationTrack& Scale(float time, const glm::vec3& v);
  // Writes the pose at `time` to the transform.
  void Apply(Transform& target, float time) const;
};

// At `time` seconds into the clip the animator calls the receiver named
// `function` on the behaviours of its object.
struct AnimationEvent {
  float time = 0;
  std::string function;
};

class AnimationClip {
 public:
  std::string name;
  float duration = 1;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // kept sorted by time

  AnimationClip() = default;
  AnimationClip(std::string clipName, float clipDuration, bool looping = false)
      : name(std::move(clipName)), duration(clipDuration), loop(looping) {}

  // The track of `path`, added on first use.
  AnimationTrack& Track(std::string_view path);
  void AddEvent(float time, std::string function);

  static glm::vec3 Sample(const std::vector<VectorKey>& keys, float time);
  static glm::quat Sample(const std::vector<RotationKey>& keys, float time);
};

}  // namespace ss
