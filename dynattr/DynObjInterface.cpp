/*
 * Owns a set of dynamic attributes in four lists: engine-driven, the first operator-driven one of
 * a kind, further operator-driven ones, and other objects. Lookups go by kind, and operator
 * attributes also by index: 0 means the first list, and n means the n-th further attribute of that
 * kind. Setters take ownership, the Detach methods hand it back to the caller, and the Delete
 * methods destroy the object. The stream stores both operator lists as one section, which reading
 * shares out again by kind.
 */
#include "dynattr/DynObjInterface.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DynamicAttr.h"
#include "foundation/streams/FileVersion.h"
#include "owl/OwnedPointer.h"
#include "owl/SameObjects.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

const owl::TStreamRegistration<TDynObjInterface> DynObjInterfaceRegistration;

// Each stored object is preceded by this marker; the end marker closes a
// section.
constexpr std::int32_t ObjectMarker = 1;
// The value fits a signed 16-bit word, so the same constant closes a section in both marker
// widths.
constexpr std::int32_t SectionEnd = -32000;
// Files older than this store the markers as 16-bit words.
constexpr const char* WideMarkerVersion = "2.4.0";

using TAttrs = std::vector<std::unique_ptr<TDynamicAttr>>;

// Gives a position rather than a pointer so that Detach can erase the entry. Null entries are
// passed over, and the first match wins.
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

// The (n+1)-th object of the kind, counted among objects of that kind only.
TAttrs::const_iterator FindExtra(const TAttrs& attrs, int kind, int n)
{
    // The counter drops only at objects of the wanted kind, because && stops before n-- for the
    // others. For kinds 8, 3, 8 with kind 8 and n = 1, the first 8 lowers n to 0, the 3 is ignored
    // and the last 8 is returned. A negative n finds nothing.
    for (auto attr = attrs.begin(); n >= 0 && attr != attrs.end(); ++attr)
        if (*attr && (*attr)->GetKind() == kind && n-- == 0)
            return attr;
    return attrs.end();
}

// Takes the object at the position out of the collection; null at the end.
std::unique_ptr<TDynamicAttr> Detach(TAttrs& attrs, TAttrs::const_iterator position)
{
    if (position == attrs.end())
        return nullptr;
    // The object must be moved out before the erase, which would otherwise destroy it. The index
    // is needed because a const_iterator gives no access to move from.
    std::unique_ptr<TDynamicAttr> attr = std::move(attrs[position - attrs.cbegin()]);
    attrs.erase(position);
    return attr;
}

// The function must not add to or remove from the list being visited, as that would invalidate the
// loop's iterators.
void Visit(const TAttrs& attrs, TDynObjInterface::TAttrFunction function, void* user)
{
    for (const auto& attr : attrs)
        if (attr)
            function(attr.get(), user);
}

void CloneInto(TAttrs& target, const TAttrs& source)
{
    // The target is emptied first, so target and source must be different lists; CopyFrom makes
    // sure of this by refusing itself as source.
    target.clear();
    for (const auto& attr : source)
        if (attr)
            target.emplace_back(attr->Clone());
}

// Several collections may share one section: their objects follow one another, and a single end
// marker closes them all. Null entries leave no trace in the stream.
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
        // The cast through a signed 16-bit type restores the sign. The end marker -32000 is stored
        // as 33536 in 16 bits; without the cast it would not equal SectionEnd, and reading would
        // run on past the section.
        const std::int32_t marker = narrowMarkers ? static_cast<std::int16_t>(is.ReadWord16())
                                                  : static_cast<std::int32_t>(is.ReadWord32());
        // The stream state is tested as well, since a truncated file may never deliver the end
        // marker and the loop has no other exit.
        if (!is.Good() || marker == SectionEnd)
            return;
        // Ownership passes to take, which has to store the raw pointer at once.
        if (std::unique_ptr<TDynamicAttr> attr = owl::ReadOwnedPointer<TDynamicAttr>(is))
            take(attr.release());
    }
}

} // namespace

TDynObjInterface::TDynObjInterface() = default;

TDynObjInterface::TDynObjInterface(owl::streamable_init) {}

// The attributes go in storage order, engine-driven first.
TDynObjInterface::~TDynObjInterface()
{
    // Cleared by hand because members left to themselves are destroyed in reverse order of
    // declaration.
    for (TAttrs* attrs : {&engineAttrs, &operatorAttrs, &extraOperatorAttrs, &otherObjects})
        attrs->clear();
}

TDynamicAttr* TDynObjInterface::GetEngineAttr(int kind) const { return Find(engineAttrs, kind); }

bool TDynObjInterface::SetEngineAttr(TDynamicAttr* attr)
{
    if (attr == nullptr)
        return false;
    // Taken out, not deleted: the previous attribute (attr itself when it is
    // set again) stays the caller's.
    Detach(engineAttrs, FindKind(engineAttrs, attr->GetKind())).release();
    engineAttrs.emplace_back(attr);
    return true;
}

