#pragma once
// The per-graphic passes that bind a window's contents to the draw window
// holding them, run when contents reach a new window (an imported window, a
// copy, a window rebuilt for its scroll bars), and the passes that gather
// and remap the control engines of imported contents.
//
// Each is a callback of TPicture::ForEach: one graphic and the pass's
// argument. A pass acts on the graphics of its kind at the top of the
// contents; the button, combo-box and engine passes also reach the members
// of groups at any depth, since those graphics work wherever they stand.

#include "dynattr/AttributeEngines.h"

#include <initializer_list>
#include <vector>

class TConDrawWindow;
class TGraphic;
class TPicture;
class TSuperTrend;

// The argument is the TConDrawWindow the graphics join.
void AttachAlarm(TGraphic* graphic, void* window);
void AttachSuperTrend(TGraphic* graphic, void* window);
// A copy of a SuperTrend that is still registered: it registers under a new
// id.
void AttachSuperTrendWithNewId(TGraphic* graphic, void* window);
void AttachTable(TGraphic* graphic, void* window);
void AttachButtons(TGraphic* graphic, void* window);
void AttachCombos(TGraphic* graphic, void* window);
void AttachMetafile(TGraphic* graphic, void* window);
// A GIF also starts its animation.
void AttachAnimatedPicture(TGraphic* graphic, void* window);

// No argument: an alarm window's points forget its id, as when it leaves
// its window.
void UnlinkAlarm(TGraphic* graphic, void* unused);

// The argument is a std::vector<TSuperTrend*>: a SuperTrend is given up its
// id and appended.
void CollectSuperTrend(TGraphic* graphic, void* list);
// The argument is a TEngineNames: the engines of the graphic's tags.
void CollectEngineNames(TGraphic* graphic, void* engines);
// The argument is a const TEngineMap: the graphic's tags of a mapped engine
// take the engine the map gives.
void MapEngineNames(TGraphic* graphic, void* engines);

using TWindowPass = void (*)(TGraphic* graphic, void* window);
// Runs the passes over the contents in the given order, each with the
// window.
void RunWindowPasses(const TPicture& contents, TConDrawWindow& window,
                     std::initializer_list<TWindowPass> passes);

// Whether the SuperTrends of contents that reach a new window register
// under the ids they hold, or under new ones (copies of SuperTrends that are
// still registered).
enum class TSuperTrendIds { Kept, New };
// The one list of passes that binds contents which reached a new window
// (imported, copied, or made anew for its scroll bars) to it: metafiles,
// alarm windows, SuperTrends, the controls and pictures at any depth (XY
// plots among them, which draw only in the window they know), tables,
// buttons, combo boxes and animations.
void AttachContentsToWindow(TConDrawWindow& window, TSuperTrendIds superTrends);
// The engines of the contents' tags, and the tags rebound by a mapping.
TEngineNames CollectContentsEngines(const TPicture& contents);
void MapContentsEngines(const TPicture& contents, const TEngineMap& engines);
// The contents' top-level SuperTrends, each given up its id.
std::vector<TSuperTrend*> CollectContentsSuperTrends(const TPicture& contents);
