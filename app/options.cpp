/*
 * Turns the argument list into an Options in one pass from left to right. An option given twice
 * keeps its last value, and the first error stops the pass with the earlier fields already set.
 * The word prefs ends normal parsing: what follows is collected for the prefs command, apart from
 * --data-dir and its value.
 */
#include "app/options.h"

#include <charconv>
#include <cstring>

namespace {

// Accepts the text only if the number uses all of it: "60" passes, while "60x", "+60" and an empty
// argument fail, as does a value out of range for T.
template <class T>
bool ParseNumber(const char* text, T* out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, *out);
  return ec == std::errc() && p == end;
}

}  // namespace

const char* UsageText() {
  return "usage: shiftstrike [--headless] [--scene NAME] [--frames N | --seconds S] [--seed N]\n"
         "                   [--data-dir DIR] [--script FILE] [--trace FILE|-] [--screenshot FILE] [--no-ads]\n"
         "       shiftstrike prefs list | get KEY | set KEY int|float|string VALUE | delete KEY\n";
}

bool ParseOptions(int argc, char** argv, Options* o, std::string* error) {
  int i = 1;
  // --data-dir may come before "prefs".
  auto value = [&](const char* flag) -> const char* {
    if (i + 1 >= argc) {
      *error = std::string(flag) + " needs a value";
      return nullptr;
    }
    // Moves i onto the value, so the loop's own ++i then goes on to the next option.
    return argv[++i];
  };
  for (; i < argc; ++i) {
    std::string a = argv[i];
    const char* v = nullptr;
    if (a == "prefs") {
      o->prefs = true;
      for (++i; i < argc; ++i) {
        // As the very last word, --data-dir has no value to take and is passed on with the other
        // arguments.
        if (std::string(argv[i]) == "--data-dir" && i + 1 < argc) {
          o->dataDir = argv[++i];
          continue;
        }
        o->prefsArgs.push_back(argv[i]);
      }
      return true;
    } else if (a == "--headless") {
      o->headless = true;
    } else if (a == "--no-ads") {
      o->noAds = true;
    } else if (a == "--help" || a == "-h") {
      o->help = true;
    } else if (a == "--scene") {
      if (!(v = value("--scene"))) return false;
      o->scene = v;
    } else if (a == "--frames") {
      if (!(v = value("--frames"))) return false;
      if (!ParseNumber(v, &o->frames) || o->frames < 0) return *error = "--frames needs a whole number >= 0", false;
    } else if (a == "--seconds") {
      if (!(v = value("--seconds"))) return false;
      // Written as !(x >= 0) because from_chars can read "nan", for which x < 0 would be false
      // too.
      if (!ParseNumber(v, &o->seconds) || !(o->seconds >= 0)) return *error = "--seconds needs a number >= 0", false;
    } else if (a == "--seed") {
      if (!(v = value("--seed"))) return false;
      // The field is unsigned, so from_chars itself refuses a minus sign and no range test is
      // needed.
      if (!ParseNumber(v, &o->seed)) return *error = "--seed needs a whole number >= 0", false;
    } else if (a == "--data-dir") {
      if (!(v = value("--data-dir"))) return false;
      o->dataDir = v;
    } else if (a == "--script") {
      if (!(v = value("--script"))) return false;
      o->script = v;
    } else if (a == "--trace") {
      if (!(v = value("--trace"))) return false;
      o->trace = v;
    } else if (a == "--screenshot") {
      if (!(v = value("--screenshot"))) return false;
      o->screenshot = v;
    } else {
      *error = "unknown option " + a;
      return false;
    }
  }
  return true;
}
