#pragma once
// A start or stop condition on one tag: a comparison of the tag's value with
// a threshold, or an ON or Off transition of the tag. A trigger fires on the
// edge only: it reports true for the one sample on which its condition turns
// from false to true. Window and application managers, sounds, historic
// logs, snapshots, recipe managers and the log-file value holders own
// triggers and keep them among their container's other objects.

#include "dynattr/DynamicAttr.h"
#include "dynattr/TagValueKind.h"
#include "foundation/text/Enumerations.h"

#include <cstdint>

class TInt64Value;
class TVantikString;

// A comparison operator: a code 0..5 (Greater Than, Equal To, Less Than,
// Greater Than or Equal To, Less Than or Equal To, Not Equal To) or -1 for
// none.
class TTriggerOperator {
  public:
    static constexpr int None = -1;

    // Holds code when it is 0..5, else none.
    explicit TTriggerOperator(int code = 0);

    // Stores a code of 0..5 and answers -1; answers 0 and keeps the held
    // code for any other.
    int Set(int code);
    int Get() const { return Code; }

    // Whether sample op threshold holds. NaN compares false except for Not
    // Equal To, which holds; none never holds.
    bool Holds(float sample, float threshold) const;

    // The string-table id of a code's sign (">" to "not ="), -1 outside 0..5.
    static int StringId(int code) { return TriggerOperatorStringId(code); }
    static int First() { return FirstTriggerOperator(); }
    static int Last() { return LastTriggerOperator(); }
    static int Count() { return TriggerOperatorCount(); }
    static void ForEach(TEnumerationCallback callback, void* user)
    {
        ForEachTriggerOperator(callback, user);
    }
    // The operator's name in reports ("Greater Than" ...), "<Undefined>"
    // outside 0..5.
    static const wchar_t* ReportName(int code);

  private:
    int Code;
};

class TTrigger : public TDynamicAttr {
  public:
    class Streamer : public owl::TStreamerFor<TTrigger> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // The float sample that means "no value".
    static constexpr float NoValue = -9999999.0f;
    // The low half of a 64-bit sample that means "no value" (-999999999).
    static constexpr std::uint32_t NoInt64ValueLow = 0xC4653601u;
    // ValueText holds at most this many characters.
    static constexpr int MaxValueText = 12;

    // A comparison trigger (Greater Than -1.0) of the owner's key kind.
    explicit TTrigger(int kind);
    // The base part with its streaming constructor and the defaults, for the
    // Streamer to fill.
    explicit TTrigger(owl::streamable_init);

    // Puts every trigger field back to a new trigger's: empty text, -1.0,
    // Greater Than, both states 0, a comparison trigger, ON transition.
    void Init();

    // 1 when the sample turns the condition from false to true, else 0.
    // The float no-value sample answers 0 and changes nothing.
    int Evaluate(float sample);
    // The same for a 64-bit sample. Only transition triggers fire on these;
    // the no-value sample clears the current state and answers 0.
    int EvaluateInt64(const TInt64Value& sample);
    // The next true sample fires again.
    void ResetState() { CurrentState = 0; }

    // out becomes the one-line text of lists and dialogs: the tag name, then
    // " (ON Transition)", " (Off Transition)" or the operator's sign and the
    // threshold text. Empty when the tag is unconfigured or unnamed. -1.
    int Describe(TVantikString& out) const;
    // The tag's report lines, then "\r\nTrigger <condition> <text>\r\n".
    void DescribeTag(THugeBufferW& report) const override;
    // The tag's ten CSV fields, then the threshold text (quoted when it
    // holds a comma or a quote), operator, value kind, transition and
    // enabled flag, each followed by a comma.
    void ExportTag(THugeBufferW& line) const override;
    // Reads a record as ExportTag writes it, the cursor at its first field,
    // and moves the cursor past what it read. False, with no message, on a
    // tag that cannot be read or bound and on a field that is missing, does
    // not parse or is too long; the fields read before it keep their new
    // values.
    bool ImportCsv(wchar_t** cursor);

    TTrigger* Clone() const override;
    using TDynamicAttr::Assign;
    // The base part, then the threshold text and value, operator, value kind
    // and transition; the states stay. A null source is ignored.
    void Assign(const TTrigger* source);

    int IsA() const override { return TypeId::TTrigger; }
    const char* NameOf() const override { return "TTrigger"; }
    // Another trigger with an equal base part and equal settings (threshold
    // text and value, operator, value kind, transition); the states do not
    // count.
    bool IsEqual(const Object& other) const override;

    // Settings.
    int GetValueKind() const { return ValueKind.Get(); }
    // Discrete (0) makes a transition trigger, any other a comparison
    // trigger; a kind outside the value kinds is taken as Current Value.
    void SetValueKind(int kind);
    bool IsTransition() const { return ValueKind.Get() == TTagValueKind::Discrete; }
    int GetOffTransition() const { return OffTransition; }
    void SetOffTransition(int off) { OffTransition = off; }
    float GetValue() const { return Value; }
    void SetValue(float value) { Value = value; }
    const TTriggerOperator& GetOperator() const { return Operator; }
    TTriggerOperator& GetOperator() { return Operator; }
    const char* GetValueText() const { return ValueText; }
    // Copies text into the threshold text; false, and the text unchanged,
    // when it is longer than MaxValueText.
    bool SetValueText(const char* text);

    // The condition's result at the previous and at the latest evaluation.
    int GetPreviousState() const { return PreviousState; }
    int GetCurrentState() const { return CurrentState; }

  private:
    // Whether the condition holds for a float sample.
    bool ConditionHolds(float sample) const;
    // 1 when the latest evaluation turned the condition from false to
    // true.
    int Fired() const { return CurrentState == 1 && PreviousState != 1 ? 1 : 0; }

    // Discrete: transition trigger; any other: comparison trigger.
    TTagValueKind ValueKind;
    int PreviousState = 0;
    int CurrentState = 0;
    // Transition triggers: 0 fires when the tag becomes non-zero, else when
    // it becomes zero.
    int OffTransition = 0;
    // The comparison threshold and its text as the user typed it.
    float Value = -1.0f;
    char ValueText[MaxValueText + 1] = {};
    TTriggerOperator Operator;
};
