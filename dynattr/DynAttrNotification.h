#pragma once
// What is written to a tag when an event of the owner happens: an alarm
// point's alarm, acknowledge and alarm clear, a recipe's completion, a
// recipe or application manager's or historic log's event. The action sets
// or offsets the tag by the value, or clears, toggles or sets a discrete
// tag. The owners report, export, stream and copy it; the alarm-point and
// historic-log importers read it back from their CSV lines.

#include "dynattr/DynamicAttr.h"
#include "dynattr/LinearAttr.h"
#include "resources/TypeIds.h"

class TDynAttrNotification : public TDynamicAttr {
  public:
    class Streamer : public owl::TStreamerFor<TDynAttrNotification> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // The actions; Set and Offset write the value, the others need none.
    enum TAction : int { naSet = 0, naOffset = 1, naClear = 2, naToggle = 3, naDiscreteSet = 4 };

    // An unbound control-engine tag, enabled, action Set, no value.
    TDynAttrNotification();
    // No tag, for the stream to fill; the fields as Reset leaves them.
    explicit TDynAttrNotification(owl::streamable_init);

    // Action Set, empty value text, value 0, the three flags 0.
    void Reset();
    // The base part, then the value text and value, the action and the
    // three flags. A null source changes nothing.
    void CopyFrom(const TDynAttrNotification* source);

    // The report: the tag's lines, then one line of the action's text and,
    // when the value is not 0, the value text:
    // "Offset Value                     : 2.5\r\n".
    void DescribeTag(THugeBufferW& report) const override;
    // The tag's ten CSV fields, then the action's text, the value ("%f";
    // an empty field for 0) and "ENABLED" or "NOT_ENABLED", each followed
    // by a comma.
    void ExportTag(THugeBufferW& line) const override;
    // Reads a record as ExportTag writes it, the cursor at its first field,
    // and moves the cursor past what it read. The action's first letter in
    // either case decides it (C, D, O, S, T); an empty value field keeps the
    // value; the value text becomes the value as "%f"; E or N enables or
    // disables. False at the first field that is missing, too long or bad,
    // after a box saying why (the tag's own import shows its box); the
    // fields read before it keep their new values. A value whose text does
    // not fit ValueText, or that is no finite number, is refused and changes
    // neither the value nor its text. The three flags stay.
    bool ImportRecord(wchar_t** cursor);

    TDynAttrNotification* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrNotification; }
    const char* NameOf() const override { return "TDynAttrNotification"; }
    // The base part, the value text and value, the action and the three
    // flags.
    bool IsEqual(const Object& other) const override;

    // "Set", "Offset", "Clear", "Toggle", "Discrete Set"; "Undefined" for
    // any other action.
    static const wchar_t* ActionText(int action);

    int notificationAction = naSet;
    // The value as the user typed it: ValueTextSize - 1 characters at most.
    char valueText[ValueTextSize] = "";
    float notificationValue = 0.0F;
    // Set when a record of the action is read; copied and compared, never
    // cleared but by Reset.
    int discreteSetFlag = 0;
    int clearFlag = 0;
    int toggleFlag = 0;
};
