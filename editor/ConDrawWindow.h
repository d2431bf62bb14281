#pragma once
// The editor's draw window: one screen of the project as the editor shows
// it, with the current drawing tool, the selection and its handles, the
// window's own pen, brush and text pen for new graphics, and the grid.
//
// It is a child window of the main frame. The frame (EditorFrame()) gives
// it the current tool and the default tools at set-up and is told when the
// window wants to be the active one; without a frame the window starts
// with the Select tool and its own defaults.
//
// The window is also an OLE drop target for metafile pictures, registered
// while its handle lives.

#include "editor/MMIDrawWindow.h"
#include "graphics/model/MMIPoint.h"
#include "resources/TypeIds.h"
#include "tags/TagTipText.h"

#include <windows.h>

#include <ole2.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TAlarm;
class TChosen;
class TDACombo;
class TDAPIDButton;
class TDynObjInterface;
class TGraphic;
class TLabelInputDialog;
class TMathRect;
class TMMIColor;
class TMMIBitmap;
class TMMIBrush;
class TMMIPen;
class TPicture;
class TPointCollection;
class TPolymark;
class TPolyshape;
class TSuperTrend;
class TTable;
class TTextPen;
struct TReplaceTagRequest;
struct TRotateChoice;
enum class TAttrDialogEnd;

namespace owl {
class ipstream;
class opstream;
class TTooltip;
} // namespace owl

// The tag tip of the selection that changed last, shared by every draw
// window: its text (all zero when there is none), the rectangle it shows
// over, and the child controls registered as tools for it.
extern char gTagTipText[TagTipTextSize];
extern RECT gTagTipRect;
extern std::vector<HWND> gTagTipControls;

class TConDrawWindow : public TMMIDrawWindow, public IDropTarget {
  public:
    // A child of the parent over a copy of the properties: their style with
    // the child bit, their grid spacing (as absolute values), grid display
    // and snap, and the frame's current tool.
    TConDrawWindow(owl::TWindow* parent, const TWindowProperties* properties);
    ~TConDrawWindow() override;

    int IsA() const override { return TypeId::TConDrawWindow; }
    const char* NameOf() const override { return "TConDrawWindow"; }

    // The grid when shown and the window is not minimised, the contents,
    // then the handles when there are any and the window is not minimised.
    void Paint(TPort* port, TMathRect* update) override;
    // Unless the properties keep the window always in memory.
    bool CanUnloadContents() const override;
    bool IsRuntimeWindow() const override { return false; }
    // The base's, then the grid, its display and snap; a window holding an
    // alarm window stays in memory, and only such a window keeps "Open When
    // New Alarms".
    void StoreProperties() override;
    // The base's style, as a child window.
    void ApplyWindowStyle(const TWindowProperties* properties) override;

    // 9 opens the window, 0 hides it; the project's open-window order and
    // the state-changed mark follow.
    void ShowDrawWindow(int cmdShow);
    // Makes the tool current in this window: the selection and its handles
    // are dropped, and the tool's feedback object (the prototype a new
    // graphic is cloned from) and cursor are set. The Resize Tool's mark is
    // cleared.
    void SetTool(int tool);
    int GetTool() const { return Tool; }
    // The prototype graphic a tool drags as feedback, for the tools that
    // have one of their own kind (304, 305, 308, 309, 311); null for the
    // others. The caller owns it.
    std::unique_ptr<TGraphic> CreateGraphicForTool(int tool) const;
    // The window's tools for new graphics take copies; null changes nothing.
    void SetDefaultBrush(const TMMIBrush* brush);
    void SetDefaultPen(const TMMIPen* pen);
    void SetDefaultTextPen(const TTextPen* textPen);

    int GetSelectionCount() const;
    TChosen* GetSelection() const { return Selection.get(); }
    TPolymark* GetHandles() const { return Handles.get(); }
    // The current tool's feedback object; null for a tool without one.
    const TGraphic* GetFeedback() const { return Feedback.get(); }
    // The vertices of the polygon or polyline being drawn; null unless one
    // of those tools is current.
    const TPointCollection* GetVertices() const { return Vertices.get(); }
    const TMMIPen* GetDefaultPen() const { return Pen.get(); }
    const TMMIBrush* GetDefaultBrush() const { return Brush.get(); }
    const TTextPen* GetDefaultTextPen() const { return TextPen.get(); }

