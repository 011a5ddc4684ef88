#pragma once
// The automation script: one command a line, run between frames.
//
//   wait S                      real seconds
//   frames N
//   click NAME                  the active, interactable button on the object of that name or path
//   axis NAME VALUE
//   button NAME down|up
//   set KEY int|float|string VALUE
//   screenshot FILE             needs a window
//   call ACTION [NUMBER]        a game action by name (script_actions.h)
//   quit
//
// Blank lines and lines starting with '#' are skipped. Errors name the file
// and the line.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ss {
class World;
}

class Script {
 public:
  enum class Status { Running, Finished, Quit, Failed };

  // Parses the whole file up front so that a typo fails before the run.
  static std::optional<Script> Load(const std::string& path, std::string* error);

  // Runs commands until one has to wait for later frames.
  Status Tick(ss::World& world);
  const std::string& error() const { return error_; }

  // What `call` can run, registered by name before Load. The action gets the
  // optional number (0 without one) and returns false when it cannot act now.
  using Action = std::function<bool(double argument)>;
  static void AddAction(const std::string& name, Action action) { Actions()[name] = std::move(action); }

  // Set by the windowed loop; without it `screenshot` is an error.
  std::function<bool(const std::string& file)> takeScreenshot;

 private:
  struct Command {
    int line;
    std::string verb;
    std::vector<std::string> args;
    double number = 0;
  };
  Status Fail(const Command& c, const std::string& what);
  static std::map<std::string, Action>& Actions() {
    static std::map<std::string, Action> actions;
    return actions;
  }

  std::string file_;
  std::vector<Command> commands_;
  size_t next_ = 0;
  bool waiting_ = false;
  double waitUntil_ = 0;
  long waitFrame_ = 0;
  std::string error_;
};
