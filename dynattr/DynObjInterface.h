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
    // A further operator-driven instance with its position among the
    // further instances of its kind (1 for the first).
    using TExtraAttrFunction = void (*)(TDynamicAttr* attr, int position, void* user);

    TDynObjInterface();
    explicit TDynObjInterface(owl::streamable_init);
    ~TDynObjInterface() override;
    TDynObjInterface(const TDynObjInterface&) = delete;
    TDynObjInterface& operator=(const TDynObjInterface&) = delete;

    // Engine-driven attributes (a list owner may keep its own keyed items
    // here).
    //
    // The attribute of a kind, or null.
    TDynamicAttr* GetEngineAttr(int kind) const;
    // Takes the attribute in after taking out (not deleting) any of its kind:
    // a caller that replaces one deletes or keeps the old one itself.
    bool SetEngineAttr(TDynamicAttr* attr);
    // Removes and deletes the attribute of the kind; false when there is none.
    bool DeleteEngineAttr(int kind);
    // Removes the attribute of the kind and hands it to the caller; null when
    // there is none.
    TDynamicAttr* DetachEngineAttr(int kind);

    // Operator-driven attributes, addressed by kind and index: index 0 is
    // the first instance of the kind, index k the k-th further instance of
    // that kind.
    TDynamicAttr* GetOperatorAttr(int kind, int index) const;
    // The (n+1)-th further instance of the kind, or null.
    TDynamicAttr* GetExtraOperatorAttr(int kind, int n) const;
    // Takes the attribute in as the first instance of its kind, deleting the
    // one held before.
    bool SetOperatorAttr(TDynamicAttr* attr);
    // Index 0 appends a further instance; index k replaces (and deletes) the
    // k-th further instance of the attribute's kind in its place, or appends
    // when there is no such instance.
    bool SetExtraOperatorAttr(TDynamicAttr* attr, int index);
    // The first instance of its kind, or a further one when there is a first.
    bool AddOperatorAttr(TDynamicAttr* attr);
    // Index k deletes the k-th further instance (true also when there is
    // none). Index 0 deletes the first instance and makes the next instance
    // of the kind the first; false when the kind has no first instance.
    bool DeleteOperatorAttr(int kind, int index);
    // Removes the first instance of the kind and hands it to the caller; the
    // next instance is not promoted. Null when there is none.
    TDynamicAttr* DetachOperatorAttr(int kind);
    // The first instance plus the further ones of a kind.
    int CountOperatorAttrs(int kind) const;
    // All operator-driven attributes, of every kind.
    int CountAllOperatorAttrs() const;
    int CountEngineAttrs() const { return static_cast<int>(engineAttrs.size()); }
    int CountOtherObjects() const { return static_cast<int>(otherObjects.size()); }

    // Other keyed objects, mostly triggers.
    TDynamicAttr* GetOtherObject(int key) const;
    // Replaces (and deletes) the object of the same key.
    bool SetOtherObject(TDynamicAttr* object);
    // Removes and deletes the object of the key; false when there is none.
    bool DeleteOtherObject(int key);
    // Removes the object of the key and hands it to the caller, or null.
    TDynamicAttr* DetachOtherObject(int key);

    // Walks in storage order.
    void ForEachEngineAttr(TAttrFunction function, void* user) const;
    // The first instances, then the further ones, with the first Windows
    // attribute held back to the end: applying an owner's operator actions
    // in this order opens or closes windows after every other action.
    void ForEachOperatorAttr(TAttrFunction function, void* user) const;
    void ForEachFirstOperatorAttr(TAttrFunction function, void* user) const;
    void ForEachExtraOperatorAttr(TExtraAttrFunction function, void* user) const;
    void ForEachOtherObject(TAttrFunction function, void* user) const;
    // Engine-driven, operator-driven, then other objects.
    void ForEachObject(TAttrFunction function, void* user) const;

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
