// The settings store against the bare SQLite C API doing the same work: the
// same file layout, pragmas and upsert, 10,000 autocommitted writes and their
// read-back. The store's reads come from its cache; the baseline's from
// SELECTs. Run: build/RelWithDebInfo/store_bench
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/store/settings_store.h"
#include "platform/store/store_schema.h"

namespace {

constexpr int kWrites = 10000;
// A multiple of 3, so a key keeps one kind: n and n + 150 leave the same remainder by 3. Each key
// is written 66 or 67 times. With 100 instead, the kinds would rotate and there would be 300
// distinct keys.
constexpr int kKeys = 150;  // writes mostly update existing keys, as a game does

using Clock = std::chrono::steady_clock;

struct Op {
  std::string key;
  int kind;  // 0 int, 1 float, 2 string
  int i;
  float f;
  std::string s;
};

// Built once on the first call and handed out by reference, so both sides replay one identical
// list, and its strings outlive the statements that bind them without copying.
const std::vector<Op>& Ops() {
  static const std::vector<Op> ops = [] {
    std::vector<Op> v;
    for (int n = 0; n < kWrites; ++n) {
      const int kind = n % 3;
      const char* prefix = kind == 0 ? "int_" : kind == 1 ? "float_" : "string_";
      // n = 301 gives kind 1, key float_1, the number 150.5 and the text "value 301". All three
      // values are filled in; kind picks the one that is written.
      v.push_back({prefix + std::to_string(n % kKeys), kind, n, n * 0.5f, "value " + std::to_string(n)});
    }
    return v;
  }();
  return ops;
}

class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the real name over the six X's in place. If it fails, path stays empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "ss-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// Per-write and per-read microseconds of the last run of each benchmark.
struct Timing {
  double writeUs = 0, readUs = 0;
};
// Filled by Report while the benchmarks run and read by main afterwards; a later run of the same
// name overwrites the earlier one.
std::map<std::string, Timing> results;

double MicrosPer(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / kWrites; }

void Report(benchmark::State& state, const std::string& name, Clock::duration writes, Clock::duration reads) {
  Timing& t = results[name];
  t.writeUs = MicrosPer(writes);
  t.readUs = MicrosPer(reads);
  state.counters["write_us"] = t.writeUs;
  state.counters["read_us"] = t.readUs;
}

void BM_SettingsStore(benchmark::State& state) {
  Clock::duration writes{}, reads{};
  for (auto _ : state) {
    // Declared before the store and so destroyed after it: the directory goes once the store is
    // gone.
    TempDir dir;
    auto store = ss::SettingsStore::Open(dir.path);
    if (!store->Persistent()) state.SkipWithError("store fell back to memory");
    auto t0 = Clock::now();
    for (const Op& op : Ops()) {
      if (op.kind == 0) store->SetInt(op.key, op.i);
      else if (op.kind == 1) store->SetFloat(op.key, op.f);
      else store->SetString(op.key, op.s);
    }
    auto t1 = Clock::now();
    // The sum gives the reads a visible result, so that the compiler cannot drop them.
    long sum = 0;
    for (const Op& op : Ops()) {
      if (op.kind == 0) sum += store->GetInt(op.key);
      else if (op.kind == 1) sum += static_cast<long>(store->GetFloat(op.key));
      else sum += static_cast<long>(store->GetString(op.key).size());
    }
    benchmark::DoNotOptimize(sum);
    auto t2 = Clock::now();
    writes = t1 - t0;
    reads = t2 - t1;
  }
  Report(state, "store", writes, reads);
}

// Open, exec and prepare succeed with OK, a step with DONE or ROW; other codes mark the run as
// failed with SQLite's message. The caller still carries on with its next statement.
void Check(benchmark::State& state, int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) state.SkipWithError(sqlite3_errmsg(db));
}

