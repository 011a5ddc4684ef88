#pragma once
// An animation controller on a scene object. Disabling it freezes its
// animation where it is.
#include "platform/engine/behaviour.h"

namespace ss {

class Animator : public Behaviour {};

}  // namespace ss
