/*
 * Parses a script into a list of commands and plays it back between frames. Load checks each line
 * and keeps its number with the command, so a malformed line is reported before anything runs.
 * Tick works through the list from next_ until a command has to wait, and the next call resumes at
 * the same place. A command that fails leaves its message in error_.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/trace.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/store/settings.h"
#include "platform/ui/button.h"

namespace {

// The finite test is needed because from_chars accepts "inf" and "nan"; a `wait` for either would
// never end, as no clock value reaches it.
bool ToDouble(const std::string& s, double* out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(*out);
}

bool ToInt(const std::string& s, int* out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Splits on blanks; the last argument of `set` may hold blanks.
std::vector<std::string> Words(const std::string& line, size_t maxWords) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    // The last word allowed takes the rest of the line. With a limit of 4, `set title string Big
    // City` gives "Big  City" as its fourth word, inner blanks kept.
    if (out.size() + 1 == maxWords) {
      // Trims trailing blanks and the carriage return of a Windows line end. The character at i is
      // not blank, so end is at least i.
      size_t end = line.find_last_not_of(" \t\r");
      out.push_back(line.substr(i, end + 1 - i));
      break;
    }
    size_t j = i;
    while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
    out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

}  // namespace

std::optional<Script> Script::Load(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot be read";
    return std::nullopt;
  }
  Script s;
  s.file_ = path;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    auto words = Words(text, 4);
    // Only a '#' that starts the first word makes a comment; later in the line it is part of an
    // argument.
    if (words.empty() || words[0][0] == '#') continue;
    Command c{line, words[0], {words.begin() + 1, words.end()}};
    auto bad = [&](const std::string& what) {
      *error = path + ":" + std::to_string(line) + ": " + c.verb + ": " + what;
      return std::nullopt;
    };
    const size_t n = c.args.size();
    if (c.verb == "wait" || c.verb == "frames") {
      if (n != 1 || !ToDouble(c.args[0], &c.number) || c.number < 0) return bad("needs one number >= 0");
    } else if (c.verb == "click" || c.verb == "screenshot") {
      if (n != 1) return bad("needs one argument");
    } else if (c.verb == "axis") {
      if (n != 2 || !ToDouble(c.args[1], &c.number)) return bad("needs a name and a number");
    } else if (c.verb == "button") {
      if (n != 2 || (c.args[1] != "down" && c.args[1] != "up")) return bad("needs a name and down or up");
    } else if (c.verb == "set") {
      if (n != 3) return bad("needs KEY int|float|string VALUE");
      int i;
      double d;
      const std::string& type = c.args[1];
      // An int or float must parse in full, a string takes any text, and any other type name is
      // refused. `set lives int 3.5` fails because ToInt stops at the point.
      if (type == "int" ? !ToInt(c.args[2], &i) : type == "float" ? !ToDouble(c.args[2], &d) : type != "string")
        return bad("bad type or value: " + type + " " + c.args[2]);
    } else if (c.verb == "call") {
      if (n < 1 || n > 2 || (n == 2 && !ToDouble(c.args[1], &c.number))) return bad("needs an action and an optional number");
      if (!Actions().count(c.args[0])) return bad("unknown action " + c.args[0]);
    } else if (c.verb == "quit") {
      if (n != 0) return bad("takes no arguments");
    } else {
      return bad("unknown command");
    }
    // c.number keeps its default of 0 where the line gave none, which is what a `call` without a
    // number passes on.
    s.commands_.push_back(std::move(c));
  }
  return s;
}

Script::Status Script::Fail(const Command& c, const std::string& what) {
  error_ = file_ + ":" + std::to_string(c.line) + ": " + c.verb + " " + (c.args.empty() ? "" : c.args[0]) + ": " + what;
  return Status::Failed;
}

Script::Status Script::Tick(ss::World& world) {
  const ss::TimeState& t = world.time();
  while (next_ < commands_.size()) {
    const Command& c = commands_[next_];
    // A `wait` or `frames` stays the current command until its target is reached: the first visit
    // sets the target, later visits are tested here, and next_ moves on only then. `wait 0` sets a
    // target of now and passes within the same Tick.
    if (waiting_) {
      bool done = c.verb == "wait" ? t.unscaledTime + 1e-9 >= waitUntil_ : t.frameCount >= waitFrame_;
      if (!done) return Status::Running;
      waiting_ = false;
      ++next_;
      continue;
    }
    // Placed after the waiting test, so a long wait is traced once and not on every frame.
    ss::Trace::Event("script", {{"line", c.line}, {"command", c.verb}, {"args", c.args}});
    if (c.verb == "wait") {
      waiting_ = true;
      waitUntil_ = t.unscaledTime + c.number;
      continue;
    }
    if (c.verb == "frames") {
      waiting_ = true;
      // The fraction is dropped, so `frames 2.5` waits 2 frames. `frames 3` at frame count 10 sets
      // 13: the Ticks at 10, 11 and 12 return Running and the one at 13 goes on.
      waitFrame_ = t.frameCount + static_cast<long>(c.number);
      continue;
    }
    if (c.verb == "click") {
      ss::GameObject* o = world.Find(c.args[0]);
      ss::Button* b = o ? o->GetComponent<ss::Button>() : nullptr;
      if (!o) return Fail(c, "no active object of that name or path");
      if (!b) return Fail(c, "the object has no button");
      if (!b->Click()) return Fail(c, "the button is disabled or not interactable");
    } else if (c.verb == "axis") {
      ss::Input::SetAxis(c.args[0], static_cast<float>(c.number));
    } else if (c.verb == "button") {
      ss::Input::SetButton(c.args[0], c.args[1] == "down");
    } else if (c.verb == "set") {
      const std::string& key = c.args[0];
      // Load has already checked the text of an int, range included, so stoi does not throw.
      if (c.args[1] == "int")
        ss::Settings::SetInt(key, std::stoi(c.args[2]));
      else if (c.args[1] == "float")
        ss::Settings::SetFloat(key, std::stof(c.args[2]));
      else
        ss::Settings::SetString(key, c.args[2]);
    } else if (c.verb == "call") {
      // Load has checked that the name exists, so the lookup does not insert an empty action.
      if (!Actions()[c.args[0]](c.number)) return Fail(c, "cannot be done now");
    } else if (c.verb == "screenshot") {
      if (!takeScreenshot) return Fail(c, "needs a window (this run is headless)");
      if (!takeScreenshot(c.args[0])) return Fail(c, "could not be written");
      // The picture is taken when this frame renders: let it render before
      // the next command (a `quit` would otherwise end the run first).
      ++next_;
      // Returns with next_ already advanced, so the next Tick does not request the picture again.
      return Status::Running;
    } else if (c.verb == "quit") {
      ++next_;
      return Status::Quit;
    }
    ++next_;
  }
  return Status::Finished;
}
