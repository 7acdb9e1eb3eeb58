// The designer's restart: the running copy lets go of its folder before the
// next copy starts, or the next copy would find the folder taken and end.
#include "platform/handing_over_starter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrel {
namespace {

struct Journal {
  std::vector<std::string> steps;
};

class RecordingLock : public InstanceLock {
 public:
  explicit RecordingLock(Journal& journal) : journal_(journal) {}
  void Release() override { journal_.steps.push_back("release"); }

 private:
  Journal& journal_;
};

class RecordingStarter : public ProcessStarter {
 public:
  RecordingStarter(Journal& journal, bool starts) : journal_(journal), starts_(starts) {}
  bool Start(const std::filesystem::path& program,
             const std::filesystem::path& workingDir) override {
    journal_.steps.push_back("start " + program.string() + " in " + workingDir.string());
    return starts_;
  }

 private:
  Journal& journal_;
  bool starts_;
};

TEST(HandingOverStarter, LetsGoOfTheFolderBeforeStartingAndPassesTheAnswerOn) {
  for (bool starts : {true, false}) {
    Journal journal;
    RecordingLock lock(journal);
    RecordingStarter starter(journal, starts);
    HandingOverStarter restart(starter, lock);
    EXPECT_EQ(restart.Start("/apps/tavrel/tavrel", "/apps/tavrel"), starts);
    EXPECT_EQ(journal.steps,
              (std::vector<std::string>{"release",
                                        "start /apps/tavrel/tavrel in /apps/tavrel"}));
  }
}

}  // namespace
}  // namespace tavrel
