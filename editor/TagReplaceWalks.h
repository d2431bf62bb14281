#pragma once
// The Replace Tags walks over the graphics of one draw window. A walk
// visits a graphic, its dynamic objects, the members of a group at any
// depth and the tags that SuperTrends, XY plots, tables and combo boxes keep
// of their own, and rewrites the control-engine tags the request finds: the
// engine, the item name, the table element index or the bit index (each
// replaced or offset) or the refresh group. The text search also rewrites
// the texts shown on objects. A changed tag is tried on a scratch copy
// first: only a change that resolves in the engine's strategy is kept.
//
// One window's run at a time, on the GUI thread: the run state below is
// program-wide and unlocked.

class TGraphic;
class TPicture;
class TPort;
struct TReplaceTagRequest;

// Steps 1 and 5 of a window's run: BeginWindowReplace clears the window's
// count and makes the request the active text request when it is a text
// search (null otherwise); EndWindowReplace clears the abort mark and adds
// the window's count to the command's total.
void BeginWindowReplace(const TReplaceTagRequest* activeTextRequest);
void EndWindowReplace();

// Set once a failure message was shown: every walk and step returns at once
// until the window's run ends.
bool IsReplaceAborted();
// The request of the text search under way, else null. While it is set a
// failed tag goes to the failure report instead of stopping the run.
const TReplaceTagRequest* GetActiveTextRequest();
// Tags changed by the current window's run.
int GetWindowReplaceCount();
// Tags changed by the whole Replace Tags command: its windows' counts.
int GetTagsChangedTotal();
void ResetTagsChangedTotal();
// The project-wide lists' changes join the total of an Entire Project run.
void AddTagsChangedTotal(int count);

// The failure message of a replace outside the text search: "Could not
// replace or offset <first> with <second>" and the possible reasons, caption
// "Replace Tag", no owner; it aborts the window's run.
void ShowReplaceFailure(const char* first, const char* second);

// Walks the members of graphics (a window's contents or its selection) with
// the walk the request starts. The request of a text search must carry its
// 8-bit texts; port redraws the objects whose texts change. False, and
// nothing visited, when the request's find and replace values are equal.
bool WalkReplaceTags(const TPicture& graphics, const TReplaceTagRequest& request, TPort* port);
