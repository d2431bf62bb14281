#pragma once
// What the strategy and tag-picker benches share: a database strategy of
// 20,000 objects (5,000 points on 300 I/O units, then charts, PID loops,
// event/reactions, variables and tables), written by the tests' strategy
// fixture, and the project around the engine whose strategy it is.

#include "bench/CountedMessages.h"
#include "project/MMIProject.h"
#include "tags/ControllerList.h"

#include "support/EngineDefinitions.h"
#include "support/StrategyFixture.h"
#include "support/TempFiles.h"

#include <chrono>

class TController;

namespace bench {

inline constexpr int UnitCount = 300;
inline constexpr int PointCount = 5000;
inline constexpr int ObjectCount = 20000;

testing_support::StrategyFixture LargeStrategy();

// An open project whose engine list holds one engine, with an engine
// definition of its own, whose strategy file is the large strategy written
// into a folder of the bench's own. Message boxes are counted, and their
// texts printed, instead of shown.
class BenchProject {
  public:
    explicit BenchProject(const char* folderName);
    ~BenchProject();
    BenchProject(const BenchProject&) = delete;
    BenchProject& operator=(const BenchProject&) = delete;

    TController& Engine() const { return *TheEngine; }
    testing_support::TestEngines& Definitions() { return Names; }
    int Boxes() const { return Messages.Count; }
    // How long writing the strategy file took.
    double WriteSeconds() const { return Written; }

  private:
    TCountedMessages Messages;
    TMMIProject Project;
    TControllerList Engines;
    testing_support::TestEngines Names;
    testing_support::TempFolder Folder;
    TController* TheEngine = nullptr;
    double Written = 0;
};

// The seconds since a point in time.
double Seconds(std::chrono::steady_clock::time_point since);

} // namespace bench
