#pragma once
// The container of one owner's dynamic objects: engine-driven attributes,
// the first instance of each operator-driven kind, further operator-driven
// instances, other keyed objects (mostly triggers), and the owner's value
// subscriptions. Objects are keyed by their attribute kind. The container
// owns every object it holds and every subscription record.

#include "dynattr/SubscriptionList.h"
#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <memory>
#include <vector>

class TDynamicAttr;

class TDynObjInterface : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TDynObjInterface> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    using TAttrFunction = void (*)(TDynamicAttr* attr, void* user);

    TDynObjInterface();
    explicit TDynObjInterface(owl::streamable_init);
    ~TDynObjInterface() override;
    TDynObjInterface(const TDynObjInterface&) = delete;
    TDynObjInterface& operator=(const TDynObjInterface&) = delete;

    // The engine-driven attribute of a kind, or null.
    TDynamicAttr* GetEngineAttr(int kind) const;
    // Takes the attribute in after taking out (not deleting) any of its kind.
    bool SetEngineAttr(TDynamicAttr* attr);
    // Index 0 is the first instance of the kind, index k the k-th further one.
    TDynamicAttr* GetOperatorAttr(int kind, int index) const;
    // The first instance of its kind, or a further one when there is a first.
    bool AddOperatorAttr(TDynamicAttr* attr);
    // The first instance plus the further ones of a kind.
    int CountOperatorAttrs(int kind) const;
    TDynamicAttr* GetOtherObject(int key) const;
    // Replaces (and deletes) the object of the same key.
    bool SetOtherObject(TDynamicAttr* object);
    void ForEachEngineAttr(TAttrFunction function, void* user) const;

    // The four collections become clones of the source's objects; the
    // subscriptions stay. A null source changes nothing.
    void CopyFrom(const TDynObjInterface* source);
    TDynObjInterface* Clone() const;
    // The same objects, equal by their own equality, at the same positions.
    bool IsSameAs(const TDynObjInterface& other) const;

    TSubscriptionList& Subscriptions() { return SubscriptionRecords; }

    int IsA() const override { return TypeId::TDynObjInterface; }
    const char* NameOf() const override { return "TDynObjInterface"; }
    // Containers compare with IsSameAs.
    bool IsEqual(const Object&) const override { return false; }

  private:
    using TAttrs = std::vector<std::unique_ptr<TDynamicAttr>>;

    // Adds the attributes in order, each as the first instance of its kind
    // or, when there is one, as a further instance. The kinds present are
    // gathered once per call, so reading a file with any number of kinds
    // stays linear.
    void AddOperatorAttrs(TAttrs attrs);

    TSubscriptionList SubscriptionRecords;
    TAttrs engineAttrs;
    TAttrs operatorAttrs;
    TAttrs extraOperatorAttrs;
    TAttrs otherObjects;
};
