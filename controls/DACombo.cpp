/*
 * Keeps a list of text entries and a child combo box in step with a rectangle in the drawing.
 * Asking for the bounds is what makes and moves the control, so extent queries have side effects
 * on the screen. The control's user data points at Origin, which placing the control updates and
 * the mouse relay reads; DestroyControl breaks that link before the window goes. Entries belong to
 * the combo, and copying or loading replaces them as a whole. WriteItems and the newest branch of
 * ReadItemText describe the same layout and must change together.
 */
#include "controls/DACombo.h"

#include "controls/ControlFont.h"
#include "controls/ControlPlacement.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/port/Port.h"
#include "owl/InputDialog.h"
#include "owl/OwnedPointer.h"
#include "owl/Window.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <utility>

namespace {

const owl::TStreamRegistration<TDACombo> DAComboRegistration;

// Entry texts: 8-bit before this version, wide string objects before the
// next, then UTF-16 with a character count.
constexpr const char* WideItemTextVersion = "A8.5o";
constexpr const char* CountedItemTextVersion = "A8.6a";
// The font and the height multiplier.
constexpr const char* FontVersion = "A8.4b";

// The height of a combo created with the default font.
constexpr int DefaultComboHeight = 24;

// The fewest bytes an entry takes in a record: a null text object, a null
// container and a 16-bit flags word of the oldest streams.
constexpr owl::uint64 SmallestItemBytes = 4;

// Two absent containers count as the same and one absent container as a difference; only two
// present ones are compared by content.
bool SameContainers(const TDynObjInterface* a, const TDynObjInterface* b)
{
    return a != nullptr && b != nullptr ? a->IsSameAs(*b) : a == b;
}

// The entered text converted the standard decimal way: leading blanks and
// a sign, then digits; none gives 0. Values beyond int are out of range
// all the same.
long EnteredNumber(const char* text) { return std::strtol(text, nullptr, 10); }

void ReadItemText(owl::ipstream& is, TStringDynamicObject& item)
{
    // Each branch must consume exactly what its version wrote, because the entry's attribute part
    // follows directly in the stream.
    if (CompareFileVersion(WideItemTextVersion) == fvOlder) {
        const owl::uint32 bytes = is.ReadWord();
        // The length is checked against the stream before the buffer is made, so a damaged count
        // cannot ask for a huge string; the item's text is then left alone.
        if (!is.Holds(bytes))
            return;
        std::string text(bytes, '\0');
        is.ReadBytes(text.data(), bytes);
        item.Assign(text.c_str());
    } else if (CompareFileVersion(CountedItemTextVersion) == fvOlder) {
        const std::unique_ptr<TVantikStringW> text = owl::ReadOwnedPointer<TVantikStringW>(is);
        item.Assign(text ? TextOrEmpty(*text) : L"", 0);
    } else {
        const owl::uint32 characters = is.ReadWord();
        if (!is.Holds(characters, sizeof(wchar_t)))
            return;
        std::wstring text(characters, L'\0');
        // The stored count is in characters and the read is in bytes: 4 characters take 8 bytes
        // with the 2-byte wchar_t of Windows.
        is.ReadBytes(text.data(), characters * sizeof(wchar_t));
        item.Assign(text.c_str(), 0);
    }
}

} // namespace

// One object serves all combos, so it can hold nothing that belongs to a single control; that part
// is reached through the window's user data.
TControlSubclass TDACombo::Subclass(&TDACombo::ControlProcedure);

TDACombo::TDACombo(owl::TWindow* owner, int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools)
{
    Owner.Set(owner);
    ClearFlags(OptionFlag1 | OptionFlag2);
}

TDACombo::TDACombo(owl::streamable_init) : TRectangle(owl::streamableInit)
{
    ClearFlags(OptionFlag1 | OptionFlag2);
}

TDACombo::~TDACombo() { DestroyControl(); }

TGraphic* TDACombo::Clone() const
{
    // The zero corners are placeholders that CopyFrom overwrites with the source's rectangle.
    auto* copy = new TDACombo(Owner.Get(), 0, 0, 0, 0, 1);
    copy->CopyFrom(*this);
    return copy;
}

