/*
 * Clones, compares and streams a dynamic object as two parts, its interface object and its flag
 * word. Cloning goes through the base's CopyFrom, so the subscriptions stay behind. Write and Read
 * must handle the two parts in the same order.
 */
#include "dynattr/DynamicObject.h"

#include "dynattr/DynObjInterface.h"
#include "foundation/streams/FileVersion.h"
#include "owl/OwnedPointer.h"

namespace {

const owl::TStreamRegistration<TDynamicObject> DynamicObjectRegistration;

// Files older than this kept only 16 flag bits.
constexpr const char* ObjectWideFlagsVersion = "A4.0a";

} // namespace

TDynamicObject* TDynamicObject::Clone() const
{
    auto* copy = new TDynamicObject;
    copy->CopyFrom(this);
    return copy;
}

void TDynamicObject::CopyBaseFrom(const TDynamicObject* source)
{
    if (source != nullptr)
        CopyFrom(source);
}

bool TDynamicObject::IsEqual(const Object& other) const
{
    const auto* object = dynamic_cast<const TDynamicObject*>(&other);
    if (object == nullptr)
        return false;
    // One empty container, shared by the calls and only read, stands in for a missing one on
    // either side. The flags take no part in the comparison.
    static const TDynObjInterface none;
    const TDynObjInterface& own = Interface ? *Interface : none;
    return own.IsSameAs(object->Interface ? *object->Interface : none);
}

void TDynamicObject::Streamer::Write(owl::opstream& os) const
{
    const TDynamicObject& object = *Target();
    os << static_cast<const TDynObjInterface*>(object.Interface.get());
    os.WriteWord32(object.Flags);
}

void TDynamicObject::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynamicObject& object = *Target();
    // Set directly, so OnInterfaceChanged is not called on loading.
    object.Interface = owl::ReadOwnedPointer<TDynObjInterface>(is);
    object.Flags = is.ReadWord32();
    // The upper half is cleared for such files: 0x00030001 becomes 0x0001.
    if (CompareFileVersion(ObjectWideFlagsVersion) == fvOlder)
        object.Flags &= 0xFFFF;
}

void ReadBaseDynamicObject(TDynamicObject* object, owl::ipstream& is)
{
    is.ReadBaseObject<TDynamicObject>(object);
}

void WriteBaseDynamicObject(const TDynamicObject* object, owl::opstream& os)
{
    os.WriteBaseObject<TDynamicObject>(object);
}
