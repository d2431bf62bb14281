#pragma once
// A push button that stands for one PID loop of a control engine. Beside the
// button it carries the binding to the loop (engine, PID number and eight
// tags on the loop's fields), the value ranges and time span of the
// faceplate trend that the run-time program opens from it, whether the
// operator may switch Auto/Manual and tune the loop, the two passwords that
// guard those actions (held scrambled), and an optional permission list.

#include "controls/ButtonGraphic.h"
#include "foundation/text/VantikStringW.h"
#include "tags/Quelan200Tag.h"

#include <array>
#include <memory>

class TPermissionList;

class TDAPIDButton : public TButtonGraphic {
  public:
    // The button part (as a base object), engine ID and PID number, the two
    // enable words, the two passwords as wide string objects (8-bit before
    // "A8.5o"), the has-list word and the list, the eight tags, the six
    // range floats, the time span word and the three PID settings.
    class Streamer : public owl::TStreamerFor<TDAPIDButton> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // The loop's fields the tags read, in tag order.
    enum TPidTag : int {
        InputTag,
        OutputTag,
        SetpointTag,
        GainTag,
        IntegralTag,
        DerivativeTag,
        AutoManualTag,
        ScanTimeTag,
        PidTagCount
    };
    // The field kind each tag takes when bound to a loop, in tag order.
    static constexpr std::array<int, PidTagCount> TagFields = {77, 78, 79, 80, 81, 82, 93, 90};

    static constexpr int NoEngine = -1;
    static constexpr int NoPid = 255;
    // The lowest float: the trend takes the loop's own range instead.
    static constexpr float LoopRange = -3.4028235e38f;
    static constexpr int DefaultTimeSpan = 5;
    // The draw window's tag-tip text buffer, terminator included.
    static constexpr int TipTextSize = 640;

    struct TRange {
        float Minimum;
        float Maximum;
    };

    // No engine or loop, unbound tags, setpoint 0 to 0, the loop's input and
    // output ranges, 5 minutes, settings 1, empty passwords, no list.
    TDAPIDButton(owl::TWindow* owner, int x1, int y1, int x2, int y2, int sharedTools = 1);
    // The same with every range 0 to 0, for the stream to fill.
    explicit TDAPIDButton(owl::streamable_init);
    ~TDAPIDButton() override;

    // A PID button of the same owner, then CopyFrom.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TDAPIDButton; }
    const char* NameOf() const override { return "TDAPIDButton"; }
    // The loop's values, both passwords, the permission lists (both absent
    // or equal) and the tags; caption, font and rectangle do not count.
    bool IsEqual(const Object& other) const override;
    // Its own dialog edits it: it takes no dynamic attributes.
    int AcceptsDynamicAttributes() const override { return 0; }
    // None: the button is bound through its loop.
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;
    void GetOperatorAttributeKinds(TIndexBitSet& kinds) const override;
    const char* GetTypeLabel() const override { return "PIDButton"; }
    // The button's lines, then those of every configured tag.
    void WriteReport() const override;
    // The base's control, always showing the default GUI font.
    HWND CreateControl() override;

    // The button part, the loop's values, the passwords' texts, the tags'
    // bindings and, when the source has one, its permission list; a source
    // without a list leaves this button's list as it is.
    void CopyFrom(const TDAPIDButton& source);

    // Each tag takes the loop's binding with its own field and rebuilds its
    // item address.
    void BindToLoop(const TQuelan200Tag& loop);
    // Rebuilds every tag's item address, in tag order.
    void RebuildItemAddresses();
    // The I/O unit of the first tag that has one; -1 when none has.
    int GetIoUnit() const;

    // Adds the PID line of the Input tag to the tip text, a NUL-terminated
    // text in a buffer of TipTextSize bytes: "PID: engine:item" to an empty
    // text, the same after "\r\n" while the text has room, else "\r\n<more>";
    // nothing after a closing '>'. Nothing is written past the buffer.
    void BuildTooltip(char* text) const;

    int GetEngineId() const { return EngineId; }
    void SetEngineId(int id) { EngineId = id; }
    int GetPidNumber() const { return PidNumber; }
    void SetPidNumber(int number) { PidNumber = number; }
    int GetAutoManualEnabled() const { return AutoManualEnabled; }
    void SetAutoManualEnabled(int enabled) { AutoManualEnabled = enabled != 0; }
    int GetTuneEnabled() const { return TuneEnabled; }
    void SetTuneEnabled(int enabled) { TuneEnabled = enabled != 0; }
    int GetTrendTimeSpan() const { return TrendTimeSpan; }
    void SetTrendTimeSpan(int minutes) { TrendTimeSpan = minutes; }
    // Settings 1 to 3, taken over from the loop's strategy record.
    int GetPidSetting(int number) const { return PidSettings.at(number - 1); }
    void SetPidSetting(int number, int value) { PidSettings.at(number - 1) = value; }
    TRange GetSetpointRange() const { return Setpoint; }
    void SetSetpointRange(TRange range) { Setpoint = range; }
    TRange GetInputRange() const { return Input; }
    void SetInputRange(TRange range) { Input = range; }
    TRange GetOutputRange() const { return Output; }
    void SetOutputRange(TRange range) { Output = range; }

    // The scrambled passwords.
    TVantikStringW& GetAutoManualPassword() { return AutoManualPassword; }
    const TVantikStringW& GetAutoManualPassword() const { return AutoManualPassword; }
    TVantikStringW& GetTunePassword() { return TunePassword; }
    const TVantikStringW& GetTunePassword() const { return TunePassword; }
    // Null while the button has none.
    const TPermissionList* GetPermissionList() const { return Permissions.get(); }
    // The button's list (made first when it has none) becomes a copy of the
    // given one. False, the button left without a list, when none can be
    // made.
    bool SetPermissionList(const TPermissionList& list);
    const TQuelan200Tag& GetTag(TPidTag which) const { return Tags.at(which); }

  private:
    int EngineId = NoEngine;
    int PidNumber = NoPid;
    int AutoManualEnabled = 0;
    int TuneEnabled = 0;
    TVantikStringW AutoManualPassword;
    TVantikStringW TunePassword;
    std::unique_ptr<TPermissionList> Permissions;
    std::array<TQuelan200Tag, PidTagCount> Tags;
    TRange Setpoint{0.0f, 0.0f};
    TRange Input{LoopRange, LoopRange};
    TRange Output{LoopRange, LoopRange};
    int TrendTimeSpan = DefaultTimeSpan;
    std::array<int, 3> PidSettings{1, 1, 1};
};
