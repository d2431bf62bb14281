#include "dynattr/DynamicAttr.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/ui/MessageBox.h"
#include "owl/OwnedPointer.h"
#include "security/CredentialsCaption.h"
#include "security/GlobalPermissions.h"
#include "security/PermissionList.h"
#include "tags/Quelan200Tag.h"

#include <exception>

namespace {

const owl::TStreamRegistration<TDynamicAttr> DynamicAttrRegistration;

// Files older than this kept only 16 flag bits.
constexpr const char* AttrWideFlagsVersion = "A4.0a";
// Files from this version on may carry a permission list.
constexpr const char* PermissionsVersion = "A8.0c";

bool SamePermissions(const TPermissionList* a, const TPermissionList* b)
{
    return a != nullptr && b != nullptr ? (*a == *b) != 0 : a == b;
}

// Asks a list under the credentials caption; the caption is cleared after.
int CheckAccessAs(const char* caption, const TPermissionList& list, bool& deny)
{
    SetCredentialsCaption(caption);
    const int answer = list.CheckAccess(0, 0, &deny);
    SetCredentialsCaption(nullptr);
    return answer;
}

} // namespace

bool SameParts(const Object* a, const Object* b)
{
    return a != nullptr && b != nullptr ? a->IsEqual(*b) : a == b;
}

TDynamicAttr::TDynamicAttr() : Tag(std::make_unique<TQuelan200Tag>()) {}

TDynamicAttr::TDynamicAttr(owl::streamable_init) {}

TDynamicAttr::~TDynamicAttr() = default;

void TDynamicAttr::DescribeTag(THugeBufferW& report) const
{
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(Tag.get());
    if (tag != nullptr && tag->engineId != TQuelan200Tag::NoIndex
        && tag->objectId != TQuelan200Tag::NoIndex)
        tag->AppendReport(report);
}

void TDynamicAttr::ExportTag(THugeBufferW& line) const
{
    if (auto* tag = dynamic_cast<TQuelan200Tag*>(Tag.get()))
        tag->ExportCsv(line);
}

bool TDynamicAttr::ImportTag(wchar_t** cursor, bool strict, bool report)
{
    auto* tag = dynamic_cast<TQuelan200Tag*>(Tag.get());
    return tag != nullptr && cursor != nullptr && tag->ImportCsv(*cursor, strict, report);
}

TDynamicAttr* TDynamicAttr::Clone() const
{
    auto* copy = new TDynamicAttr;
    copy->Assign(this);
    return copy;
}

int TDynamicAttr::Assign(const TDynamicAttr* source)
{
    if (source == nullptr)
        return 0;
    Kind = source->Kind;
    // Cloned before the own tag goes, so assigning an attribute to itself
    // keeps its tag.
    Tag.reset(source->Tag ? source->Tag->Clone() : nullptr);
    Flags = source->Flags;
    // When no list can be made for an attribute without one, it stays
    // without one and the rest is copied; copies run for clones and undo
    // as well, where nobody asked for the list.
    if (source->Permissions)
        CopyPermissionList(Permissions, *source->Permissions);
    Extra = source->Extra;
    return Extra;
}

bool TDynamicAttr::IsEqual(const Object& other) const
{
    const auto* attr = dynamic_cast<const TDynamicAttr*>(&other);
    return attr != nullptr && SameParts(attr->Tag.get(), Tag.get()) && Kind == attr->Kind
        && Flags == attr->Flags && SamePermissions(Permissions.get(), attr->Permissions.get());
}

void TDynamicAttr::SetTag(TTag* tag) { Tag.reset(tag); }

TPermissionList* TDynamicAttr::GetPermissions()
{
    if (!Permissions) {
        Permissions = NewPermissionList();
        if (!Permissions)
            ShowMessageBox(GetFocus(), "Cannot create Security Object for this attribute",
                           "Operator Driven Dynamic Attribute", MB_ICONEXCLAMATION);
    }
    return Permissions.get();
}

// The global list, when switched on, decides first: a grant there stands
// unless an explicit deny came with it. Without a list of its own the
// attribute is allowed unless the global list refused. Otherwise its own
// list decides.
int TDynamicAttr::VerifyOperatorPermission() const
{
    bool deny = false;
    int global = NotAllowed;
    if (const TPermissionList* globalList = GlobalOperatorPermissions())
        global = CheckAccessAs("Global Permission Verification", *globalList, deny) != 0 ? Allowed
                                                                                         : Denied;
    if (!Permissions
        || (Permissions->HasAccounts() == 0 && Permissions->HasRuntimeUsersOrGroups() == 0))
        return global == Denied ? NotAllowed : Allowed;
    if (global == Allowed)
        return deny ? Denied : Allowed;
    const int answer = CheckAccessAs("Graphic Permission Verification", *Permissions, deny);
    if (deny)
        return Denied;
    return answer != 0 ? Allowed : NotAllowed;
}

void TDynamicAttr::Streamer::Write(owl::opstream& os) const
{
    const TDynamicAttr& attr = *Target();
    os << attr.Kind;
    os << static_cast<const TTag*>(attr.Tag.get());
    os.WriteWord32(attr.Flags);
    os << (attr.Permissions ? 1 : 0);
    if (attr.Permissions)
        os << *attr.Permissions;
}

void TDynamicAttr::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynamicAttr& attr = *Target();
    is >> attr.Kind;
    attr.Tag = owl::ReadOwnedPointer<TTag>(is);
    attr.Flags = is.ReadWord32();
    if (CompareFileVersion(AttrWideFlagsVersion) == fvOlder)
        attr.Flags &= 0xFFFF;
    attr.Permissions.reset();
    if (CompareFileVersion(PermissionsVersion) == fvOlder)
        return;
    int hasPermissions = 0;
    is >> hasPermissions;
    if (hasPermissions != 1)
        return;
    attr.Permissions = ReadPermissionList(is);
}

void ReadDynamicAttrBasePart(TDynamicAttr* attr, owl::ipstream& is)
{
    is.ReadBaseObject<TDynamicAttr>(attr);
}

void WriteDynamicAttrBasePart(const TDynamicAttr* attr, owl::opstream& os)
{
    os.WriteBaseObject<TDynamicAttr>(attr);
}
