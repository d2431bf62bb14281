#pragma once
// The base of every tag: a reference to a source of values that attributes,
// triggers, points and the run-time managers hold, compare, copy and store.
// The plain tag has no data of its own and equals every other tag, so a
// subscription keyed by it receives every notification.
//
// The name operations and the setters of the tag classes answer -1 for true
// and 0 for false, as the stored callers expect; the tests (IsConfigured,
// IsEqual) answer plain truth.

#include "foundation/Object.h"
#include "foundation/text/Value.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

class TVantikString;

class TTag : public Object, public owl::TStreamableBase {
  public:
    static constexpr int True = -1;
    static constexpr int False = 0;
    // Callers hand name operations a buffer of at least this many bytes.
    static constexpr int NameBufferSize = 256;

    // The base part every derived record with one writes first: only the
    // class version, which the object streams write and read around it.
    class Streamer : public owl::TStreamerFor<TTag> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream&, owl::uint32) const override {}
        void Write(owl::opstream&) const override {}
    };

    TTag() = default;
    explicit TTag(owl::streamable_init) {}
    TTag(const TTag&) = delete;
    TTag& operator=(const TTag&) = delete;

    // The value type code the tag delivers; the plain tag delivers none.
    virtual void GetValueType(TValueType& out) const { out = vtNull; }
    // Writes the tag's name into out (a buffer of NameBufferSize bytes)
    // when out is given; error, when given, receives a message to show when
    // the tag has no name to give. The plain tag's name is empty.
    virtual int GetName(char* out, TVantikString* error) const;
    // The name with the tag's type; the plain tag's is its name.
    virtual int GetTypedName(char* out, TVantikString* error) const { return GetName(out, error); }
    virtual bool IsConfigured() const { return false; }
    virtual TTag* Clone() const { return new TTag; }

    int IsA() const override { return TypeId::TTag; }
    const char* NameOf() const override { return "TTag"; }
    bool IsEqual(const Object&) const override { return true; }
};

// Copies the text into out, a name buffer of NameBufferSize bytes, cut to
// fit; nothing without out.
void CopyTagName(char* out, const char* text);
