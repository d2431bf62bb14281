#pragma once
// The projects the end-to-end tests give the program, written as the
// program writes them, and what the tests read back of the projects it
// saved, in this process.

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TAlarmPoint;
class TConProject;
class TGraphic;
class TMMIDrawWindow;
class TPicture;
class TRectangle;

namespace testing_support {
class ScannerEngine;
}

// Where the rectangle of the attribute projects stands in its window.
constexpr RECT FillRectangle = {100, 80, 220, 160};
// The graphic's flag of its beep option.
constexpr std::uint32_t BeepFlag = 0x2000;

// A rectangle of a written project, 50 by 30 with its top left corner at
// the point, turned by the degrees round its centre.
std::unique_ptr<TRectangle> ProjectRectangle(int degrees, POINT at = {250, 200});
// A project of three windows: "Boiler" shown, "Pumps" shown minimised and
// "Alarms" hidden, each with one rectangle, turned by the degrees; with the
// older attribute dialogs when asked.
void WriteProject(const std::string& path, int degrees = 0, bool olderDialogs = false);
// The shown window "Boiler" (id 0), holding the graphic, added to the
// project; the window.
TMMIDrawWindow* AddBoilerWith(TConProject& project, TGraphic* graphic);
// A project of the path with Boiler holding the graphic; the window's file
// is written.
std::unique_ptr<TConProject> ProjectOfBoilerWith(const std::string& path, TGraphic* graphic);
// The strategy file of the engine of the base name "Strategy" in the folder,
// written over the one its project was made with: «Speed» as before, and
// the integer table «Levels» of ten elements. Written before the project's
// engines are settled, so that the program finds the file as settled.
void WriteLevelsStrategy(const std::string& folder);
// A project made in this process for the program to open, at the path, with
// a control engine for each base name: its strategy file (the strategy
// fixture's, holding «Speed») is written into the folder under that name.
// The engines stay defined while the object lives.
class ProjectWithEngines {
  public:
    ProjectWithEngines(const std::string& path, const std::string& folder,
                       std::initializer_list<const char*> strategies);
    ~ProjectWithEngines();
    ProjectWithEngines(const ProjectWithEngines&) = delete;
    ProjectWithEngines& operator=(const ProjectWithEngines&) = delete;

    TConProject& Project() { return *Made; }
    const testing_support::ScannerEngine& Engine(std::size_t index) const
    {
        return *Engines[index];
    }
    // The name the project gives the engine.
    std::string EngineName(std::size_t index) const;

  private:
    std::unique_ptr<TConProject> Made;
    std::vector<std::unique_ptr<testing_support::ScannerEngine>> Engines;
};
// The project's engines take in their addresses and their strategy files'
// time stamps, the notice of a new stamp answered here, so that the program
// finds nothing changed when it opens or saves the project.
void SettleEngines(TConProject& project);
// A project of Boiler, whose rectangle at FillRectangle has its Fill Color
// follow the engine's integer variable by Current Value (cut-offs 10, 20,
// 30 and 40) and no beep, its engines settled, written with the engine's
// strategy file beside it.
void WriteFillColorProject(TConProject& project, const testing_support::ScannerEngine& engine);
// A new alarm point "Tank high" on the integer tag TANK_LEVEL, its levels
// (HiHi, Hi, Lo, LoLo) at the limits.
TAlarmPoint* NewTankHighPoint(const std::array<int, 4>& limits);

// Runs the action on the saved project, read in this process; false when it
// cannot be read.
bool ReadSavedProject(const std::string& path, const std::function<void(TConProject&)>& action);
// Runs the action on the contents of the saved project's window of the id;
// false when the project or the window cannot be read.
bool ReadSavedWindow(const std::string& path, int windowId,
                     const std::function<void(TPicture&)>& action);
// Runs the action on the one graphic of the saved project's first window
// (the attribute projects' rectangle), its failures the test's; a window
// that cannot be read, holds another count of graphics, or whose reading
// shows a box fails the test.
void ReadSavedRectangle(const std::string& path, const std::function<void(const TGraphic&)>& action);
// What the saved project's window of the id holds, bottom to top: "label"
// with the label's text, "ellipse", "rectangle" or "other".
std::vector<std::string> SavedGraphics(const std::string& path, int windowId);
// The engine of the fill-colour tag of the first graphic in the saved
// window of the id; -2 when it cannot be read.
int SavedFillColorEngine(const std::string& path, int windowId = 0);
// The engine and item address of the tag of the saved project's alarm
// point "Tank high"; none when the project or the point cannot be read.
struct SavedTag {
    int Engine;
    std::string Address;
};
std::optional<SavedTag> SavedTankHighTag(const std::string& path);

// The centre of the selection handle of the kind that a selection of the
// graphic shows, in the graphic's units.
POINT HandleCentre(TGraphic& graphic, int kind);
// Where the program shows a graphic of a saved window (in pixels,
// unscrolled): its centre, and the handle on the right edge of its bounds.
// Drawn turned, a graphic has the bounds of the turned shape.
struct GraphicPlaces {
    POINT Centre;
    POINT Handle;
};
// The places of the graphics of the saved window of the id, bottom to top;
// none when the window cannot be read.
std::vector<GraphicPlaces> SavedGraphicPlaces(const std::string& path, int windowId);
