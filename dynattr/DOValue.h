#pragma once
// Value holders: observers that receive the typed value callbacks on behalf
// of an object that cannot receive them itself (a control-engine tag, a PID
// faceplate), keep the last value and pass each one on to one consumer.
// Beside them, the process-wide reference-count map.

#include "dynattr/DynamicObjectBase.h"
#include "foundation/text/Value.h"

#include <windows.h>

#include <cstdint>
#include <memory>

class TTag;
class TVantikString;

// Where holders pass their values on: the run-time alarm-point database,
// which stands above this folder and connects itself at start-up. Until it
// does, values are kept by the holders and passed to nobody.
class TTagValueSink {
  public:
    virtual ~TTagValueSink() = default;
    // integer is 1 when intValue is the one to use.
    virtual void QueueTagValue(TTag* owner, int slot, float floatValue, int intValue, int integer,
                               int pointId) = 0;
    // The last text value any holder received.
    virtual void StoreLastText(const char* text) = 0;
};

void SetTagValueSink(TTagValueSink* sink);
TTagValueSink* GetTagValueSink();

class TDO_Value : public TDynamicObjectBase {
  public:
    // No owner, no text, slot -1, point 0, a null value.
    TDO_Value();
    // Copies as operator= does.
    TDO_Value(const TDO_Value& source);
    // The base part's flags and attributes, a clone of the source's text (or
    // none), its value, point id and owner; the owner is never deleted here.
    TDO_Value& operator=(const TDO_Value& source);
    ~TDO_Value() override;

    void Bind(TTag* owner, int slot);
    TTag* GetOwner() const { return Owner; }
    int GetSlot() const { return Slot; }
    int GetPoint() const { return Point; }
    void SetPoint(int pointId) { Point = pointId; }
    const TVantikString* GetText() const { return Text.get(); }
    TValue* GetValue() { return &Value; }
    const TValue* GetValue() const { return &Value; }

    void Reserved() override {}
    void Refresh(int) override {}
    // Keeps the text and a String value of it, and hands it to the sink's
    // last-text buffer.
    void OnStringValue(const char* text, int kind, int transaction,
                       const FILETIME* timeStamp) override;
    // Keep an Integer (Float) value and queue it for the holder's point.
    void OnIntValue(int value, int kind, int transaction, const FILETIME* timeStamp) override;
    void OnFloatValue(float value, int kind, int transaction, const FILETIME* timeStamp) override;

  protected:
    // The held value becomes an Integer (Float) value.
    void HoldInteger(int value);
    void HoldFloat(float value);
    // Both without an interface object, or both with equal ones.
    bool HasSameInterface(const TDO_Value& other) const;

  private:
    TTag* Owner = nullptr;
    std::unique_ptr<TVantikString> Text;
    int Slot = -1;
    int Point = 0;
    TValue Value;
};

// The holder of one control of a PID faceplate window: values go to the
// window as WM_USER+32, the control index in wParam (plus 100 for
// integers), the value (floats: its address) in lParam.
class TPIDDO_Value : public TDO_Value {
  public:
    static constexpr UINT ValueMessage = WM_USER + 32;
    static constexpr int IntegerIndexOffset = 100;

    TPIDDO_Value(HWND window, int index);

    void OnIntValue(int value, int kind, int transaction, const FILETIME* timeStamp) override;
    void OnFloatValue(float value, int kind, int transaction, const FILETIME* timeStamp) override;

    // Both without an interface object, or both with equal ones.
    bool operator==(const TPIDDO_Value& other) const;

  private:
    HWND Window;
    int Index;
};

// The process-wide map from a non-zero key to a use count.
namespace RefCountMap {

// Inserts the key with count 1 or counts one more use.
void Add(std::uint32_t key);
// Counts one use less, erasing the key at its last use; the count left, 0
// when erased or absent.
int Release(std::uint32_t key);
// Erases the key whatever its count.
void Remove(std::uint32_t key);

} // namespace RefCountMap
