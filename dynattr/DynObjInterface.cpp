#include "dynattr/DynObjInterface.h"

#include "dynattr/DynamicAttr.h"
#include "foundation/streams/FileVersion.h"
#include "owl/OwnedPointer.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

const owl::TStreamRegistration<TDynObjInterface> Registration;

// Each stored object is preceded by this marker; the end marker closes a
// section.
constexpr std::int32_t ObjectMarker = 1;
constexpr std::int32_t SectionEnd = -32000;
// Files older than this store the markers as 16-bit words.
constexpr const char* WideMarkerVersion = "2.4.0";

using TAttrs = std::vector<std::unique_ptr<TDynamicAttr>>;

TAttrs::const_iterator FindKind(const TAttrs& attrs, int kind)
{
    return std::find_if(attrs.begin(), attrs.end(),
                        [kind](const auto& attr) { return attr && attr->GetKind() == kind; });
}

TDynamicAttr* Find(const TAttrs& attrs, int kind)
{
    const auto found = FindKind(attrs, kind);
    return found != attrs.end() ? found->get() : nullptr;
}

void CloneInto(TAttrs& target, const TAttrs& source)
{
    target.clear();
    for (const auto& attr : source)
        if (attr)
            target.emplace_back(attr->Clone());
}

bool SameAttrs(const TAttrs& a, const TAttrs& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x && y ? x->IsEqual(*y) : x == y;
    });
}

void WriteSection(owl::opstream& os, std::initializer_list<const TAttrs*> collections)
{
    for (const TAttrs* attrs : collections)
        for (const auto& attr : *attrs)
            if (attr) {
                os.WriteWord32(static_cast<owl::uint32>(ObjectMarker));
                os << static_cast<const TDynamicAttr*>(attr.get());
            }
    os.WriteWord32(static_cast<owl::uint32>(SectionEnd));
}

// Reads objects up to the section's end marker and hands each to take;
// objects that are missing or of another class are skipped.
template <class Take>
void ReadSection(owl::ipstream& is, Take take)
{
    const bool narrowMarkers = CompareFileVersion(WideMarkerVersion) == fvOlder;
    while (true) {
        const std::int32_t marker = narrowMarkers ? static_cast<std::int16_t>(is.ReadWord16())
                                                  : static_cast<std::int32_t>(is.ReadWord32());
        if (!is.Good() || marker == SectionEnd)
            return;
        if (std::unique_ptr<TDynamicAttr> attr = owl::ReadOwnedPointer<TDynamicAttr>(is))
            take(attr.release());
    }
}

} // namespace

TDynObjInterface::TDynObjInterface() = default;

TDynObjInterface::TDynObjInterface(owl::streamable_init) {}

TDynObjInterface::~TDynObjInterface() = default;

TDynamicAttr* TDynObjInterface::GetEngineAttr(int kind) const { return Find(engineAttrs, kind); }

bool TDynObjInterface::SetEngineAttr(TDynamicAttr* attr)
{
    const auto found = FindKind(engineAttrs, attr->GetKind());
    if (found != engineAttrs.end()) {
        // Taken out, not deleted: the previous attribute (attr itself when it
        // is set again) stays the caller's.
        engineAttrs[found - engineAttrs.cbegin()].release();
        engineAttrs.erase(found);
    }
    engineAttrs.emplace_back(attr);
    return true;
}

TDynamicAttr* TDynObjInterface::GetOperatorAttr(int kind, int index) const
{
    if (index == 0)
        return Find(operatorAttrs, kind);
    int seen = 0;
    for (const auto& attr : extraOperatorAttrs)
        if (attr && attr->GetKind() == kind && ++seen == index)
            return attr.get();
    return nullptr;
}

bool TDynObjInterface::AddOperatorAttr(TDynamicAttr* attr)
{
    TAttrs one;
    one.emplace_back(attr);
    AddOperatorAttrs(std::move(one));
    return true;
}

void TDynObjInterface::AddOperatorAttrs(TAttrs attrs)
{
    std::unordered_set<int> firstKinds;
    for (const auto& attr : operatorAttrs)
        firstKinds.insert(attr->GetKind());
    for (auto& attr : attrs)
        (firstKinds.insert(attr->GetKind()).second ? operatorAttrs : extraOperatorAttrs)
            .push_back(std::move(attr));
}

int TDynObjInterface::CountOperatorAttrs(int kind) const
{
    const auto ofKind = [kind](const auto& attr) { return attr && attr->GetKind() == kind; };
    return static_cast<int>(
        std::count_if(operatorAttrs.begin(), operatorAttrs.end(), ofKind)
        + std::count_if(extraOperatorAttrs.begin(), extraOperatorAttrs.end(), ofKind));
}

TDynamicAttr* TDynObjInterface::GetOtherObject(int key) const { return Find(otherObjects, key); }

bool TDynObjInterface::SetOtherObject(TDynamicAttr* object)
{
    const auto found = FindKind(otherObjects, object->GetKind());
    if (found != otherObjects.end() && found->get() == object)
        return true;
    if (found != otherObjects.end())
        otherObjects.erase(found);
    otherObjects.emplace_back(object);
    return true;
}

void TDynObjInterface::ForEachEngineAttr(TAttrFunction function, void* user) const
{
    for (const auto& attr : engineAttrs)
        if (attr)
            function(attr.get(), user);
}

void TDynObjInterface::CopyFrom(const TDynObjInterface* source)
{
    if (source == nullptr || source == this)
        return;
    CloneInto(engineAttrs, source->engineAttrs);
    CloneInto(operatorAttrs, source->operatorAttrs);
    CloneInto(extraOperatorAttrs, source->extraOperatorAttrs);
    CloneInto(otherObjects, source->otherObjects);
}

TDynObjInterface* TDynObjInterface::Clone() const
{
    auto* copy = new TDynObjInterface;
    copy->CopyFrom(this);
    return copy;
}

bool TDynObjInterface::IsSameAs(const TDynObjInterface& other) const
{
    return engineAttrs.size() == other.engineAttrs.size()
        && extraOperatorAttrs.size() == other.extraOperatorAttrs.size()
        && operatorAttrs.size() == other.operatorAttrs.size()
        && otherObjects.size() == other.otherObjects.size()
        && SameAttrs(engineAttrs, other.engineAttrs)
        && SameAttrs(operatorAttrs, other.operatorAttrs)
        && SameAttrs(extraOperatorAttrs, other.extraOperatorAttrs)
        && SameAttrs(otherObjects, other.otherObjects);
}

// Three sections: engine-driven, operator-driven (first instances before
// the further ones, so reading rebuilds both), other objects.
void TDynObjInterface::Streamer::Write(owl::opstream& os) const
{
    const TDynObjInterface& container = *Target();
    WriteSection(os, {&container.engineAttrs});
    WriteSection(os, {&container.operatorAttrs, &container.extraOperatorAttrs});
    WriteSection(os, {&container.otherObjects});
}

void TDynObjInterface::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynObjInterface& container = *Target();
    container.extraOperatorAttrs.clear();
    ReadSection(is, [&](TDynamicAttr* attr) { container.engineAttrs.emplace_back(attr); });
    TAttrs operatorSection;
    ReadSection(is, [&](TDynamicAttr* attr) { operatorSection.emplace_back(attr); });
    container.AddOperatorAttrs(std::move(operatorSection));
    ReadSection(is, [&](TDynamicAttr* attr) { container.otherObjects.emplace_back(attr); });
}
