#pragma once
// The per-attribute steps of a draw window's control-engine switching
// check: whether every tag of the window names one control engine, so that
// the runtime may switch the window to another engine. The window's check
// (TConDrawWindow::ValidateControlEngineSwitching) walks its graphics'
// attributes through these callbacks and turns the verdicts into its
// messages.
//
// One check at a time, on the GUI thread: the engine the window's tags must
// share is program-wide and unlocked.

class TDynamicAttr;

// The engine id every tag of the checked window must use; the check starts
// with NoSwitchEngine, and while it is negative the first tag seen decides.
inline constexpr int NoSwitchEngine = -2;
extern int SwitchEngineId;

// The verdicts of one check, set by the callbacks and never cleared by them.
struct TSwitchingVerdicts {
    bool MixedEngines = false;
    bool AlarmPointAttribute = false;
    bool ShortEngineName = false;
};

// Callbacks of TDynObjInterface::ForEachEngineAttr and ForEachOperatorAttr;
// verdicts is a TSwitchingVerdicts. Nothing more is judged once the engines
// are mixed or an Alarm Point attribute was met.
void CheckEngineAttrForSwitching(TDynamicAttr* attribute, void* verdicts);
void CheckOperatorAttrForSwitching(TDynamicAttr* attribute, void* verdicts);