    // Whether an in-place text entry is open in the window.
    bool IsTypingText() const { return TextEntryBox != nullptr; }
    // The Resize Tool's mark: resizing the window scales its contents.
    void SetScaleWithWindow(bool scale) { ScaleWithWindow = scale; }
    bool ScalesWithWindow() const { return ScaleWithWindow; }
    // Set once a resize has scaled the contents.
    bool IsScaledByResize() const { return ScaledByResize; }
    // The grid: drawn, snapped to, and whether it has a spacing at all.
    int ShowsGrid() const { return ShowGrid; }
    int SnapsToGrid() const { return SnapToGrid; }
    void SetShowGrid(int show) { ShowGrid = show; }
    void SetSnapToGrid(int snap) { SnapToGrid = snap; }
    bool HasGrid() const;
    // Set when the window is shown or moved; the project save reads and
    // clears it.
    int HasStateChanged() const { return StateChanged; }
    void MarkStateChanged() { StateChanged = 1; }
    void ClearStateChanged() { StateChanged = 0; }

    // Takes the selected graphics out of the contents without deleting them
    // (the undo step recorded before keeps them): their child windows and
    // alarm and SuperTrend registrations are released, the selection
    // emptied, the window marked modified and the old handle area repainted.
    void DeleteSelection();
    // The selected graphics become one new group at the place of the first
    // of them, and the group the selection.
    void GroupSelection();
    // A single selected group is replaced by its members at its place; the
    // members become the selection and the emptied group stays alive.
    void UngroupSelection();
    // The z-order moves of the selected graphics: to the top, to the bottom,
    // one step up, one step down.
    void BringSelectionToFront();
    void SendSelectionToBack();
    void MoveSelectionForward();
    void MoveSelectionBackward();
    // The handles rebuilt from the selection; none for an empty one.
    void UpdateSelectionHandles();
    // The handles drawn once more on the window (which takes them off the
    // screen) and deleted; the selection stays.
    void EraseHandles();
    // The selection's area repainted, and its handles rebuilt and shown.
    void RefreshSelection();
    // The handles taken off the screen and emptied, and the selection
    // emptied; the graphics stay where they are.
    void ClearSelection();

    // Whether the runtime may switch the window to another control engine:
    // every tag of its top-level graphics (SuperTrend pens first) on one
    // engine named by at least two characters, no alarm window and no Alarm
    // Point attribute. Otherwise the first reason found is shown, caption
    // "Control Engine Switching", and the answer is false.
    bool ValidateControlEngineSwitching();
    // Whether a URL control is among the top-level graphics.
    bool HasUrlControl() const;

    // The window's part of a Replace Tags command: the request's walk over
    // the chosen graphics (scope Chosen Graphics) or all of them, under the
    // wait cursor. A text search without 8-bit texts takes the wide ones in
    // the ANSI code page. After a walk the text search's failure report is
    // shown and cleared and the window is marked modified; equal find and
    // replace values start no walk and leave the window unmodified. The
    // window's count of changed tags joins the command's total.
    void ReplaceSelectionTags(const TReplaceTagRequest& request);
    // The permission clipboard of the project. Copy takes a copy of the
    // first permission list that a selected graphic's operator-driven
    // attributes hold, in selection order; without one the clipboard keeps
    // what it held. Paste and Merge ask where the copied list goes (the
    // chosen graphics, this window or all windows, whose contents are read
    // as needed and stay in memory), then give it to, or merge it into, the
    // list of each enabled operator-driven attribute of the top-level
    // graphics there. The windows changed and the project are marked
    // modified; nothing is recorded for undo.
    void CopySelectionPermissions();
    // Whether Copy would find a list; changes nothing.
    bool SelectionHasPermissionList() const;
    void PasteSelectionPermissions();
    void MergeSelectionPermissions();

