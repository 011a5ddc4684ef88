/*
 * Runs one prefs subcommand against the settings store and turns the outcome into text and an exit
 * code. Arguments are checked in full before the store is opened. Listing and lookup both read the
 * store's List() and format through ValueText, while set and delete end in WriteResult, which
 * decides whether the change reached the file.
 */
#include "platform/store/prefs_command.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>

#include "platform/store/settings_store.h"

namespace ss {

namespace {

constexpr const char* kUsage =
    "usage: shiftstrike prefs list | get KEY | set KEY int|float|string VALUE | delete KEY";

// The whole text must be the number: "12abc", " 12" and out-of-range values
// are refused rather than half-read.
std::optional<int> ParseInt(const std::string& text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// Finite 32-bit floats only: nan and inf are never meaningful progress, and a
// value beyond float range would silently become inf.
std::optional<float> ParseFloat(const std::string& text) {
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // "1e39" is stopped by the range error in ec, whereas "nan" and "inf" parse successfully and are
  // caught by isfinite.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string FormatFloat(float v) {
  char text[32];
  // to_chars picks the shortest text that reads back as the same float, such as 0.1, and writes no
  // terminator, hence the string built from the range.
  auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

// One entry per line even for keys or strings holding tabs or newlines.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      // The backslash is escaped too, so a real tab, printed as \t, stays distinct from a
      // backslash followed by the letter t, printed as \\t.
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string ValueText(const SettingsStore::Entry& e) {
  switch (e.type) {
    case SettingsStore::Entry::Type::Int: return std::to_string(e.intValue);
    case SettingsStore::Entry::Type::Float: return FormatFloat(e.floatValue);
    case SettingsStore::Entry::Type::String: return e.stringValue;
  }
  return {};
}

int Usage(std::ostream& err, const std::string& problem) {
  err << "prefs: " << problem << "\n" << kUsage << "\n";
  return 2;
}

int BadArgs(std::ostream& err, const std::string& problem) {
  err << "prefs: " << problem << "\n";
  return 2;
}

// A write that stayed in memory (fallback store, disk error) must not look
// like success to a script.
int WriteResult(const SettingsStore& store, std::ostream& err) {
  // This test has to come first: a memory store accepts the write and leaves LastError() empty, so
  // the next test alone would report success.
  if (!store.Persistent()) {
    err << "prefs: the settings file could not be opened; nothing was changed\n";
    return 1;
  }
  if (!store.LastError().empty()) {
    err << "prefs: " << store.LastError() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir) {
  return RunPrefsCommand(args, dataDir, std::cout, std::cerr);
}

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err) {
  if (args.empty()) return Usage(err, "missing subcommand");
  const std::string& cmd = args[0];
  // The counts include the subcommand itself, so "set KEY int 5" makes 4; 0 marks an unknown name.
  const size_t expected = cmd == "list" ? 1 : cmd == "get" || cmd == "delete" ? 2 : cmd == "set" ? 4 : 0;
  if (expected == 0) return Usage(err, "unknown subcommand '" + cmd + "'");
  if (args.size() != expected) {
    const char* form = cmd == "list" ? "list" : cmd == "get" ? "get KEY" : cmd == "delete" ? "delete KEY"
                                                                                             : "set KEY int|float|string VALUE";
    return BadArgs(err, std::string("expected: shiftstrike prefs ") + form);
  }

  // Check the value before opening anything, so a typo leaves no trace.
  std::optional<int> intValue;
  std::optional<float> floatValue;
  if (cmd == "set") {
    const std::string& type = args[2];
    const std::string& text = args[3];
    if (type == "int") {
      if (!(intValue = ParseInt(text))) return BadArgs(err, "'" + text + "' is not a 32-bit integer");
    } else if (type == "float") {
      if (!(floatValue = ParseFloat(text))) return BadArgs(err, "'" + text + "' is not a finite 32-bit float");
    } else if (type != "string") {
      return BadArgs(err, "unknown type '" + type + "' (int, float or string)");
    }
  }

  // Opening has effects even for list and get: a missing folder or database is created, an
  // unreadable file is moved aside, and the store's own messages go to stderr, not to err.
  std::unique_ptr<SettingsStore> store = SettingsStore::Open(dataDir);

  if (cmd == "list") {
    for (const SettingsStore::Entry& e : store->List()) {
      out << Escape(e.key) << '\t' << SettingsStore::TypeName(e.type) << '\t' << Escape(ValueText(e)) << '\n';
    }
    return 0;
  }

  const std::string& key = args[1];
  if (cmd == "get") {
    // The key's type is not known here and a typed getter would give its default on a mismatch, so
    // the entries are searched instead.
    for (const SettingsStore::Entry& e : store->List()) {
      if (e.key == key) {
        out << ValueText(e) << '\n';
        return 0;
      }
    }
    err << "prefs: no key '" << key << "'\n";
    return 1;
  }

  if (cmd == "delete") {
    if (!store->HasKey(key)) {
      err << "prefs: no key '" << key << "'\n";
      return 1;
    }
    store->DeleteKey(key);
    return WriteResult(*store, err);
  }

  // The optionals are tested for presence, not value, so "set KEY int 0" does store 0; with both
  // empty the type was string.
  if (intValue) store->SetInt(key, *intValue);
  else if (floatValue) store->SetFloat(key, *floatValue);
  else store->SetString(key, args[3]);
  return WriteResult(*store, err);
}

}  // namespace ss
