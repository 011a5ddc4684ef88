#pragma once
// A marker the scenes carry on some sound objects; it does nothing.
#include "platform/engine/behaviour.h"

class audisource : public ss::Behaviour {};