    // The attribute clipboard the frame keeps. Copy, with exactly one
    // primary graphic selected that has attributes, replaces the clipboard
    // by a copy of its container and its beep and focus-frame options;
    // otherwise a box says why (none for another count) and the clipboard
    // stays. The pastes onto a selection of primary graphics only (else a
    // box refuses) treat each selected graphic and mark the window
    // modified; an empty clipboard pastes nothing.
    void CopyDynamicAttributes(std::unique_ptr<TDynObjInterface>& attributes, int& beepOption,
                               int& focusFrameOption);
    void PasteDynamicAttributesDeleteExisting(const TDynObjInterface* attributes, int beepOption,
                                              int focusFrameOption);
    void PasteDynamicAttributesReplaceDuplicates(const TDynObjInterface* attributes);
    void PasteDynamicAttributesIgnoreDuplicates(const TDynObjInterface* attributes);
    // The editor of the one selected graphic (more than one selected is
    // refused with a box; none does nothing). A graphic that takes dynamic
    // attributes gets the dynamic attributes dialog on a copy of its
    // attributes, beep and focus-frame options and hot key, with one undo
    // step "Edit Dynamic Attributes" that is withdrawn again when OK
    // changed nothing or the dialog was cancelled; a cancelled preview of a
    // colour is taken off the graphic. A group of other than primary
    // graphics is refused. A combo box, PID button or table gets its
    // configuration dialog on a clone, which the control takes on OK when
    // it differs (a table's edit records no undo step). Afterwards the tag
    // tips are rebuilt, except after an OK that changed nothing.
    void EditSelectionDynamicAttributes();
    // Every selected graphic loses its attributes and the window is marked
    // modified, when the selection holds only primary graphics; otherwise a
    // box refuses. Nothing happens with nothing selected.
    void DeleteSelectionDynamicAttributes();
    // The attribute report of the selected graphics; nothing with nothing
    // selected.
    void ViewSelectionDynamicAttributes();

    // The palette shows the point, else the graphic's top-left corner, and
    // the graphic's size; the selection stands for its single member. A
    // null point and graphic clear the display.
    void ShowPositionInToolbox(const TMMIPoint* point, TGraphic* graphic);
    // While the SuperTrend sheet is open: the edited copy's new position
    // and size shown in the toolbox, the window repainted, the selection's
    // handles rebuilt over the copy's area, and the window modified.
    void ShowEditedSuperTrendPosition(TSuperTrend& working);
    // A search shows a graphic it found: the window opened when it is not
    // shown normally and brought to the top, a text label measured anew,
    // the graphic alone selected with its handles and position shown.
    void HighlightGraphic(TGraphic& graphic);
    // The search moves on from the window: the selection and the position
    // display emptied, the window redrawn and hidden.
    void LeaveHighlight();

    // The mouse in logical units with the MK_ key state: a press, a move
    // with the button held, the release and a move without the button, for
    // the current tool.
    void OnMouseDown(TMMIPoint* point, UINT keys) override;
    void OnMouseDrag(TMMIPoint* point, UINT keys) override;
    void OnMouseUp(TMMIPoint* point, UINT keys) override;
    void OnMouseHover(TMMIPoint* point, UINT keys) override;
    // 504 at the normal scale, 505 zoomed in with the zoom tool.
    int GetZoomState() const { return ZoomState; }
    // Back to the normal scale: the whole world in view at 100 % by 100 %.
    // The caller asks for the repaint.
    void SetNormalScale();

    // The select tool's rubber band, move and resize at release, and the
    // zoom tool's release.
    void FinishMoveOrResize(TMMIPoint* point, UINT keys);
    void ZoomToRubberBand(TMMIPoint* point, UINT keys);
    // The selection moved by the distance with the undo step "Move"; the
    // position-locked graphics stay where they are.
    void MoveSelectionBy(int dx, int dy);
    // The selection scaled by the percentages; no undo step of its own.
    void ScaleSelection(int xPercent, int yPercent);
    // The Size command: the size dialog, then the selection sized as chosen
    // after the undo step "Resize".
    void SizeSelectionByDialog();

    // The selection group written to a symbol file's stream; nothing for an
    // empty selection.
    void CopySelectionToFile(owl::opstream& os);
    // The graphics of a symbol file's stream pasted, centred in the visible
    // area and selected. False, with nothing changed, when the stream held
    // no selection group or could not be read.
    bool PasteFromFile(owl::ipstream& is);

    // The clipboard: cut, copy, paste (mode 0) or duplicate (mode 1).
    void CutSelection();
    void CopySelection();
    void PasteClipboard(int mode);
    void DuplicateSelection();
    // Every graphic of the window selected, with the Select tool.
    void SelectAll();
    // The Select tool again, with what stays selected shown.
    void ResetToSelectTool();
    // Pasted tags take this project's control engines, asking once per
    // engine the project lacks.
    void RelinkSelectionTags();
    // Pasted XY plots, buttons and combo boxes take this window.
    void RebindWindowControls();

