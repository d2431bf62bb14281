#pragma once
// The base of every screen object of a window: a rectangle with rotation
// (TMathRect), an observer part through which tag values reach the object's
// dynamic attributes (TDynamicObjectBase), the drawing tools, an object id,
// the rotation lock, a hint text and the opacity.
//
// Pen, brush and text pen point at the program-wide shared defaults until the
// graphic gets tools of its own; a graphic never deletes a shared default,
// and it never changes one in place either: a setter that would change a
// shared tool first gives the graphic its own copy.

#include "dynattr/DynamicObjectBase.h"
#include "foundation/text/Value.h"
#include "foundation/text/VantikString.h"
#include "graphics/color/LogColor.h"
#include "graphics/model/GraphicLinks.h"
#include "graphics/model/MathRect.h"
#include "graphics/model/RuntimeData.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>

class TAlarmPoint;
class TDynAttrSlider;
class TDynAttrTextIn;
class TGraphSpace;
class TIndexBitSet;
class TMMIBitmap;
class TMMIBrush;
class TMMIPen;
class TMMIRegion;
class TPolymark;
class TPort;
class TRuntimeWindow;
class TTextPen;

class TGraphic : public TMathRect, public TDynamicObjectBase {
  public:
    class Streamer : public owl::TStreamerFor<TGraphic> {
      public:
        using TStreamerFor::TStreamerFor;
        // The rectangle as a base part, the attribute interface (object
        // pointer), flags, object id; both option words from "A4.0k", the
        // lock from "A4.0u", the hint text (object pointer) from "A8.3p",
        // the opacity from "A8.6i".
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Bits of the flags word besides the observer's enabled bit.
    static constexpr std::uint32_t OptionFlag1 = 0x1000;
    static constexpr std::uint32_t OptionFlag2 = 0x2000;
    // The blink phase: cleared while a blinking graphic is in its off phase.
    static constexpr std::uint32_t BlinkPhaseFlag = 0x4000;
    // The graphic must be repainted.
    static constexpr std::uint32_t ChangedFlag = 0x8000;

    // Shared default tools, the next object id, enabled with both option
    // bits and the blink phase set.
    TGraphic(int x1, int y1, int x2, int y2);
    // No tools, no id and no flags, for the stream to fill.
    explicit TGraphic(owl::streamable_init);
    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;
    ~TGraphic() override;

    TGraphic* Clone() const override;

    // Hit tests: the point lies inside the outline (edges of the bounds
    // count), the bounds lie inside r, the bounds reach into r.
    bool ContainsPoint(const TMMIPoint& point) const override;
    bool IsInsideRect(const TMathRect& r) const override;
    bool IntersectsRect(const TMathRect* r) const override;

    int IsA() const override { return TypeId::TGraphic; }
    const char* NameOf() const override { return "TGraphic"; }
    // The type id and the class name a graphic shows (IsA and NameOf).
    int GetTypeId() const { return IsA(); }
    const char* GetClassName() const { return NameOf(); }

    virtual int AcceptsDynamicAttributes() const { return 1; }
    virtual int IsPrimaryGraphic() const { return 1; }
    // A text label has text; containers answer from their members.
    virtual int HasText() const;
    // The attribute kinds the attribute dialogs offer; none here.
    virtual void GetEngineAttributeKinds(TIndexBitSet&) const {}
    virtual void GetOperatorAttributeKinds(TIndexBitSet&) const {}
    virtual const char* GetTypeLabel() const { return "UNDEFINED"; }

    // Colour, pen and brush commands. The fill and line colours set the
    // changed flag when the value differs; the others change the tool.
    virtual void SetFillColor(const TLogColor* color);
    virtual void SetBrushColor(const TLogColor* color);
    virtual void SetBrushBackColor(const TLogColor* color);
    virtual void SetBrushStyle(int style);
    virtual void SetLineColor(const TLogColor* color);
    virtual void SetPenColor(const TLogColor* color);
    virtual void SetPenStyle(int style);
    virtual void SetPenTransparency(int value);
    virtual void SetPenWidth(int width);
    // Text commands: a plain graphic has no text.
    virtual void SetTextColor(const TLogColor*) {}
    virtual void SetTextPenColor(const TLogColor*) {}
    virtual void SetTextBackColor(const TLogColor*) {}
    virtual void SetTextFont(int, const char*) {}
    virtual void SetTextTransparency(int) {}
    virtual void SetTextStyle(int) {}
    virtual void ToggleTextStyle(int) {}
    virtual void SetTextHeight(int) {}

