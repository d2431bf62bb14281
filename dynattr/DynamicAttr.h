#pragma once
// The base of everything that binds a tag to an owner: the dynamic
// attributes of graphics, triggers, alarm and log points, pens, plot values,
// table attributes and notifications. It holds the attribute kind, the bound
// tag, the flags (bit 0: enabled) and, for operator-driven attributes, who
// may trigger it. Every derived attribute streams this part first.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <cstdint>
#include <memory>

class THugeBufferW;
class TPermissionList;
class TTag;

class TDynamicAttr : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TDynamicAttr> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr std::uint32_t EnabledFlag = 0x1;

    // Operator-permission check answers.
    enum TPermission : int { Denied = -1, NotAllowed = 0, Allowed = 1 };

    // Kind -1 (none), an unbound control-engine tag, enabled, no permission
    // list.
    TDynamicAttr();
    // No tag and no permission list, for the stream to fill.
    explicit TDynamicAttr(owl::streamable_init);
    ~TDynamicAttr() override;
    TDynamicAttr(const TDynamicAttr&) = delete;
    TDynamicAttr& operator=(const TDynamicAttr&) = delete;

    // Appends the tag's report lines when it is a control-engine tag bound
    // to an engine and an object.
    virtual void DescribeTag(THugeBufferW& report) const;
    // Appends the CSV fields of a control-engine tag to the exported line;
    // nothing for another tag.
    virtual void ExportTag(THugeBufferW& line) const;
    // Reads a control-engine tag's CSV fields from the text at the cursor,
    // which the caller advances; false for another tag or when the fields
    // cannot be read (after a box saying why when report is set).
    virtual bool ImportTag(wchar_t** cursor, bool strict, bool report = true);
    virtual TDynamicAttr* Clone() const;
    // Copies kind, a clone of the tag, flags, the permission list (when the
    // source has one; else this attribute keeps its own) and the extra word,
    // which it returns. A null source returns 0 and changes nothing.
    virtual int Assign(const TDynamicAttr* source);

    int IsA() const override { return TypeId::TDynamicAttr; }
    const char* NameOf() const override { return "TDynamicAttr"; }
    // Equal tags, kinds and flags, and both without a permission list or
    // both with equal ones; the extra word is not compared.
    bool IsEqual(const Object& other) const override;

    void Enable() { Flags |= EnabledFlag; }
    void Disable() { Flags &= ~EnabledFlag; }
    int IsEnabled() const { return (Flags & EnabledFlag) != 0 ? 1 : 0; }

    int GetKind() const { return Kind; }
    void SetKind(int kind) { Kind = kind; }
    TTag* GetTag() const { return Tag.get(); }
    // The tag member itself, for the attribute dialogs that replace the tag
    // in place.
    std::unique_ptr<TTag>& TagSlot() { return Tag; }
    // Takes the tag over, deleting the one held before.
    void SetTag(TTag* tag);
    std::uint32_t GetFlags() const { return Flags; }
    void SetFlags(std::uint32_t flags) { Flags = flags; }
    int GetExtra() const { return Extra; }
    void SetExtra(int extra) { Extra = extra; }

    // The permission list, created empty on first use; null (after a
    // message) when it cannot be created.
    TPermissionList* GetPermissions();
    // The list held, null when there is none; creates nothing.
    TPermissionList* FindPermissions() const { return Permissions.get(); }
    // Whether the operator may trigger the attribute now: the project's
    // global operator permissions (when switched on) and then the
    // attribute's own list decide.
    int VerifyOperatorPermission() const;

  private:
    int Kind = -1;
    std::unique_ptr<TTag> Tag;
    std::uint32_t Flags = EnabledFlag;
    std::unique_ptr<TPermissionList> Permissions;
    // Copied by Assign; neither streamed nor compared.
    int Extra = 1;
};

// Whether two owned parts of attributes (tags, texts, colours) are equal:
// both missing, or both there and equal.
bool SameParts(const Object* a, const Object* b);

// The TDynamicAttr part of a derived attribute, streamed first by the
// derived class's Streamer: the part's version, then its fields.
void ReadDynamicAttrBasePart(TDynamicAttr* attr, owl::ipstream& is);
void WriteDynamicAttrBasePart(const TDynamicAttr* attr, owl::opstream& os);
