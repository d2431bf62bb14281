#pragma once
// The running program's dialogs as the end-to-end tests of more than one
// menu work them: the rows and pages of the graphic attributes dialog, the
// Windows editor's list, a permission list granting a runtime user, an
// entry added in a list dialog, and the Replace, Control Engine(s) and
// Configurator Options commands carried through their dialogs.

#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"

#include <windows.h>

#include <functional>
#include <string>

class ProgramUser;

constexpr const char* AttributesCaption = "Graphic Dynamic Attributes";

// The row of the engine-driven (operator-driven) kind in the attributes
// dialog's list of a rectangle: one row per kind the rectangle takes, in the
// kinds' order.
int RectangleRowOf(int kind, bool engine);
// A click on the name of the engine-driven kind's row, right of its check
// box, shows its page: the page once the status line names it; null when
// it did not come to that.
HWND ShowEngineRow(HWND dialog, int kind, const std::string& name);
// A click on the name of the operator-driven kind's row shows its page
// (also again, with the edits it holds, which gives the list the focus);
// the page once the status line names it.
HWND ShowOperatorRow(HWND dialog, int kind, const std::string& name);
// The program has opened the project on its command line, and a double
// click on the rectangle of Boiler (the attribute projects' own unless
// another place is given) opens its dynamic attributes dialog: the dialog;
// null, the failure told, when any of it did not come.
HWND OpenRectangleAttributes(ProgramUser& user, const RECT& rectangle);
// Space on the selected row of the focused list of the attributes dialog
// (the engine-driven list unless another is named) ticks it, which applies
// the shown page; whether the page took it.
bool TickSelectedRow(HWND dialog, int listId = IDL_GDA_ENGINE);

// The tag line of a tag-bound dialog (a trigger, a log point) clicked open
// to its inline picker, and the item of the engine chosen there; whether
// the picker showed.
bool PickEngineItem(HWND dialog, const char* item);
// OK on a tag-bound dialog, a second time when the first takes the picker
// back to the tag line; whether the dialog closed.
bool ConfirmTagDialog(ProgramUser& user, HWND dialog);

// The trigger dialog the button opens, with the caption: «Speed» picked from
// the engine's items, "5" as the value it must exceed, then OK. Whether it
// closed.
bool TriggerOnSpeed(ProgramUser& user, HWND owner, int button, const char* caption);

// The window of the name chosen in the window list of a Windows editor (a
// page or a dialog) and appended; whether the list of windows to open took
// it.
bool AppendWindowToOpen(HWND editor, const char* name);
// The permission list's source set to "Runtime Users / Groups", the runtime
// user chosen there and granted.
void GrantRuntimeUser(HWND permissions, const char* user);

// A list dialog's Add opens the entry dialog of the caption, whose name
// field takes the name and the action fills in the rest; its OK closes it.
void AddEntry(ProgramUser& user, HWND list, int addButton, const char* entryCaption, int nameEdit,
              const char* name, const std::function<void(HWND entry)>& fill);

// The command's manager list, Add, the manager dialog of the caption given
// the name and filled in by the action, its OK; then, once the list shows
// the manager first, the list's OK.
void AddManagerThroughList(ProgramUser& user, const char* name, int command,
                           const char* listCaption, int listBox, int addButton,
                           const char* entryCaption, int nameEdit,
                           const std::function<void(HWND entry)>& fill);

// Edit > Replace... over the entire project from one engine to the other,
// the warning answered Yes: the count of tags changed is told.
void ReplaceEngineOverProject(ProgramUser& user, const std::string& from, const std::string& to,
                              int changed = 1);
// Configure > Control Engine(s)...: Add, the strategy file chosen, the
// engine named, OK in the properties and in the list.
void AddEngine(ProgramUser& user, const std::string& strategy, const std::string& name);
// Configure > Configurator Options...: "Search Grouped Objects" ticked, OK.
void SearchGroupedObjects(ProgramUser& user);
// Save after a change that names the project's tags anew (an engine added,
// a log imported): the save first tells so, which a click answers, and goes
// on behind its progress box, which lets messages through, until the
// project file holds the bytes.
void SaveThroughRenaming(ProgramUser& user, const std::string& path, const std::string& held);

// The path typed into the file dialog by hand and Return: the box "The file
// name is too long:" naming it, answered OK, leaves the dialog up, and its
// Cancel then closes it.
void TypedPathIsRefused(ProgramUser& user, HWND dialog, const std::string& path);