bool TDynObjInterface::DeleteEngineAttr(int kind)
{
    // The detached object lives in a temporary and is destroyed at the end of this statement; the
    // result tells whether there was one.
    return Detach(engineAttrs, FindKind(engineAttrs, kind)) != nullptr;
}

TDynamicAttr* TDynObjInterface::DetachEngineAttr(int kind)
{
    return Detach(engineAttrs, FindKind(engineAttrs, kind)).release();
}

TDynamicAttr* TDynObjInterface::GetOperatorAttr(int kind, int index) const
{
    // Index 0 is the first list and index 2 is the second further attribute (n = 1). A negative
    // index leads to a negative n and gives null.
    return index == 0 ? Find(operatorAttrs, kind) : GetExtraOperatorAttr(kind, index - 1);
}

TDynamicAttr* TDynObjInterface::GetExtraOperatorAttr(int kind, int n) const
{
    const auto found = FindExtra(extraOperatorAttrs, kind, n);
    return found != extraOperatorAttrs.end() ? found->get() : nullptr;
}

bool TDynObjInterface::SetOperatorAttr(TDynamicAttr* attr)
{
    if (attr == nullptr)
        return false;
    // Unlike an engine attribute, a replaced operator attribute is deleted here, when old goes out
    // of scope. The release below keeps attr itself from being deleted after it has been stored
    // again.
    std::unique_ptr<TDynamicAttr> old =
        Detach(operatorAttrs, FindKind(operatorAttrs, attr->GetKind()));
    if (old.get() == attr)
        old.release(); // set again: stays, now at the end
    operatorAttrs.emplace_back(attr);
    return true;
}

bool TDynObjInterface::SetExtraOperatorAttr(TDynamicAttr* attr, int index)
{
    if (attr == nullptr)
        return false;
    // An index below 1, or one past the existing further attributes of the kind, appends. With two
    // of them, index 2 replaces the second and index 3 adds a third.
    const auto found = index >= 1 ? FindExtra(extraOperatorAttrs, attr->GetKind(), index - 1)
                                  : extraOperatorAttrs.cend();
    if (found == extraOperatorAttrs.end()) {
        extraOperatorAttrs.emplace_back(attr);
        return true;
    }
    auto& slot = extraOperatorAttrs[found - extraOperatorAttrs.cbegin()];
    // Resetting a unique_ptr to the pointer it already holds would delete the object and leave the
    // slot dangling. A replacement keeps its place in the list, so the indexes of the others stay
    // the same.
    if (slot.get() != attr)
        slot.reset(attr);
    return true;
}

bool TDynObjInterface::AddOperatorAttr(TDynamicAttr* attr)
{
    if (attr == nullptr)
        return false;
    // Goes through the list version so that a single attribute is placed by the same rule: first
    // of its kind or further one. Nothing is replaced.
    TAttrs one;
    one.emplace_back(attr);
    AddOperatorAttrs(std::move(one));
    return true;
}

void TDynObjInterface::AddOperatorAttrs(TAttrs attrs)
{
    // Kinds that already have a first instance. Entries of operatorAttrs and of attrs are
    // dereferenced without a test, so neither may hold a null.
    std::unordered_set<int> firstKinds;
    for (const auto& attr : operatorAttrs)
        firstKinds.insert(attr->GetKind());
    // The insertion succeeds only for a kind not met before. Adding kinds 8, 8, 3 to an empty
    // container puts the first 8 and the 3 into operatorAttrs and the second 8 into
    // extraOperatorAttrs.
    for (auto& attr : attrs)
        (firstKinds.insert(attr->GetKind()).second ? operatorAttrs : extraOperatorAttrs)
            .push_back(std::move(attr));
}

bool TDynObjInterface::DeleteOperatorAttr(int kind, int index)
{
    if (index >= 1) {
        Detach(extraOperatorAttrs, FindExtra(extraOperatorAttrs, kind, index - 1));
        return true;
    }
    if (index < 0 || !Detach(operatorAttrs, FindKind(operatorAttrs, kind)))
        return false;
    // The earliest further attribute of the kind moves up, so index 0 stays filled. Deleting index
    // 0 of A, B, C leaves B at 0 and C at 1.
    if (std::unique_ptr<TDynamicAttr> next =
            Detach(extraOperatorAttrs, FindKind(extraOperatorAttrs, kind)))
        SetOperatorAttr(next.release());
    return true;
}

TDynamicAttr* TDynObjInterface::DetachOperatorAttr(int kind)
{
    // No further attribute moves up here, in contrast to DeleteOperatorAttr: index 0 of the kind
    // is empty until one is set or added.
    return Detach(operatorAttrs, FindKind(operatorAttrs, kind)).release();
}

