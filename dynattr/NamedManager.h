#pragma once
// What the window, application and recipe managers share: a trigger of kind
// 0 in their container (key 0), a name and the id their list gives them.
// The record of each begins with the dynamic-object part, the name and the
// id. A window or application manager adds one action attribute of its own
// kind (TActionManager); a recipe manager its kind and two attributes.

#include "dynattr/DynamicObject.h"
#include "foundation/StoredEqual.h"
#include "owl/OwnedPointer.h"

#include <cstdint>
#include <memory>

class THugeBufferW;
class TTrigger;
class TVantikStringW;
struct TReplaceTagRequest;

class TNamedManager : public TDynamicObject {
  public:
    // The key of the trigger among the container's other objects.
    static constexpr int TriggerKey = 0;

    ~TNamedManager() override;

    const TVantikStringW& GetName() const { return *Name; }
    TVantikStringW& GetName() { return *Name; }
    // The name's text; empty for a name without a buffer.
    const wchar_t* GetNameText() const;
    std::uint32_t GetId() const { return Id; }
    void SetId(std::uint32_t id) { Id = id; }
    // The trigger, null when the container holds none.
    TTrigger* GetTrigger() const;

    // Its part of a Replace Tags run: the exact-text search on the name
    // when the request changes object texts, then the container's tags
    // (ReplaceNamedItemTags), failures recorded under failureKind.
    virtual void ReplaceTags(const TReplaceTagRequest& request, int failureKind);

  protected:
    // A container with a new trigger, and the name.
    explicit TNamedManager(const wchar_t* name);
    // The dynamic-object part only, for the stream to fill.
    explicit TNamedManager(owl::streamable_init);

    // The dynamic-object part (flags, and clones of the container's
    // objects), the name's text and the id.
    void CopyManagerFrom(const TNamedManager& source);
    // "Name" and the name, as a line a 1024-character formatting buffer
    // holds: a longer line is cut.
    void AppendNameLine(THugeBufferW& report) const;

    // The dynamic-object part, the name and the id. Files older than
    // "A8.5o" hold the name as an 8-bit string.
    void WriteManagerPart(owl::opstream& os) const;
    void ReadManagerPart(owl::ipstream& is);

  private:
    std::unique_ptr<TVantikStringW> Name;
    std::uint32_t Id = 0;
};

// A manager of class TSelf whose action is a TAction attribute it owns.
template <class TSelf, class TAction>
class TActionManager : public TNamedManager {
  public:
    // The dynamic-object part, the name as a wide string, the id (32 bits)
    // and the action, each of the two as an object pointer. A record
    // without an action reads as one with a new action.
    class Streamer : public owl::TStreamerFor<TSelf> {
      public:
        using owl::TStreamerFor<TSelf>::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32) const override
        {
            TSelf& manager = *this->Target();
            manager.ReadManagerPart(is);
            std::unique_ptr<TAction> action = owl::ReadOwnedPointer<TAction>(is);
            manager.Action = action ? std::move(action) : std::make_unique<TAction>();
        }
        void Write(owl::opstream& os) const override
        {
            const TSelf& manager = *this->Target();
            manager.WriteManagerPart(os);
            os << static_cast<const TAction*>(manager.Action.get());
        }
    };

    // The dynamic-object part, the name, the id and a copy of the action. A
    // null source changes nothing.
    void CopyFrom(const TSelf* source)
    {
        if (source == nullptr || source == this)
            return;
        CopyManagerFrom(*source);
        Action->AssignFrom(source->Action.get());
    }
    // A copy of this manager. Built from the bare parts that CopyFrom
    // replaces: the trigger, notification and name a new manager makes would
    // only be thrown away, and a full list's copy pays for each.
    TSelf* NewCopy() const
    {
        auto* copy = new TSelf(owl::streamableInit);
        copy->CopyFrom(static_cast<const TSelf*>(this));
        return copy;
    }
    // Every stored field equal: the two write the same record.
    bool IsEqual(const Object& other) const override { return StoresSameAs(*this, other); }

  protected:
    explicit TActionManager(const wchar_t* name)
        : TNamedManager(name), Action(std::make_unique<TAction>())
    {}
    explicit TActionManager(owl::streamable_init init)
        : TNamedManager(init), Action(std::make_unique<TAction>())
    {}

    TAction& GetAction() const { return *Action; }

  private:
    std::unique_ptr<TAction> Action;
};
