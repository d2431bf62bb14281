#pragma once
// The streamable dynamic object: the base of the project's configuration
// objects that carry dynamic attributes and subscriptions (window and
// application managers, logs, sounds, alarm databases, trend managers).

#include "dynattr/DynamicObjectBase.h"
#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

class TDynamicObject : public TDynamicObjectBase, public Object, public owl::TStreamableBase {
  public:
    // The interface object as an object pointer (null when there is none),
    // then the flags.
    class Streamer : public owl::TStreamerFor<TDynamicObject> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    TDynamicObject() = default;
    explicit TDynamicObject(owl::streamable_init) {}

    void Reserved() override {}

    virtual TDynamicObject* Clone() const;
    // Derived classes copy their base part with it.
    void CopyBaseFrom(const TDynamicObject* source);

    int IsA() const override { return TypeId::TDynamicObject; }
    const char* NameOf() const override { return "TDynamicObject"; }
    // Whether both hold the same attributes; an object without an interface
    // object holds none, as one with an empty interface does.
    bool IsEqual(const Object& other) const override;
};

// The TDynamicObject part of a derived object, streamed first by the derived
// class's Streamer: the part's version, then its fields.
void ReadBaseDynamicObject(TDynamicObject* object, owl::ipstream& is);
void WriteBaseDynamicObject(const TDynamicObject* object, owl::opstream& os);