void TDACombo::CopyFrom(const TDACombo& source)
{
    if (&source == this)
        return;
    Assign(&source);
    Owner = source.Owner;
    Origin = source.Origin;
    SetItems(source.GetItems());
    Font = source.Font ? std::make_unique<owl::TFont>(*source.Font) : nullptr;
    HeightMultiplier = source.HeightMultiplier;
}

bool TDACombo::IsEqual(const Object& other) const
{
    const auto* combo = dynamic_cast<const TDACombo*>(&other);
    // The counts are compared first because the loop below uses one index for both lists.
    if (combo == nullptr || combo->Items.size() != Items.size()
        || combo->HeightMultiplier != HeightMultiplier)
        return false;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        const TStringDynamicObject& mine = *Items[i];
        const TStringDynamicObject& theirs = *combo->Items[i];
        if (std::wcscmp(TextOrEmpty(mine), TextOrEmpty(theirs)) != 0
            || !SameContainers(mine.GetInterface(), theirs.GetInterface()))
            return false;
    }
    return true;
}

void TDACombo::GetEngineAttributeKinds(TIndexBitSet& kinds) const { kinds.ClearAll(); }

// The control's place is part of how the combo stands on screen, so asking
// for the extent keeps the control there, as drawing does.
void TDACombo::GetBounds(TMathRect& out) const
{
    // The query is const for its callers, yet it may have to create the control, set the default
    // font and change the height.
    auto& self = const_cast<TDACombo&>(*this);
    // Creation comes before the bounds are read, since it can change them: a combo without a font
    // and with its top at 100 gets its bottom at 124, and the caller must see that height. Without
    // an owner window the control stays null, and the next query tries again.
    if (Control == nullptr)
        self.CreateControl();
    TRectangle::GetBounds(out);
    if (Control != nullptr)
        self.PlaceControl(out);
}

void TDACombo::PlaceControl(const TMathRect& bounds)
{
    MoveControlWindow(Control, ControlPlace(bounds, Owner.Get()));
    // Origin takes the bounds without the scroll shift that the window's place includes, so
    // relayed points are in drawing coordinates. Assigning it is enough, as the control already
    // holds its address.
    Origin = {bounds.Left(), bounds.Top()};
}

void TDACombo::WriteReport() const
{
    TGraphic::WriteReport();
    if (Font)
        WriteControlFontReport(*Font);
}

void TDACombo::DrawShape(TPort* port)
{
    if (port == nullptr)
        return;
    BeginRotatedDraw(port);
    port->ShowComboControl(this);
}