// range(0): 1 NORMAL, 2 FULL.
void BM_BareSqlite(benchmark::State& state) {
  const bool full = state.range(0) == 2;
  const char* syncPragma = full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
  Clock::duration writes{}, reads{};
  for (auto _ : state) {
    TempDir dir;
    sqlite3* db = nullptr;
    Check(state, sqlite3_open_v2((dir.path / "progress.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr),
          db);
    sqlite3_busy_timeout(db, ss::kBusyTimeoutMs);
    Check(state, sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), db);
    // In WAL mode NORMAL commits without syncing the log each time, while FULL syncs it at each
    // commit, which is where the two runs part.
    Check(state, sqlite3_exec(db, syncPragma, nullptr, nullptr, nullptr), db);
    Check(state, sqlite3_exec(db, ss::kCreateSql, nullptr, nullptr, nullptr), db);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    // Statements are compiled against the schema, so the table has to exist by now.
    Check(state, sqlite3_prepare_v2(db, ss::kUpsertSql, -1, &upsert, nullptr), db);
    Check(state, sqlite3_prepare_v2(db, "SELECT type, value FROM settings WHERE key = ?1", -1, &select, nullptr), db);

    auto t0 = Clock::now();
    for (const Op& op : Ops()) {
      sqlite3_bind_text(upsert, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_STATIC);
      if (op.kind == 0) {
        sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 3, op.i);
      } else if (op.kind == 1) {
        sqlite3_bind_text(upsert, 2, "float", -1, SQLITE_STATIC);
        sqlite3_bind_double(upsert, 3, op.f);
      } else {
        sqlite3_bind_text(upsert, 2, "string", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 3, op.s.data(), static_cast<int>(op.s.size()), SQLITE_STATIC);
      }
      // No transaction is open, so each step commits by itself. The reset then readies the
      // statement for the next round; binding to one that has been stepped but not reset fails.
      Check(state, sqlite3_step(upsert), db);
      sqlite3_reset(upsert);
    }
    auto t1 = Clock::now();
    long sum = 0;
    for (const Op& op : Ops()) {
      sqlite3_bind_text(select, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_STATIC);
      if (sqlite3_step(select) == SQLITE_ROW) {
        // Columns count from 0 but parameters from 1, so 1 here is the value column.
        // sqlite3_column_bytes gives the length of the text, as size() does on the store's side.
        if (op.kind == 0) sum += sqlite3_column_int(select, 1);
        else if (op.kind == 1) sum += static_cast<long>(sqlite3_column_double(select, 1));
        else sum += sqlite3_column_bytes(select, 1);
      }
      sqlite3_reset(select);
    }
    benchmark::DoNotOptimize(sum);
    auto t2 = Clock::now();
    writes = t1 - t0;
    reads = t2 - t1;
    // sqlite3_close refuses a connection that still has open statements, so they go first.
    sqlite3_finalize(upsert);
    sqlite3_finalize(select);
    sqlite3_close(db);
  }
  Report(state, full ? "bare FULL" : "bare NORMAL", writes, reads);
}

// One run of 10,000 writes is already several seconds with FULL; repeats
// would add little.
BENCHMARK(BM_SettingsStore)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareSqlite)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\nper operation, %d writes over %d keys (store uses %s):\n", kWrites, kKeys, ss::kSynchronousPragma);
  for (const auto& [name, t] : results) {
    std::printf("  %-12s write %8.2f us   read %8.3f us\n", name.c_str(), t.writeUs, t.readUs);
  }
  // The matching baseline is the one that syncs as the store does; these names must stay the ones
  // passed to Report.
  const bool storeFull = std::string(ss::kSynchronousPragma).find("FULL") != std::string::npos;
  auto store = results.find("store");
  auto bare = results.find(storeFull ? "bare FULL" : "bare NORMAL");
  // A command line filter may leave a run out, and then the ratio is skipped. The two ratios are
  // turned opposite ways: above 1, the write ratio means a slower store, the read ratio a faster
  // one.
  if (store != results.end() && bare != results.end() && bare->second.writeUs > 0 && store->second.readUs > 0) {
    std::printf("  store/bare write ratio %.2f, bare/store read ratio %.0f\n", store->second.writeUs / bare->second.writeUs,
                bare->second.readUs / store->second.readUs);
  }
  auto normal = results.find("bare NORMAL"), full = results.find("bare FULL");
  if (normal != results.end() && full != results.end() && normal->second.writeUs > 0) {
    std::printf("  FULL/NORMAL write ratio %.1f\n", full->second.writeUs / normal->second.writeUs);
  }
  return 0;
}
