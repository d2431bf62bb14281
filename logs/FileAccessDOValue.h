#pragma once
// The value holders of the log files: each receives the values of its log's
// rollover trigger and keeps the trigger itself, as the other object of key
// TFileAccess::TriggerKey in its own interface object. A value of that kind
// that makes the trigger's condition come true requests a rollover of the
// log.

#include "dynattr/DOValue.h"

#include <memory>

class TDynObjInterface;
class TFileAccess;
class TTrigger;

class TFileAccessDO_Value : public TDO_Value {
  public:
    // Bound to the log that owns it, with an interface object of its own.
    explicit TFileAccessDO_Value(TFileAccess* writer);
    // The value holder's assignment, the trigger included; the log it is
    // bound to stays.
    TFileAccessDO_Value& operator=(const TFileAccessDO_Value& source);
    TFileAccessDO_Value(const TFileAccessDO_Value&) = delete;

    void Bind(TFileAccess* owner) { Writer = owner; }
    TFileAccess* GetWriter() const { return Writer; }
    // Equal rollover triggers: the two interface objects hold equal objects.
    bool operator==(const TFileAccessDO_Value& other) const;

    // The trigger, or null.
    TTrigger* GetTrigger() const;
    // The interface object is replaced (the stream reads the trigger's
    // container in its place); null leaves the holder without one.
    void ReplaceInterface(std::unique_ptr<TDynObjInterface> replacement);

    // Keep the value; a value of the trigger's kind is tested against it.
    void OnIntValue(int value, int kind, int transaction, const FILETIME* timeStamp) override;
    void OnFloatValue(float value, int kind, int transaction, const FILETIME* timeStamp) override;

  private:
    // A change to true of the trigger's condition requests a rollover.
    void TestTrigger(float value, int kind);

    TFileAccess* Writer;
};

// The holder of the 8-bit log; it behaves as the other.
class TFileAccessADO_Value : public TFileAccessDO_Value {
  public:
    using TFileAccessDO_Value::TFileAccessDO_Value;
    TFileAccessADO_Value& operator=(const TFileAccessADO_Value& source)
    {
        TFileAccessDO_Value::operator=(source);
        return *this;
    }
};
