#pragma once
// The attachments of graphics that own child windows (SuperTrend toolbars,
// alarm-window controls, table list views, button and combo windows) or are
// registered with the project (alarm windows, SuperTrends), released when
// the graphics leave a draw window and made again when they come back.

class TConDrawWindow;
class TGraphic;
class TPicture;

// The graphic's attachments released, then the graphic taken out of the
// group without being deleted: its child windows, and an alarm window
// leaves its alarm points and the project's alarm-window database, a
// SuperTrend the SuperTrend manager. A group releases only the child
// windows of its members at any depth: they stay registered.
void ReleaseAndRemoveGraphic(TGraphic* graphic, TPicture* group);

// The child windows of every member of the group, at any depth.
void ReleaseGroupControls(TPicture* group);

// The child windows of the graphic, and of a group's members at any depth,
// made again in the window. With show, a top-level button or combo box is
// then also shown through the window's port.
void CreateChildWindows(TGraphic* graphic, TConDrawWindow& window, bool show);

// What a graphic taken out of a window gives up besides its child windows,
// taken back when it returns: an alarm window is listed again in the
// project's alarm-window database and by its alarm points, a SuperTrend is
// registered again with the SuperTrend manager as one of the window with the
// id; for a group, every such member at any depth.
void RestoreRegistrations(TGraphic* graphic, int windowId);
// Before a graphic is deleted for a copy that takes its place: the manager
// keeps one registration per SuperTrend, and an alarm window's points let
// its id go, since the copy attaches with an id of its own.
void ForgetRegistration(TGraphic* graphic);

// A fresh copy joining the window: an alarm window, table or SuperTrend
// attached (registered and given its child windows), a trend's layout
// rebuilt keeping its corners.
void AttachCopy(TGraphic* copy, TConDrawWindow& window);
