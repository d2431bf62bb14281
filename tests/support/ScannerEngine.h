#pragma once
// A control engine of a project whose tags build real scanner item
// addresses: its definition names an address and port, and its strategy file,
// written by the strategy fixture into a folder, holds the integer variable
// «Speed».

#include "support/EngineDefinitions.h"

#include <memory>
#include <string>

class TConDrawWindow;
class TMMIProject;
class TQuelan200Tag;

namespace testing_support {

class ScannerEngine {
  public:
    // The item address of a tag bound to «Speed».
    static constexpr const char* SpeedAddress = "[CONT|ip|tcp:10.0.0.5:22001]I32;Value;Speed";

    // Adds the engine to the project's engine list, its strategy written in
    // the folder under the base name.
    ScannerEngine(TMMIProject& project, const std::string& folder, const std::string& baseName);

    // A new tag bound to «Speed», its item address "stale".
    std::unique_ptr<TQuelan200Tag> StaleTag() const;
    // A new window without a system window (so it counts as hidden), its
    // contents in memory: a rectangle bound to a stale tag.
    TConDrawWindow* TaggedWindow(const wchar_t* name, int id) const;
    int Id() const { return EngineId; }

  private:
    TestEngines Definitions;
    TMMIProject& Project;
    int EngineId = -1;
};

} // namespace testing_support
