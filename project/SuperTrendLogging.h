#pragma once
// Which runtime logs the project's SuperTrend data: the one on this
// computer, or the one on a named other computer. The project keeps the
// choice in two fields (LoggingMachine, UseLocalMachine); the Configure
// command edits a copy of it and puts an edited copy back into the project.

#include "foundation/text/VantikString.h"

#include <memory>

class TMMIProject;

class TSuperTrendLogging {
  public:
    // Of at most this many characters.
    static constexpr int ComputerNameChars = 127;

    TSuperTrendLogging(const char* computer, bool local);
    // The project's choice as it stands.
    static std::unique_ptr<TSuperTrendLogging> FromProject(const TMMIProject& project);

    TSuperTrendLogging* Clone() const;
    // The same computer name (case-sensitive) and the same flag.
    bool IsEqual(const TSuperTrendLogging& other) const;
    // Null changes nothing.
    void CopyFrom(const TSuperTrendLogging* source);
    // The project's two fields take the choice.
    void InstallIn(TMMIProject& project) const;

    const char* GetComputer() const;
    void SetComputer(const char* computer) { Computer = TVantikString(computer); }
    bool IsLocal() const { return Local; }
    void SetLocal(bool local) { Local = local; }

  private:
    TVantikString Computer;
    bool Local;
};
