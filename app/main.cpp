// ShiftStrike: command line, the settings store, content, and the loop.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/headless_loop.h"
#include "app/options.h"
#include "app/script.h"
#include "app/window_loop.h"
#include "app/script_actions.h"
#include "content/register.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/random.h"
#include "platform/engine/trace.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/nav/nav_mesh_system.h"
#include "platform/physics/physics_system.h"
#include "platform/services/analytics.h"
#include "platform/services/house_adverts.h"
#include "platform/store/data_dir.h"
#include "platform/store/prefs_command.h"
#include "platform/store/settings.h"
#include "platform/store/settings_store.h"
#include "progress/keys.h"

namespace {

const char* kFirstScene = "GamePlay";

// Prints the message and hands the code back for main to return. Code 2 stands for a bad option,
// trace path, script file or scene name, and 1 for content that fails to register; both loops
// return 3 when a script fails while running.
int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "shiftstrike: %s\n", message.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "shiftstrike: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  std::filesystem::path dataDir = ss::ResolveDataDir(options.dataDir);
  // Returns before the trace, script, content or world are set up: the command works from its
  // arguments and the data folder alone.
  if (options.prefs) return ss::RunPrefsCommand(options.prefsArgs, dataDir);

  if (!options.trace.empty() && !ss::Trace::Open(options.trace))
    return Fail("cannot write the trace to " + options.trace, 2);

  std::optional<Script> script;
  // Has to come before Script::Load, which refuses a `call` whose action is not registered yet.
  RegisterScriptActions();
  if (!options.script.empty()) {
    script = Script::Load(options.script, &error);
    if (!script) return Fail(error, 2);
  }

  auto store = ss::SettingsStore::Open(dataDir);
  ss::Settings::Install(store.get());
  ss::Random::Seed(options.seed);

  if (!RegisterContent(&error)) return Fail(error, 1);

  // Declared outside the world's block, so it outlives the world and its systems.
  ss::FileAnalytics analytics(dataDir / "analytics.jsonl");
  ss::AnalyticsService::Install(&analytics);

  // With nowhere to show a window the game plays headless rather than fail.
  bool headless = options.headless || (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"));
  if (headless && !options.headless) std::fprintf(stderr, "shiftstrike: no display found, running headless\n");

  int code = 0;
  {
    // The world lives in its own block so that it and its systems are destroyed before the
    // settings store is closed and the trace ends; code that runs during that teardown can still
    // reach both.
    ss::World world;
    world.AddSystem(std::make_unique<ss::InputSystem>());
    world.AddSystem(std::make_unique<ss::PhysicsSystem>(world));
    world.AddSystem(std::make_unique<ss::NavMeshSystem>(world));
    world.AddSystem(ss::AudioSystem::Create(headless));
    ss::HouseAdvertsConfig ads;
    ads.off = options.noAds;
    ads.offKey = keys::house_ads_off;
    ss::AdvertService::Install(world.AddSystem(std::make_unique<ss::HouseAdverts>(world, ads)));
    std::string scene = options.scene.empty() ? kFirstScene : options.scene;
    if (!world.LoadScene(scene)) {
      code = Fail("no scene named " + scene, 2);
    } else {
      // Borrowed from the optional above, which outlives the loop; null means no script.
      Script* s = script ? &*script : nullptr;
      code = headless ? RunHeadless(world, options, s) : RunWindowedGame(world, options, s);
    }
  }
  // Uninstalled before the reset, so Settings is not left holding a pointer to a destroyed store.
  ss::Settings::Install(nullptr);
  store.reset();
  ss::Trace::Close();
  return code;
}