int TDynObjInterface::CountOperatorAttrs(int kind) const
{
    const auto ofKind = [kind](const auto& attr) { return attr && attr->GetKind() == kind; };
    return static_cast<int>(
        std::count_if(operatorAttrs.begin(), operatorAttrs.end(), ofKind)
        + std::count_if(extraOperatorAttrs.begin(), extraOperatorAttrs.end(), ofKind));
}

int TDynObjInterface::CountAllOperatorAttrs() const
{
    return static_cast<int>(operatorAttrs.size() + extraOperatorAttrs.size());
}

// The key is compared with the object's GetKind(), as for attributes.
TDynamicAttr* TDynObjInterface::GetOtherObject(int key) const { return Find(otherObjects, key); }

bool TDynObjInterface::SetOtherObject(TDynamicAttr* object)
{
    if (object == nullptr)
        return false;
    // The previous object under the key is deleted on return unless it is the one being set.
    std::unique_ptr<TDynamicAttr> old = Detach(otherObjects, FindKind(otherObjects, object->GetKind()));
    if (old.get() == object)
        old.release(); // set again: stays, now at the end
    otherObjects.emplace_back(object);
    return true;
}

bool TDynObjInterface::DeleteOtherObject(int key)
{
    return Detach(otherObjects, FindKind(otherObjects, key)) != nullptr;
}

TDynamicAttr* TDynObjInterface::DetachOtherObject(int key)
{
    return Detach(otherObjects, FindKind(otherObjects, key)).release();
}

void TDynObjInterface::ForEachEngineAttr(TAttrFunction function, void* user) const
{
    Visit(engineAttrs, function, user);
}

void TDynObjInterface::ForEachOperatorAttr(TAttrFunction function, void* user) const
{
    // The first attribute of WindowsKind is held back and visited after all others, the further
    // attributes included. A further one of that kind is not held back and takes its normal turn.
    const TDynamicAttr* windows = Find(operatorAttrs, WindowsKind);
    for (const TAttrs* attrs : {&operatorAttrs, &extraOperatorAttrs})
        for (const auto& attr : *attrs)
            if (attr && attr.get() != windows)
                function(attr.get(), user);
    if (windows != nullptr)
        function(const_cast<TDynamicAttr*>(windows), user);
}

void TDynObjInterface::ForEachFirstOperatorAttr(TAttrFunction function, void* user) const
{
    Visit(operatorAttrs, function, user);
}

void TDynObjInterface::ForEachExtraOperatorAttr(TExtraAttrFunction function, void* user) const
{
    std::unordered_map<int, int> seen;
    // Numbers start at 1 within each kind, since a new map entry counts from 0. Kinds 8, 3, 8 are
    // passed with 1, 1, 2, which are the indexes GetOperatorAttr takes.
    for (const auto& attr : extraOperatorAttrs)
        if (attr)
            function(attr.get(), ++seen[attr->GetKind()], user);
}

void TDynObjInterface::ForEachOtherObject(TAttrFunction function, void* user) const
{
    Visit(otherObjects, function, user);
}

void TDynObjInterface::ForEachObject(TAttrFunction function, void* user) const
{
    ForEachEngineAttr(function, user);
    ForEachOperatorAttr(function, user);
    ForEachOtherObject(function, user);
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
    // Each list is compared with its counterpart only, and the first difference ends the
    // comparison.
    return owl::SameObjects(engineAttrs, other.engineAttrs)
        && owl::SameObjects(operatorAttrs, other.operatorAttrs)
        && owl::SameObjects(extraOperatorAttrs, other.extraOperatorAttrs)
        && owl::SameObjects(otherObjects, other.otherObjects);
}

// Three sections: engine-driven, operator-driven (first instances before
// the further ones, so reading rebuilds both), other objects.
void TDynObjInterface::Streamer::Write(owl::opstream& os) const
{
    const TDynObjInterface& container = *Target();
    WriteSection(os, {&container.engineAttrs});
    // First instances have to precede the further ones: the section does not record which list an
    // object came from, and the reader makes the earliest of each kind the first.
    WriteSection(os, {&container.operatorAttrs, &container.extraOperatorAttrs});
    WriteSection(os, {&container.otherObjects});
}

void TDynObjInterface::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynObjInterface& container = *Target();
    container.extraOperatorAttrs.clear();
    ReadSection(is, [&](TDynamicAttr* attr) { container.engineAttrs.emplace_back(attr); });
    // The section is gathered whole and then shared out in one call, which builds the set of known
    // kinds once. A stored sequence 8, 3, 8 becomes 8, 3 in the first list and 8 in the further
    // one.
    TAttrs operatorSection;
    ReadSection(is, [&](TDynamicAttr* attr) { operatorSection.emplace_back(attr); });
    container.AddOperatorAttrs(std::move(operatorSection));
    ReadSection(is, [&](TDynamicAttr* attr) { container.otherObjects.emplace_back(attr); });
}
