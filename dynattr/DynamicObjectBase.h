#pragma once
// The observer base of every object that publishes tag values or reacts to
// them. A source keeps subscriptions {id, observer, key, kind} in its
// interface object and tells each observer whose key matches the source tag
// of a notification; any value source hands values to an observer through
// the typed callbacks, with the kind that says which of the observer's
// attributes the value is for.

#include "foundation/text/Value.h"

#include <windows.h>

#include <cstdint>
#include <memory>

class TDynObjInterface;
class TInt64Value;
class TTag;
struct TSubscription;

class TDynamicObjectBase {
  public:
    // Flag bit 0: the object is enabled. The other bits belong to derived
    // classes.
    static constexpr std::uint32_t EnabledFlag = 0x1;

    // No interface object, then enabled.
    TDynamicObjectBase();
    // Deletes the interface object with its subscriptions; observers are
    // not told.
    virtual ~TDynamicObjectBase();
    TDynamicObjectBase(const TDynamicObjectBase&) = delete;
    TDynamicObjectBase& operator=(const TDynamicObjectBase&) = delete;

    virtual void Enable();
    virtual void Disable();
    // Appends a record; lost without notice while there is no interface
    // object.
    virtual void Subscribe(int id, TTag* key, TDynamicObjectBase* observer, int kind);
    // The first record whose four fields equal the arguments (the key by
    // identity), or null.
    virtual TSubscription* FindSubscription(int id, TTag* key, TDynamicObjectBase* observer,
                                            int kind);
    // Removes the first such record; safe during a notification.
    virtual void Unsubscribe(int id, TTag* key, TDynamicObjectBase* observer, int kind);
    // Hands a copy of the value to every observer whose key matches the
    // source, in subscription order (records added meanwhile included).
    virtual void Notify(TTag* source, TValue value);
    virtual void Reserved() = 0;
    // Whether a record with this key receives a notification from this
    // source: the source tag's own equality with the key.
    virtual int Matches(TTag* source, TTag* key);
    virtual void Refresh(int) {}

    // The typed callbacks. transaction and timeStamp are the data-change
    // transaction number and the item's time stamp of OPC deliveries; -1 and
    // null from Notify.
    virtual void OnWideStringValue(const wchar_t*, int, int, const FILETIME*) {}
    virtual void OnTagValue(TTag*, TValue, int, int, const FILETIME*) {}
    virtual void OnStringValue(const char*, int, int, const FILETIME*) {}
    virtual void OnIntValue(int, int, int, const FILETIME*) {}
    virtual void OnFloatValue(float, int, int, const FILETIME*) {}
    virtual void OnInt64Value(const TInt64Value*, int, int, const FILETIME*) {}

    void SetFlags(std::uint32_t mask) { Flags |= mask; }
    void ClearFlags(std::uint32_t mask) { Flags &= ~mask; }
    // 1 when any bit of the mask is set, else 0.
    int TestFlags(std::uint32_t mask) const { return (Flags & mask) != 0 ? 1 : 0; }
    // The enabled bit, set from construction: a graphic ignores tag values
    // while it is clear.
    int TestFlag1() const { return TestFlags(EnabledFlag); }
    std::uint32_t GetFlags() const { return Flags; }

    // Takes the source's flags and a copy of its attribute collections
    // (never its subscriptions); the interface object is created or deleted
    // to match the source's. Null changes nothing.
    void CopyFrom(const TDynamicObjectBase* source);

    TDynObjInterface* GetInterface() const { return Interface.get(); }
    // The interface object, created on first need.
    TDynObjInterface& GetOrCreateInterface();
    // The interface object (created on first need) takes copies of the
    // source's attribute collections; its subscriptions stay.
    void CopyInterfaceFrom(const TDynObjInterface& source);
    // Deletes the interface object with everything it holds.
    void DeleteInterface();
    // The container takes the place of the interface object, which is
    // deleted; null leaves none.
    void AdoptInterface(std::unique_ptr<TDynObjInterface> container);

  protected:
    // Called after CopyFrom, CopyInterfaceFrom, DeleteInterface and
    // AdoptInterface, so that an object that keeps links to what its
    // attributes name can follow them. Nothing here.
    virtual void OnInterfaceChanged() {}

    std::unique_ptr<TDynObjInterface> Interface;
    std::uint32_t Flags = 0;
    // Not used by the base; cleared by CopyFrom.
    std::uint32_t Extra = 0;
};
