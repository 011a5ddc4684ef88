#pragma once
// The analytics service: progression events (a status and a name such as
// "Level 4 Won"). One service is installed at a time; with none installed the
// events go nowhere.
#include <filesystem>
#include <string>

namespace ss {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

const char* ProgressionStatusName(ProgressionStatus status);

class AnalyticsService {
 public:
  virtual ~AnalyticsService();

  static AnalyticsService* Instance() { return instance_; }
  static void Install(AnalyticsService* service) { instance_ = service; }  // not owning

  virtual void Initialise() = 0;
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& name) = 0;

 private:
  static inline AnalyticsService* instance_ = nullptr;
};

// The desktop's analytics: one JSON object a line appended to a file
// (analytics.jsonl in the data folder), each event also traced. A file that
// cannot be written costs the event, never the game.
class FileAnalytics : public AnalyticsService {
 public:
  explicit FileAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

  void Initialise() override;
  void ProgressionEvent(ProgressionStatus status, const std::string& name) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  bool warned_ = false;
};

}  // namespace ss