    // Mirrors the bounds about a vertical (horizontal) line through the
    // axis point.
    virtual void FlipHorizontal(const TMMIPoint& axis);
    virtual void FlipVertical(const TMMIPoint& axis);
    // Adds degrees (brought into 0..360) to the angle and records the
    // origin (null: the frame's centre); UpdateRotation applies it.
    virtual void Rotate(int degrees, const TMMIPoint* origin);
    // Turns the point in place about the origin (null: the frame's centre).
    // Refused while locked.
    virtual void RotatePoint(int degrees, const TMMIPoint* origin, TMMIPoint& point);
    // Quarter turns of the corners about the centre; refused while locked.
    virtual void Rotate90Clockwise(const TMMIPoint& centre);
    virtual void Rotate90CounterClockwise(const TMMIPoint& centre);
    virtual int CanRotate() const { return Locked == 0 ? 1 : 0; }
    virtual void SetTextLogFont(int, const LOGFONTA*) {}
    // A plain graphic draws with no tools of its own.
    virtual void SetPen(TMMIPen*) {}
    virtual void SetBrush(TMMIBrush*) {}
    virtual void SetTextPen(TTextPen*) {}

    // Selection handles.
    virtual void AddCornerHandles(TPolymark* marks) const;
    // The eight sizing handles, each tagged with its position code 0..7 in
    // its object id.
    virtual void BuildSelectionHandles(TPolymark* marks) const;
    virtual void AddSizingHandles(TPolymark* marks) const;
    virtual void AddAnchorHandle(TPolymark* marks) const;

    // Outline pieces: a clone of the graphic, or a rectangle of its bounds.
    virtual void AddOutlineToRegion(TMMIRegion* group) const;
    virtual void AddBoundsToRegion(TMMIRegion* group) const;
    // A region of the bounds; the caller deletes it.
    virtual HRGN CreateGdiRegion() const;
    // Moves the first corner onto the space's grid; a null space moves
    // nothing.
    virtual void SnapToGrid(TGraphSpace* space);

    virtual void InvertOutline(TPort* port) const;
    virtual void Invalidate(TPort* port);
    // Draws with the tools the port holds: Draw.
    virtual void DrawWithPortTools(TPort* port);
    virtual void Draw(TPort*) {}
    virtual void InvalidateNoErase(TPort* port);
    // Draws the graphic into the bitmap through a copy of the port; whether
    // the bitmap then holds an image. False for a null port.
    virtual bool RenderToBitmap(TPort* port, int value, TMMIBitmap* bitmap);
    // The same over the area instead of the graphic's bounds: the bitmap
    // takes the area's place and size, and what of the graphic lies
    // outside it is cut off.
    bool RenderAreaToBitmap(TPort* port, int value, TMMIBitmap* bitmap, const TMathRect& area);

    // The text operations count in 32 bits: a group's text is as long as
    // its members' together. GetText fills a buffer of size bytes; a caller
    // that wants a whole text of GetTextLength characters gives it two more
    // (a label leaves out a text that would take its last byte). GetTextW
    // writes at most size units and a NUL behind them: out holds size + 1.
    // The graphic itself has no text: "" and 0.
    virtual void GetText(char* out, unsigned size) const;
    virtual int GetTextLength() const { return 0; }
    virtual std::uint32_t GetAttributeKindMask() const { return EngineKindMask; }
    // ORs bit (kind AND 31) into the mask and returns the new mask.
    virtual std::uint32_t AddAttributeKind(int kind);
    virtual void GetTextW(wchar_t* out, unsigned size) const;
    // Corners and world transform from frame, angle and rotation origin.
    virtual void UpdateRotation();
    // Whether the frame, not the corners, holds the rectangle as designed:
    // once the graphic is turned and its frame set. Before the first turn
    // the corners hold it, since the corner setters that leave the frame
    // alone (a drawing tool's drag, the edge setters, Normalize) may have
    // left an old frame behind.
    bool HasOwnFrame() const;

    void Reserved() override {}

    // Copies rectangle, attributes, tools (through the setters), id, option
    // words, lock, colours, angle, transform, hint, drawEnabled and opacity
    // of other; null is ignored.
    void Assign(const TGraphic* other);

    // Puts the world transform on the port's device context and takes it
    // off again, around the GDI calls of a rotated graphic.
    void BeginRotatedDraw(TPort* port);
    void EndRotatedDraw(TPort* port);
    void SetIdentityTransform();