    // The arranging commands on the selection (their command ids).
    void MatchSelectionSize(int command);
    void AlignSelection(int command);
    void AlignSelectionToGrid();
    // 0 vertically, 1 horizontally.
    void SpaceSelectionEvenly(int horizontally);
    // 221 flip horizontally, 222 vertically, 223 the rotate dialog.
    void FlipRotateSelection(int command);
    // The position lock of every selected graphic; no repaint, no mark.
    void LockSelectionPosition();
    void UnlockSelectionPosition();

    // Ends the in-place text entry: an open box is closed, keeping what was
    // typed in it, and typed text becomes a new label of the window where
    // the box was, with the undo step "Add Text". The frame's accelerators
    // are on again, and the window completes the mouse press that opened
    // the entry by sending itself WM_LBUTTONUP with zero arguments.
    void FinishTextEntry();
    // A mouse message a child control of the window received, handled as
    // if the window had received it at the point.
    void RelayMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The Style and Text menus' setters: each changes every selected
    // graphic, repaints and marks the window modified; nothing on an empty
    // selection. Modes are 2 opaque, 1 transparent. A font is a face name
    // (trueType 0) or a LOGFONT (trueType nonzero).
    void SetSelectionFillColor(const TMMIColor* color);
    void SetSelectionBackgroundColor(const TMMIColor* color);
    void SetSelectionFillPattern(int style);
    void SetSelectionLineColor(const TMMIColor* color);
    void SetSelectionLineStyle(int style);
    void SetSelectionLineWidth(int width);
    void SetSelectionBackgroundMode(int mode);
    void SetSelectionTextColor(const TMMIColor* color);
    void SetSelectionTextBackgroundColor(const TMMIColor* color);
    void SetSelectionFont(int fontKind, const void* faceOrLogFont, int trueType);
    void SetSelectionTextStyle(int bits);
    void ClearSelectionTextStyle(int bits);
    void SetSelectionTextBackgroundMode(int mode);
    void SetSelectionTextHeight(int height);

    // The main frame's menu bar fitted to the selection: every Edit, Style
    // and Text item enabled, then greyed and checked by what is selected.
    void EnableFormatMenus();
    void UpdateMenusForSelection();

    // Point editing of the single selected polyline, polygon or curve: its
    // vertices become the handles, and the mouse drags them. The end of the
    // mode clears the selection and withdraws the frame's last undo step
    // (the one recorded when the mode began) when no vertex moved.
    void BeginEditPoints();
    void EndEditPoints();
    bool IsEditingPoints() const { return PointEditing; }
    // Not-xor: a handle or feedback drawn twice is gone again.
    static constexpr int InvertingRop = 8;
    // GrabbedVertex while no vertex is grabbed.
    static constexpr int NoVertex = -1;
    // The vertex a press grabbed, NoVertex for none.
    int GetGrabbedVertex() const { return GrabbedVertex; }

    // The tag tips of the selection rebuilt, and cleared. The rebuild always
    // works on the window's own selection.
    void UpdateTagToolTips(TChosen* group);
    void ClearTagToolTips();
    owl::TTooltip* GetTagTooltip() const { return TagTooltip.get(); }
    // Mouse messages go to the tag tip first.
    bool PreProcessMsg(MSG& message) override;