HWND TDACombo::CreateControl()
{
    // The old control goes first, so a combo has at most one, and a failure further down leaves it
    // with none.
    DestroyControl();
    const owl::TWindow* owner = Owner.Get();
    if (owner == nullptr || owner->GetHandle() == nullptr)
        return nullptr;
    // This has to precede ControlPlace, which reads the rectangle with its new height. A combo
    // that already has a font, loaded or chosen, keeps its own height.
    if (!Font) {
        Font = std::make_unique<owl::TFont>("Microsoft Sans Serif", 18);
        SetBottom(Top() + DefaultComboHeight);
    }
    const TControlPlace place = ControlPlace(*this, owner);
    // Without WS_VISIBLE the control starts hidden. Without CBS_SORT added strings keep their
    // order, which GetSelectedItem relies on.
    Control = CreateWindowExW(0, L"COMBOBOX", nullptr, WS_CHILD | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                              place.X, place.Y, place.Width, place.Height, place.Parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (Control == nullptr)
        return nullptr;
    Origin = {Left(), Top()};
    SendMessageW(Control, WM_SETFONT, reinterpret_cast<WPARAM>(Font->GetHandle()), TRUE);
    // The address of a member is handed out here, so the combo must stay where it is in memory
    // while the control exists; the destructor ends that link through DestroyControl.
    Subclass.Install(Control, &Origin);
    return Control;
}

void TDACombo::DestroyControl()
{
    // The class procedure is put back first, so messages sent while the window is destroyed no
    // longer pass through Subclass or look at Origin. The handle is null afterwards, which makes a
    // second call do nothing.
    if (Control != nullptr)
        Subclass.Remove(Control);
    DestroyControlWindow(Control);
}

LRESULT CALLBACK TDACombo::ControlProcedure(HWND control, UINT message, WPARAM wParam,
                                            LPARAM lParam)
{
    // Windows calls this without an object, hence the static member.
    return Subclass.Handle(control, message, wParam, lParam);
}

void TDACombo::ChooseFont()
{
    LOGFONTA chosen{};
    if (!ChooseControlFont(Owner.Get(), Font.get(), chosen))
        return;
    // Without a control only the font changes; the next CreateControl then uses it and leaves the
    // height alone.
    Font = MakeControlFont(chosen);
    if (Control == nullptr)
        return;
    SendMessageW(Control, WM_SETFONT, reinterpret_cast<WPARAM>(Font->GetHandle()), TRUE);
    // The control fits its selection field to the font.
    RECT place{};
    GetWindowRect(Control, &place);
    // The window rectangle is in screen coordinates, but only its height is used: from 310 to 338
    // is 28, so a combo with its top at 100 gets its bottom at 128.
    SetBottom(Top() + (place.bottom - place.top));
}

void TDACombo::EditRuntimeHeightMultiplier()
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", HeightMultiplier);
    // The buffer carries the current value in and the entered text out.
    owl::TInputDialog dialog(Owner.Get(), "Set Runtime Item Height Multiplier",
                             "Enter Value (1,2,3,4, or 5)", buffer, sizeof buffer);
    if (dialog.Execute() != IDOK)
        return;
    const long value = EnteredNumber(buffer);
    // The range is tested on the long, before it is narrowed to int. Conversion stops at the first
    // character that is no digit, so "3x" passes as 3, while an empty entry gives 0 and is
    // refused.
    if (value < MinHeightMultiplier || value > MaxHeightMultiplier) {
        ShowMessageBox(Control, "Invalid Value Entered. Must be between 1 and 5",
                       "Runtime Height Multiplier", MB_ICONSTOP);
        return;
    }
    HeightMultiplier = static_cast<int>(value);
}

void TDACombo::AddItem(std::unique_ptr<TStringDynamicObject> item)
{
    if (item)
        Items.push_back(std::move(item));
}

TStringDynamicObject* TDACombo::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? Items[static_cast<std::size_t>(index)].get()
                                                : nullptr;
}

void TDACombo::SetItems(const std::vector<TStringDynamicObject*>& items)
{
    // The copies are complete before the old entries go, so the given pointers may be the combo's
    // own, as GetItems returns them. Pointers obtained earlier are invalid after this.
    std::vector<std::unique_ptr<TStringDynamicObject>> copies;
    copies.reserve(items.size());
    for (const TStringDynamicObject* item : items)
        if (item != nullptr)
            copies.push_back(std::make_unique<TStringDynamicObject>(*item));
    Items = std::move(copies);
}

std::vector<TStringDynamicObject*> TDACombo::GetItems() const
{
    std::vector<TStringDynamicObject*> items;
    items.reserve(Items.size());
    for (const auto& item : Items)
        items.push_back(item.get());
    return items;
}

TStringDynamicObject* TDACombo::GetSelectedItem() const
{
    if (Control == nullptr)
        return nullptr;
    // CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected. The position is used as
    // an index into Items, so whoever fills the control must add all the entries in their order.
    const LRESULT index = SendMessageW(Control, CB_GETCURSEL, 0, 0);
    return index >= 0 && index < GetItemCount() ? GetItem(static_cast<int>(index)) : nullptr;
}

bool TDACombo::ReplaceItemText(const wchar_t* find, const wchar_t* replacement)
{
    bool changed = false;
    // Replace stands before the "or" so that it runs for every entry; the other way round, the
    // first change would end the replacing.
    for (const auto& item : Items)
        changed = item->Replace(find, replacement) || changed;
    return changed;
}