    void SetHintText(const char* text);
    void SetHintText(const TVantikString& text);
    // The hint's characters, null without a hint.
    const char* GetHintText() const;
    void SetMarked(bool marked) { Marked = marked ? 1 : 0; }
    int IsMarked() const { return Marked; }
    void EnableDraw() { DrawEnabled = 1; }
    int GetOpacity() const { return Opacity; }
    void SetOpacity(int opacity) { Opacity = opacity; }

    TMMIPen* GetPen() const { return Pen; }
    TMMIBrush* GetBrush() const { return Brush; }
    TTextPen* GetTextPen() const { return TextPen; }
    std::uint32_t GetObjectId() const { return ObjectId; }
    void SetObjectId(std::uint32_t id) { ObjectId = id; }
    int GetOptionWord1() const { return OptionWord1; }
    int GetOptionWord2() const { return OptionWord2; }
    // The hot key the attribute dialogs edit: the virtual-key code (0 for
    // none) and the modifier bits (2 Ctrl, 4 Shift).
    void SetOptionWords(int first, int second)
    {
        OptionWord1 = first;
        OptionWord2 = second;
    }
    int IsLocked() const { return Locked; }
    void SetLocked(int locked) { Locked = locked; }
    const XFORM& GetWorldTransform() const { return WorldTransform; }
    const TMMIPoint& GetRotationOrigin() const { return RotationOrigin; }
    TLogColor* GetSubstituteTextColor() const { return SubstituteTextColor.get(); }
    TLogColor* GetSubstituteLineColor() const { return SubstituteLineColor.get(); }
    TLogColor* GetSubstituteFillColor() const { return SubstituteFillColor.get(); }
    // Keeps a copy of the brush colour as the substitute fill colour unless
    // one is kept already: the colour editors preview on the brush, and a
    // refused or cancelled edit gives the colour back from this copy. A
    // group keeps its members' fills as well.
    virtual void SaveFillColor();
    // The brush takes the kept colour again; nothing without one.
    virtual void RestoreFillColor();

    // The next value of the program-wide object-id counter, which starts at
    // 1 with each run.
    static std::uint32_t TakeNextObjectId();

    // Attribute commands, queries and report
    // 1 when the graphic has an enabled engine-driven attribute, else 0.
    virtual int HasEngineAttributes() const;
    // 1 when the graphic has an enabled operator-driven attribute, else 0;
    // a group without attributes of its own answers from its members.
    virtual int HasOperatorAttributes() const;
    // Deletes the attribute interface with its attributes and subscriptions.
    virtual void DeleteAttributes();
    // Brings the graphic's links to alarm points and control engines in
    // line with its attributes; for callers that change the attributes in
    // place. Installing, copying or deleting the attribute interface does
    // it by itself.
    void UpdateAttributeLinks() { Links.Follow(Interface.get()); }
    const TGraphicLinks& GetAttributeLinks() const { return Links; }
    // 1 when the graphic has attributes and run-time data, and its
    // attributes have not made it invisible; else 0.
    int IsVisibleAtRuntime() const;
    // Appends the graphic's description to the shared report buffer: name,
    // position and size, the rotation, and the pen and brush of the shapes
    // that draw with them. Nothing without a report buffer.
    virtual void WriteReport() const;

  protected:
    void OnInterfaceChanged() override { UpdateAttributeLinks(); }
    // Whether the pen (brush, text pen) is one the graphic owns.
    bool OwnsPen() const;
    bool OwnsBrush() const;
    bool OwnsTextPen() const;
    // The pen and brush to change: a shared default is first replaced by a
    // copy of the graphic's own.
    TMMIPen* WritablePen();
    TMMIBrush* WritableBrush();

    std::uint32_t EngineKindMask = 0;
    TMMIPen* Pen = nullptr;
    TMMIBrush* Brush = nullptr;
    TTextPen* TextPen = nullptr;
    TLogColorPtr SubstituteTextColor;
    TLogColorPtr SubstituteLineColor;
    TLogColorPtr SubstituteFillColor;
    std::uint32_t ObjectId = 0;
    int OptionWord1 = 0;
    int OptionWord2 = 0;
    // Copied by Assign; not stored.
    int Reserved3 = 0;
    int AlarmBound = 0;
    int EngineBound = 0;
    // Copied and deleted with the graphic; nothing else uses it.
    TLogColorPtr ExtraColor;
    int Locked = 0;
    int BoundEngineId = -1;
    int DisplayState = 0;
    std::unique_ptr<TVantikString> HintText;
    // Set when a Text In value changes the shown text.
    std::uint8_t TextChangedLatch = 0;
    XFORM WorldTransform = {};
    int SavedGraphicsMode = 0;
    // Centre of the next UpdateRotation; (0, 0) is the frame's centre.
    TMMIPoint RotationOrigin;
    std::uint32_t BlinkMark = 0;
    int LastVisibility = -1;
    std::uint8_t Rotating = 0;
    std::uint8_t Marked = 0;
    // Shapes draw only while it is nonzero.
    std::uint8_t DrawEnabled = 1;
    int InputAttributeCount = 0;
    int Opacity = 255;

