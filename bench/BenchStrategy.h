#pragma once
// What the strategy and tag-picker benches share: a database strategy of
// 20,000 objects (5,000 points on 300 I/O units, then charts, PID loops,
// event/reactions, variables and tables; in a smoke run a few of each),
// written by the tests' strategy fixture, and the project around the engine
// whose strategy it is.

#include "bench/BenchRun.h"
#include "project/MMIProject.h"
#include "tags/ControllerList.h"

#include "support/EngineDefinitions.h"
#include "support/StrategyFixture.h"
#include "support/TempFiles.h"

#include <chrono>

class TController;

namespace bench {

inline const int UnitCount = Sized(300, 2);
inline const int PointCount = Sized(5000, 4);
inline const int ObjectCount = Sized(20000, 19);
// The last of the objects: the Integer variables Integer0 onwards.
inline const int IntegerCount = Sized(6000, 5);

testing_support::StrategyFixture LargeStrategy();

// An open project whose engine list holds one engine, with an engine
// definition of its own, whose strategy file is the large strategy written
// into a folder of the bench's own.
class BenchProject {
  public:
    explicit BenchProject(const char* folderName);
    ~BenchProject();
    BenchProject(const BenchProject&) = delete;
    BenchProject& operator=(const BenchProject&) = delete;

    TController& Engine() const { return *TheEngine; }
    testing_support::TestEngines& Definitions() { return Names; }
    // How long writing the strategy file took.
    double WriteSeconds() const { return Written; }

  private:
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