void TDACombo::VisitItemAttributes(TDynObjInterface::TAttrFunction visitor, void* user) const
{
    // Only entries with the first flag set are visited here, unlike in ForEachEntryAttribute.
    for (const auto& item : Items)
        if (item->TestFlag1() != 0 && item->GetInterface() != nullptr)
            item->GetInterface()->ForEachObject(visitor, user);
}

// Whether an entry is chosen at run time does not matter: its tags belong
// to the combo either way.
void TDACombo::ForEachEntryAttribute(TDynObjInterface::TAttrFunction visitor, void* user) const
{
    for (const auto& item : Items)
        if (const TDynObjInterface* attributes = item->GetInterface())
            attributes->ForEachObject(visitor, user);
}

void TDACombo::CollectEngineNames(TEngineNames& engines) const
{
    ForEachEntryAttribute(
        [](TDynamicAttr* attribute, void* user) {
            CollectAttributeEngine(attribute, *static_cast<TEngineNames*>(user));
        },
        &engines);
}

void TDACombo::MapEngineNames(const TEngineMap& engines)
{
    // The const_cast only gets the map through the untyped user pointer; the callback turns it
    // back into a const map.
    ForEachEntryAttribute(
        [](TDynamicAttr* attribute, void* user) {
            MapAttributeEngine(attribute, *static_cast<const TEngineMap*>(user));
        },
        const_cast<TEngineMap*>(&engines));
}

void TDACombo::AddItemToControl(const TStringDynamicObject& item, HWND control)
{
    SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(TextOrEmpty(item)));
}

void TDACombo::AppendItemClone(const TStringDynamicObject& item,
                               std::vector<std::unique_ptr<TStringDynamicObject>>& list)
{
    list.push_back(std::make_unique<TStringDynamicObject>(item));
}

void TDACombo::WriteItems(owl::opstream& os) const
{
    os << static_cast<unsigned>(Items.size());
    for (const auto& item : Items) {
        const unsigned characters = static_cast<unsigned>(item->Length());
        os << characters;
        // No terminator is written, so the reader depends on the count alone.
        os.WriteBytes(TextOrEmpty(*item), characters * sizeof(wchar_t));
        item->WriteAttributePart(os);
    }
}

void TDACombo::ReadItems(owl::ipstream& is)
{
    const owl::uint32 count = is.ReadWord();
    // Checked before reserving: a count of 1000 needs at least 4000 bytes left in the stream. If
    // they are not there, the entries held so far stay.
    if (!is.Holds(count, SmallestItemBytes))
        return;
    Items.clear();
    Items.reserve(count);
    // A stream that fails midway ends the loop, and the entries read up to then are kept.
    for (owl::uint32 i = 0; i < count && is.Good(); ++i) {
        auto item = std::make_unique<TStringDynamicObject>();
        item->SetOwner(this);
        ReadItemText(is, *item);
        item->ReadAttributePart(is);
        Items.push_back(std::move(item));
    }
}

void TDACombo::Streamer::Write(owl::opstream& os) const
{
    const TDACombo& combo = *Target();
    WriteShapeBasePart(&combo, os);
    // The window goes into the file as its id, and Read looks it up again by that id.
    os << combo.Owner.Id();
    combo.WriteItems(os);
    WriteControlFont(os, combo.Font.get());
    os << combo.HeightMultiplier;
}

void TDACombo::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDACombo& combo = *Target();
    ReadShapeBasePart(&combo, is);
    int windowId = 0;
    is >> windowId;
    combo.Owner.FindById(windowId);
    combo.ReadItems(is);
    // Both are reset before the version test, so a file too old to hold them leaves no values from
    // an earlier state. A null font makes CreateControl choose the default one.
    combo.Font.reset();
    combo.HeightMultiplier = MinHeightMultiplier;
    if (CompareFileVersion(FontVersion) != fvOlder) {
        combo.Font = ReadControlFont(is);
        is >> combo.HeightMultiplier;
    }
    combo.Control = nullptr;
}
