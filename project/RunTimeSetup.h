#pragma once
// The project's runtime options that the foundation reads.

#include "dynattr/DynAttrPopWindow.h"
#include "foundation/system/ProjectContext.h"
#include "graphics/color/MMIColor.h"
#include "security/PermissionList.h"

#include <memory>

class TRunTimeSetup {
  public:
    // "Date Format": non-zero "MM-DD-YYYY", 0 "DD-MM-YYYY".
    int DateFormatMonthFirst = 1;
    // "Save Log Files as ASCII": log and buffer texts are written as 8-bit
    // text in the ANSI code page.
    int SaveLogFilesAsAscii = 0;
    // "User legacy date file format": the year comes first in log dates.
    int LegacyDateFileFormat = 1;
    // "Enable 'Awaiting Connection' messages." (report label "Awaiting
    // Connection Errors"): the scanner posts an event for every item still
    // waiting for its first connection.
    int AwaitingConnectionMessages = 0;
    // The Security page's "Apply permissions to all Operator Driven
    // Attributes": non-zero puts GlobalPermissions in front of every
    // operator-driven attribute's own permission check.
    int SecurityOption = 0;
    // "Global Operator Permissions"; null when none are set.
    std::unique_ptr<TPermissionList> GlobalPermissions;

    // "Default Window Configuration": the windows the runtime opens, closes
    // or iconifies when it starts; every other open window is closed.
    std::unique_ptr<TDynAttrPopWindow> DefaultWindowStates = [] {
        auto windows = std::make_unique<TDynAttrPopWindow>();
        windows->othersIfOpen = WindowClose;
        return windows;
    }();

    // The global permission list, or null; the options keep it.
    TPermissionList* GetPermissions() const { return GlobalPermissions.get(); }

    // "Detached By User color", "Comm Failure Color" and "Last Known Value
    // Color": what graphics show while their control engine is off line, in
    // the order of TEngineStatusColor.
    TMMIColor EngineStatusColors[EngineStatusColorCount] = {
        ColorOfValue(DefaultEngineStatusColors[escDetachedByUser]),
        ColorOfValue(DefaultEngineStatusColors[escCommFailure]),
        ColorOfValue(DefaultEngineStatusColors[escLastKnownValue])};

  private:
    static TMMIColor ColorOfValue(COLORREF value)
    {
        return TMMIColor(GetRValue(value), GetGValue(value), GetBValue(value));
    }
};