    // The drop target: only a metafile picture (CF_METAFILEPICT through
    // TYMED_MFPICT) is accepted; it becomes a metafile graphic of the
    // window, the only one selected. The interface counts no references:
    // it lives as long as the window.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point,
                                   DWORD* effect) override;

    // A picture file placed in the middle of the visible area as the only
    // selected graphic; false, with nothing changed, when the file cannot
    // be read as that kind of picture.
    bool ImportMetafile(const char* path);
    bool ImportJpeg(const char* path);
    bool ImportGif(const char* path);
    bool ImportPng(const char* path);

  protected:
    // The base's, then the tag tool tip, the frame's default tools, the
    // current tool, the icon, the drop-target registration and the client
    // size.
    void SetupWindow() override;
    // The drop-target registration revoked while the handle is still valid.
    void CleanupWindow() override;
    // Command 248 starts point editing here too, and every command then
    // takes the kit's routing.
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;
    // The tag tip asks for its text.
    LRESULT EvTagTipText(NMHDR& header);
    // A column divider of a table's list view starts to move: the widths
    // the window stores change.
    LRESULT EvHeaderBeginTrack(NMHDR& header);
    // A table's list view draws its rows in the table's font and background
    // colour; every other control draws its own way.
    LRESULT EvCustomDraw(NMHDR& header);
    // What the kit answers a notification no handler keeps to itself.
    LRESULT DefaultNotify(NMHDR& header);

    LRESULT EvWindowPosChanged(WPARAM wParam, LPARAM lParam);
    // The alarm windows' controls that loading left to the first showing.
    LRESULT EvShowWindow(WPARAM shown, LPARAM status);
    void EvSize(UINT type, int width, int height);
    LRESULT EvNcLButtonDown(WPARAM hitTest, LPARAM lParam);
    void EvLButtonDblClk(UINT modKeys, POINT point);
    // The context menu of the selection, owned by the main frame; in
    // point-edit mode the click ends point editing instead.
    void EvRButtonDown(UINT keys, POINT point);
    LRESULT EvSysCommand(WPARAM command, LPARAM lParam);
    LRESULT EvChildActivate(WPARAM, LPARAM);
    // Characters that reach the window itself are dropped.
    LRESULT EvChar(WPARAM, LPARAM) { return 0; }
    // A picture of the selection becomes the feedback object.
    LRESULT EvTimer(WPARAM, LPARAM);

  private:
    // The presses of the Select tool, of the Polygon and Polyline tools and
    // of the Curve tool, and the release that adds a vertex to a polygon or
    // polyline or finishes it.
    void SelectMouseDown(TMMIPoint* point, UINT keys);
    // The chosen file into the bitmap; a file that cannot be read is told
    // in a box naming it, and leaves the bitmap empty.
    void ReadChosenBitmap(TMMIBitmap& bitmap, const char* path);
    void PolyMouseDown(TMMIPoint* point, UINT keys);
    void CurveMouseDown(TMMIPoint* point, UINT keys);
    // The Text tool's press: an open entry is finished; otherwise the label
    // input box opens over the point, with the accelerators off, and the
    // text typed into it becomes a label there.
    void TextMouseDown(TMMIPoint* point, UINT keys);
    void FinishPolyShape(TMMIPoint* point, UINT keys);
    // The drag of the Select tool's feedback: a move, or a resize by the
    // grabbed handle.
    void DragSelectFeedback(const TMMIPoint& point, UINT keys);
    // The feedback of the rectangle-like tools dragged to the point: from
    // its centre with Shift, square with Ctrl.
    void DragShapeCorners(const TMMIPoint& point, UINT keys);
    // The release of a drawing tool: the new graphic placed on top of the
    // contents and selected, with its undo step.
    void PlaceNewGraphic();
    // The release of the Select tool without a modifier: the selection
    // moved, or resized onto the feedback.
    void ApplyMoveOrResize(TMMIPoint* point, bool lineEnd);
    // The release of a band, and the Shift-click that adds or drops one
    // graphic.
    void SelectWithBand(UINT keys);
    void ToggleSelected(TMMIPoint* point);
    // The selection becomes the graphic alone, its handles shown.
    void SelectOnly(TGraphic* graphic);
    // The selection moved or resized by the step, with its area and handles
    // repainted, the bounds recomputed and the window modified.
    void ChangeSelectionGeometry(const std::function<void()>& step);
    // A line whose end is dragged is out of the contents for the drag, so
    // that it does not show; it goes back to its place when the drag ends,
    // whichever way it ends. Whether a line went back.
    bool RestoreLiftedLine();
    // The frame's recorders for the selection; without a frame every change
    // goes ahead unrecorded.
    void RecordInsert(const char* label);
    bool RecordMove(const char* label);
    bool RecordChange(const char* label);
    // The feedback object drawn once more on the window (inverted: a second
    // drawing erases it).
    void DrawFeedback();
    void DrawHandles();
    // The new graphic drawn and added on top of the contents, which changed.
    void AddOnTop(TGraphic* graphic);
    // The point snapped to the grid when the window snaps.
    TMMIPoint Snapped(const TMMIPoint& point) const;
    // The feedback object SetTool makes for the tool; null for none.
    std::unique_ptr<TGraphic> MakeFeedback(int tool) const;
    // Asks the frame, when there is one, to make the window with the id its
    // active draw window; -1 for none.
    void ActivateInFrame(int windowId) const;
    // The selection's area invalidated through the port.
    void InvalidateSelection();
    // A line's area, widened by the pen's reach, invalidated through the
    // port.
    void InvalidateLineArea(const TGraphic& line);
    // The frame's Select tool, or the window's own without a frame.
    void SwitchToSelectTool();
    // A nonempty selection's handles built afresh and drawn.
    void ShowSelectionHandles();
    // After a paste: the window modified and active, the handles rebuilt,
    // and the selection and its handles repainted.
    void ShowPastedSelection();
    // The picture make builds from the file becomes the only selected
    // graphic, centred in the visible area; false, with nothing changed,
    // when make throws or builds none.
    bool ImportPicture(const std::function<std::unique_ptr<TGraphic>()>& make);
    // Before new graphics become the selection: the handles erased and
    // back to the standard handle, and the selection emptied.
    void StartNewSelection();
    // Once new graphics joined the contents as the selection: the bounds
    // recomputed, their tags re-linked, the selection shown as pasted and
    // its place in the palette.
    void FinishNewSelection();
    // The centre of the client area in window units.
    TMMIPoint VisibleCentre() const;
    // Each selected graphic, first to last or last to first, moved in the
    // contents by the contents' z-order operation; then the window is
    // modified and the selection repainted. So are the steps below.
    void MoveSelectionInZOrder(void (TPicture::*move)(TGraphic*), bool lastToFirst);
    // Each selected graphic one place up (1) or down (-1) in the contents.
    void StepSelectionInZOrder(int step);
    // Runs the operation on a nonempty selection in the common frame of the
    // arranging commands.
    template <class Operation>
    void ArrangeSelection(Operation operation);
    // The rotate dialog's choice; none when cancelled.
    std::optional<TRotateChoice> AskRotation();
    // The selection turned as chosen.
    void RotateSelection(const TRotateChoice& choice);
    // The change of the Style and Text setters on a nonempty selection,
    // then its repaint: a fill change marks the window modified and repaints
    // the selection; a pen or text change, which may alter the extent, also
    // rebuilds the bounds and the handles and repaints the old and the new
    // handles' area, and for text the selection's own area.
    void ChangeSelectionFill(const std::function<void()>& change);
    void ChangeSelectionTools(const std::function<void()>& change, bool text);
    // The handles' area invalidated through the port, when there are any.
    void InvalidateHandleArea(TPort* port);
    // The main frame's menu bar: the parent's menu, null for none.
    HMENU FrameMenuBar() const;
    // Paste (mode 0) or Merge (mode 1) of the permission clipboard.
    void ApplyCopiedPermissions(int mode);
    // The pastes of the attribute clipboard: the step on each selected
    // graphic when all are primary, then the window modified.
    void PasteDynamicAttributes(const TDynObjInterface* attributes,
                                const std::function<void(TGraphic&)>& paste);
    // The attribute editor of the graphic, and the configuration dialog of
    // a control; false when OK found nothing changed (or the edit was
    // abandoned before the dialog), so that the tag tips stay as they are.
    bool EditGraphicAttributes(TGraphic& graphic);
    bool ConfigureControl(TGraphic& graphic);
    bool ConfigureAlarm(TAlarm& alarm);
    // The SuperTrend sheet on a copy; an accepted change is installed with
    // the toolbar built anew over the SuperTrend's new corners, and the log
    // files chosen at a change of the record format take the new format
    // with it (all or none; when they cannot, the SuperTrend keeps logging
    // in the format they are in). Its undo step brings them back.
    bool ConfigureSuperTrend(TSuperTrend& trend);
    // One run of the dynamic attributes dialog on working copies; a change
    // confirmed by OK is installed in the graphic and sets applied.
    TAttrDialogEnd RunAttributeDialog(TGraphic& graphic, bool& applied);
    // The control's dialog on a clone. record, when given, records the
    // undo step first (false abandons the edit), which is withdrawn again
    // when nothing changed; apply hands the confirmed clone to the control.
    template <class TControl, class TRun, class TApply>
    bool ConfigureClone(TControl& control, const std::function<bool()>& record, TRun run,
                        TApply apply);
    // The recorder of the attribute editor's step.
    std::function<bool()> EditStep();
    // The frame's last undo step withdrawn, when there is a frame.
    static void DropLastStep();

    // Point editing: a press grabs the vertex under it (the last one that
    // matches) or, outside the vertex handles, ends the mode; a drag and
    // the release move the grabbed vertex.
    void PickEditPoint(TMMIPoint* point);
    void DragEditPoint(TMMIPoint* point);
    void DropEditPoint(TMMIPoint* point);
    void MoveEditPoint(TMMIPoint* point);
    // A press of the mode outside the selection widened by 5 ends it and
    // clears the selection.
    void EndEditPointsOutside(const TMMIPoint& point);

    // The tag tip's lines of one selected graphic, and the tool of a
    // selected button's, combo box's or table's child window.
    void AppendTagTipLines(TGraphic* graphic);
    void RegisterTipControl(TGraphic* graphic);
    // The table among the top-level graphics whose list view is the
    // window; null for none.
    TTable* FindTableOf(HWND listView) const;
    // The metafile picture of a drop added as the only selected graphic.
    void PlaceDroppedMetafile(std::unique_ptr<TGraphic> metafile);

    int Tool;
    // The current tool's feedback object: drawn inverted while the mouse
    // drags, and the prototype a new graphic is cloned from.
    std::unique_ptr<TGraphic> Feedback;
    std::unique_ptr<TPointCollection> Vertices;
    std::unique_ptr<TMMIPen> Pen;
    std::unique_ptr<TMMIBrush> Brush;
    std::unique_ptr<TTextPen> TextPen;
    std::unique_ptr<TChosen> Selection;
    std::unique_ptr<TPolymark> Handles;
    // The last mouse point of a Select-tool drag.
    std::unique_ptr<TMMIPoint> DragLastPoint;
    int ShowGrid = 0;
    int SnapToGrid = 0;
    // 504 at the normal scale, 505 zoomed in with the zoom tool.
    int ZoomState;
    // The in-place text entry: its open box (run and deleted by
    // TextMouseDown; null when no entry is open), the box's rectangle in
    // client pixels (all 0 when none is open) and the font made for the
    // box from the window's text pen (null when none).
    TLabelInputDialog* TextEntryBox = nullptr;
    std::unique_ptr<TMathRect> TextEditRect;
    HFONT TextEntryFont = nullptr;
    // The selection handle under the mouse (0 top left to 7 bottom right),
    // and where in the contents a line whose end is dragged stands.
    int GrabbedHandle = 0;
    int GrabbedLineIndex = 0;
    // The line whose end is dragged, while it is out of the contents.
    TGraphic* LiftedLine = nullptr;
    int StateChanged = 0;
    // The press point of a rubber-band drag, and the offset from the mouse
    // to the grabbed edge of the selection.
    TMMIPoint DragStart;
    TMMIPoint GrabOffset;
    // The client size at the last WM_SIZE of a window that was not
    // minimised; 0 until the first.
    int ClientWidth = 0;
    int ClientHeight = 0;
    bool ScaleWithWindow = false;
    bool ScaledByResize = false;
    // Point editing: the shape whose vertices are edited (the contents own
    // it), its copy taken when the mode's first vertex is grabbed, the
    // grabbed vertex (-1 for none) and whether it moved.
    bool PointEditing = false;
    TPolyshape* EditShape = nullptr;
    std::unique_ptr<TPolyshape> EditShapeCopy;
    int GrabbedVertex;
    bool VertexMoved = false;
    // Shows the tags of the selection.
    std::unique_ptr<owl::TTooltip> TagTooltip;
    // Whether the window was minimised at its last move, so that a change
    // of that state counts as a change of place.
    bool ShownMinimised = false;

    DECLARE_RESPONSE_TABLE(TConDrawWindow);
};

// The in-place text entry's buffer, in characters with the terminator.
constexpr int TextEntryBufferSize = 256;
// The text typed in the open entry's box; empty before every entry and
// after every finish. One buffer serves every draw window: only one modal
// entry can be open.
extern wchar_t gTextEntryBuffer[TextEntryBufferSize];
// The draw window whose entry was opened last, so that whatever sees the
// entry's end elsewhere can finish it; null once that window is gone.
extern TConDrawWindow* gTextEntryWindow;
