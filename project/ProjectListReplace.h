#pragma once
// The project-wide lists' part of a Replace Tags run over the entire
// project: one operation reaches every list that has a walk of its own.

class TMMIProject;
struct TReplaceTagRequest;

// In this order: the alarm points, the SuperTrend manager, the trend
// manager and the historic logs; then pause() (which lets the main window
// repaint); then the recipe managers, the window managers, the sounds, the
// application managers and the snapshots, and the refresh groups' names
// when refreshGroups. The tags changed are counted in
// TQuelan200Tag::ReplacedTagCount.
void ReplaceProjectListTags(const TMMIProject& project, const TReplaceTagRequest& request,
                            bool refreshGroups, void (*pause)());

// Whether a run over the entire project takes the refresh groups too: a
// refresh-group search, or an exact-text search that changes object names
// (the groups' names).
bool ReplaceReachesRefreshGroups(const TReplaceTagRequest& request);
