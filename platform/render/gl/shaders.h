#pragma once
// GLSL sources, written in the subset shared by desktop GL 3.3 core and
// GLES 3.0: each gets its `#version` line (and precision) prepended at
// compile time, so a phone build compiles the same text.
namespace ss::gl {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

constexpr int kMaxParts = 32;
constexpr int kMaxLamps = 4;

}  // namespace ss::gl
