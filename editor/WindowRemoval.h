#pragma once
// Taking a draw window out of the project and bringing it back. A removed
// window is not destroyed: it waits in the project's set of deleted windows,
// which the project deletes when it goes (a save deletes them too, and with
// them the undo history that could bring them back).

#include <vector>

class TConDrawWindow;

// What becomes of a removed window's contents that were read from its file
// only so that its alarm windows could leave their alarm points: kept for
// an Undo that links them back, or let go when nothing brings the window
// back.
enum class TReadForRemoval { Kept, Released };

// The open windows lose their active captions, the window's alarm windows
// leave their alarm points (its contents read for it when they are not in
// memory) and it is hidden; it moves from the window set and the open
// windows to the set of deleted windows, the project is modified, and the
// first visible window (or none) becomes the active one.
void RemoveDrawWindow(TConDrawWindow& window, TReadForRemoval read = TReadForRemoval::Kept);
// The open windows lose their active captions; the window is shown, joins
// the window set again with its alarm windows linked to their alarm points,
// becomes the active one and leaves the deleted windows; the project is
// modified, and the window comes to the top with the focus.
void RestoreDrawWindow(TConDrawWindow& window);
// Removes the windows. Deleting exactly one is recorded for undo first
// ("Delete Window"); several at once are not undoable, and the contents read
// for their removal are let go again. False, with nothing removed, when the
// user abandons the deletion for want of memory for its record.
bool DeleteDrawWindows(const std::vector<TConDrawWindow*>& windows);
