#pragma once
// A worker thread that collects the network address of every control
// engine of the project that is registered on this computer: one subkey of
// HKEY_LOCAL_MACHINE "SOFTWARE\Vantik\Control Engines" per engine name, with
// the value "Address". The owner must neither change the project's engine
// list nor read the result until the thread has ended.

#include "owl/Thread.h"

#include <map>
#include <string>

// One registered engine of the project.
struct TRegisteredEngine {
    int EngineId = -1;
    std::string Name;
    std::string Address;
};

// By engine id.
using TRegisteredEngineMap = std::map<int, TRegisteredEngine>;

class TRegEnumThread : public owl::TThread {
  public:
    // Where engines are registered, under HKEY_LOCAL_MACHINE.
    static constexpr const char* EnginesKey = "SOFTWARE\\Vantik\\Control Engines";
    // Room for a subkey name, and the longest address kept (16 bytes).
    static constexpr int NameSize = 260;
    static constexpr int AddressSize = 16;

    // The result goes to the owner's map; enginesKey is the key enumerated
    // (another one for a test's own engines).
    explicit TRegEnumThread(TRegisteredEngineMap* owner, const char* enginesKey = EnginesKey);
    ~TRegEnumThread() override;

  protected:
    // Empties the map, then enters every registered engine the project's
    // list names (letter case ignored) whose subkey opens, with its address
    // or an empty one. Answers 0.
    int Run() override;

  private:
    TRegisteredEngineMap* owner;
    std::string enginesKey;
};
