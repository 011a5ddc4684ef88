// Analytics on the desktop: progression events appended as JSON lines.
#include <gmock/gmock.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/services/analytics.h"
#include "support/temp_dir.h"
#include "support/trace_capture.h"

namespace ss::testing {
namespace {

// Each line is parsed on its own, so a half-written or merged line throws in parse and fails the
// test, while an absent file simply gives an empty vector.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(FileAnalyticsTest, EachProgressionEventIsOneLineAppendedAndTraced) {
  sstest::TempDir dir;
  auto file = dir.path() / "analytics.jsonl";
  TraceCapture trace;
  {
    // The inner scope destroys the first writer before the second opens the same path, which
    // stands in for two separate runs.
    FileAnalytics a(file);
    a.ProgressionEvent(ProgressionStatus::Start, "Level 4 Won");
  }
  FileAnalytics again(file);  // a later run adds to the same file
  again.ProgressionEvent(ProgressionStatus::Start, "Level 0 Lost");

  // The second writer is still alive here, so its event has to be readable in the file without
  // waiting for the destructor.
  auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "Level 4 Won");
  EXPECT_EQ(lines[0]["status"], "Start");
  EXPECT_EQ(lines[0]["status_value"], 1);
  EXPECT_EQ(lines[1]["name"], "Level 0 Lost");
  EXPECT_TRUE(lines[1]["time"].is_string());
  auto traced = trace.Events("analytics");
  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[0]["name"], "Level 4 Won");
}

TEST(FileAnalyticsTest, AnUnwritableFileCostsTheEventNotTheGame) {
  sstest::TempDir dir;
  FileAnalytics a(dir.path() / "no" / "such" / "folder" / "analytics.jsonl");
  ::testing::internal::CaptureStderr();
  a.ProgressionEvent(ProgressionStatus::Start, "Level 1 Won");
  a.ProgressionEvent(ProgressionStatus::Start, "Level 2 Won");
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(err, ::testing::HasSubstr("analytics cannot be written"));
  // The second search starts one character past the first match, so npos means that two failed
  // events produced a single message.
  EXPECT_EQ(err.find("cannot be written", err.find("cannot be written") + 1), std::string::npos) << "said once: " << err;
}

TEST(FileAnalyticsTest, InstalledServiceIsFoundAndUninstalledWithIt) {
  sstest::TempDir dir;
  {
    // The scope ends the service's life while it is installed; its destructor has to clear the
    // global pointer, or Instance would return a dangling address.
    FileAnalytics a(dir.path() / "a.jsonl");
    AnalyticsService::Install(&a);
    EXPECT_EQ(AnalyticsService::Instance(), &a);
  }
  EXPECT_EQ(AnalyticsService::Instance(), nullptr);
}

}  // namespace
}  // namespace ss::testing