  private:
    // Unlinks the graphic everywhere when it goes.
    TGraphicLinks Links{*this};

    // Deletes the tools the graphic owns; all three pointers become null.
    void ReleaseTools();
    // The shared default pen, brush and text pen, the owned ones deleted.
    void UseSharedTools();
    // The frame is unset while all four coordinates are 0.
    bool FrameUnset() const;
    // The centre of the frame, halves truncated.
    TMMIPoint FrameCentre() const;

    // Run-time preparation and value updates
  public:
    // Binds the graphic to the alarm points and control engines its
    // attributes name, makes its run-time data, measures where its Rotate
    // attribute turns it and computes its run-time extent. A null window
    // shows "Unable to load Window" and leaves the graphic unprepared.
    virtual void PrepareRuntime(TRuntimeWindow* window);
    // Sweeps the enabled size, position and rotation attributes over their
    // value ranges and takes the area covered, grown by 2, as the extent.
    virtual void ComputeRuntimeExtent();
    // Width (height) back to the reference rectangle's.
    virtual void RestoreReferenceWidth();
    virtual void RestoreReferenceHeight();
    // The colour of an alarm point's state as the fill colour; a silenced
    // point changes it only for the Silenced state.
    virtual void ApplyAlarmPointColor(int state, TAlarmPoint* point);
    // The colour of the worst status of the listed control engines as the
    // fill colour.
    virtual void ApplyEngineStatusColor();

    // Clears the changed flag and takes the bounds as the extent.
    void Refresh(int) override;
    // Tag values for the engine-driven attribute of the kind. A graphic that
    // is disabled or not prepared ignores them.
    void OnWideStringValue(const wchar_t* text, int kind, int transaction,
                           const FILETIME* timeStamp) override;
    // Timer ticks flip the blink phase; draw-window drags move sliders.
    void OnTagValue(TTag* source, TValue value, int kind, int transaction,
                    const FILETIME* timeStamp) override;
    void OnStringValue(const char* text, int kind, int transaction,
                       const FILETIME* timeStamp) override;
    void OnIntValue(int value, int kind, int transaction, const FILETIME* timeStamp) override;
    void OnFloatValue(float value, int kind, int transaction, const FILETIME* timeStamp) override;
    void OnInt64Value(const TInt64Value* value, int kind, int transaction,
                      const FILETIME* timeStamp) override;

    // Size from a percentage of the reference width (height), position from
    // an offset to the reference rectangle, with the anchor kept: 0 the left
    // (top) edge, 1 the centre, 2 the right (bottom) edge.
    void ApplyHorizontalSize(int percent, int anchor);
    void ApplyVerticalSize(int percent, int anchor);
    void ApplyHorizontalPosition(int offset, int anchor);
    void ApplyVerticalPosition(int offset, int anchor);
    // Turns the unturned graphic by the degrees about its centre moved by
    // the Rotate attribute's anchors.
    void ApplyRotation(float degrees);
    // The caption of a button or the text of a label, the anchor kept; a
    // combo box keeps its text.
    void SetRuntimeText(const wchar_t* text, int anchor);
    // The same with 8-bit text.
    void SetRuntimeText8(const TVantikString& text, int anchor);
    // Kind 0 moves the horizontal slider, kind 1 the vertical one.
    void SliderDrag(int sliderKind, const TMMIPoint& point);
    // Moves the graphic with the slider to the point, within the slider's
    // movement limits; the value to send. Integer -2147483648 without an
    // enabled slider.
    TValue HorizontalSliderMove(const TMMIPoint& point);
    TValue VerticalSliderMove(const TMMIPoint& point);
    // The enabled slider of the axis, with its position attribute disabled
    // (begin) or enabled (end) and its range seen reset; null without one.
    TDynAttrSlider* BeginHorizontalSlide();
    TDynAttrSlider* EndHorizontalSlide();
    TDynAttrSlider* BeginVerticalSlide();
    TDynAttrSlider* EndVerticalSlide();
    // Tells the operator that a permission check refused the action; the
    // flag is up while the message shows.
    static void ShowNoPermission();
    static bool IsNoPermissionShowing();

