#include "platform/ui/button.h"

#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"

namespace ss {

bool Button::Click() {
  if (!CanClick()) return false;
  Trace::Event("click", {{"button", gameObject().Path()}});
  auto listeners = listeners_;  // a handler may destroy this button
  for (auto& l : listeners) l();
  return true;
}

}  // namespace ss