    // Null until the graphic is prepared.
    TRuntimeDataMembers* GetRuntimeData() const { return RuntimeData.get(); }
    // Back to unprepared: the run-time data is deleted.
    void DeleteRuntimeData() { RuntimeData.reset(); }
    // The values the run mode keeps with the graphic between operator
    // actions (the string prompt's last entry is value 4). Never copied or
    // streamed; emptied when the graphic is prepared for run mode.
    static constexpr int RuntimeValueCount = 11;
    TValue& GetRuntimeValue(int index) { return RuntimeValues.at(std::size_t(index)); }
    int IsAlarmBound() const { return AlarmBound; }
    int IsEngineBound() const { return EngineBound; }
    int GetBoundEngineId() const { return BoundEngineId; }
    // How the runtime program shows the graphic while it plays the window:
    // a state from 0 to LastDisplayState. The editor's graphics stay in
    // state 0. Neither copied nor stored.
    static constexpr int LastDisplayState = 6;
    int GetDisplayState() const { return DisplayState; }
    void SetDisplayState(int state) { DisplayState = state; }
    bool HasValidDisplayState() const
    {
        return DisplayState >= 0 && DisplayState <= LastDisplayState;
    }
    // Neither bound to a control engine nor given a display state by the
    // run mode: a graphic as a window file holds it.
    bool IsUnplayed() const { return BoundEngineId == -1 && DisplayState == 0; }
    int IsRotating() const { return Rotating; }
    int GetInputAttributeCount() const { return InputAttributeCount; }
    std::uint32_t GetBlinkMark() const { return BlinkMark; }
    int GetLastVisibility() const { return LastVisibility; }
    int GetTextChangedLatch() const { return TextChangedLatch; }

  protected:
    std::unique_ptr<TRuntimeDataMembers> RuntimeData;
    std::array<TValue, RuntimeValueCount> RuntimeValues;

  private:
    // One coordinate's span back to the length given, grown from the corner
    // the reference rectangle grows from.
    void RestoreReferenceSpan(int TMMIPoint::*coordinate, int length);
    // The binding steps of PrepareRuntime.
    void BindAlarmPoint();
    void BindControllers();
    void MeasureRotation();
    // Adds the graphic to the engine's dependent graphics; false when the
    // engine does not exist.
    bool BindController(int engineId);
    // The frame of the value callbacks: step runs with the enabled
    // attribute of the kind; then the changed graphic grows the window's
    // dirty rectangle (its bounds grown by grow) and is counted once. False
    // when the graphic takes no values: no attributes, disabled or not
    // prepared.
    template <class Step>
    bool UpdateFromValue(int kind, int grow, Step step);
    // Counts and marks the changed graphic in its window.
    void MarkDirty(bool changedAtEntry, int grow);
    // The kind steps of a number value in its form (float, int or 64-bit).
    // tracksBlink: a visibility change also keeps the blink mark;
    // buttonText and alwaysChanged as for ApplyTextIn.
    template <class Form>
    bool ApplyNumber(const Form& form, int kind, bool tracksBlink, bool buttonText,
                     bool alwaysChanged);
    // Applies a change that may move the corners; the changed flag rises
    // when they moved.
    template <class Apply>
    void ApplyGeometry(Apply apply);
    // The Text In step: the display text becomes the shown text.
    // latch: the text-changed latch rises; buttonText: a button's caption
    // counts as the shown text; alwaysChanged: the graphic is changed also
    // when the text stays.
    void ApplyTextIn(const TDynAttrTextIn& attr, bool latch, bool buttonText, bool alwaysChanged);
    // Any engine-driven or operator-driven attribute.
    bool HasRuntimeAttributes() const;
    void UniteIntoAccumulator();
    // SetRuntimeText with the wide or else the 8-bit text.
    void ShowRuntimeText(const wchar_t* wide, const char* narrow, int anchor);
    template <class Attr, class Apply>
    void SweepSize(Attr& attr, Apply apply);
    template <class Attr, class Apply>
    void SweepPosition(Attr& attr, Apply apply);
    void SweepRotation();
    TValue SliderMove(int sliderKind, const TMMIPoint& point);
    TDynAttrSlider* BeginSlide(int sliderKind, bool begin);
};

// The TGraphic part of a derived graphic, inside the derived Streamer.
void ReadGraphicBasePart(TGraphic* graphic, owl::ipstream& is);
void WriteGraphicBasePart(const TGraphic* graphic, owl::opstream& os);

// The program-wide run-mode switch: graphics read while it is on get the
// substitute line and fill colours. The editor keeps it off.
extern bool gRunMode;
