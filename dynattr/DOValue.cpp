/*
 * Receives typed value callbacks, keeps the last value and passes it on. Numbers go to the
 * registered sink from a TDO_Value and to a window from a TPIDDO_Value, while text goes to the
 * sink from both. Bind and SetPoint supply the owner, slot and point that accompany a queued
 * number, so they belong before the first callback. A separate map counts uses by key.
 */
#include "dynattr/DOValue.h"

#include "dynattr/DynObjInterface.h"
#include "foundation/text/VantikString.h"

#include <map>

namespace {

TTagValueSink* Sink = nullptr;

// Lives from static initialisation to exit; nothing uses it before.
std::map<std::uint32_t, int> Counts;

} // namespace

void SetTagValueSink(TTagValueSink* sink) { Sink = sink; }

TTagValueSink* GetTagValueSink() { return Sink; }

TDO_Value::TDO_Value() = default;

TDO_Value::TDO_Value(const TDO_Value& source) : TDynamicObjectBase() { *this = source; }

TDO_Value& TDO_Value::operator=(const TDO_Value& source)
{
    // Without this check a self-assignment would clear Value below and then copy the emptied value
    // onto itself.
    if (&source == this)
        return *this;
    CopyFrom(&source);
    Text.reset(source.Text ? source.Text->Clone() : nullptr);
    // A value of another type would refuse the copy: start from null.
    Value.ClearData();
    Value.SetNull();
    Value.CopyFrom(&source.Value);
    Point = source.Point;
    // Slot is not copied: a copy-constructed holder has slot -1 until Bind, and an assigned one
    // keeps its own.
    Owner = source.Owner;
    return *this;
}

TDO_Value::~TDO_Value() = default;

void TDO_Value::Bind(TTag* owner, int slot)
{
    Owner = owner;
    Slot = slot;
}

void TDO_Value::HoldInteger(int value)
{
    Value.ClearData();
    Value.SetNull();
    Value.SetInteger(value);
}

void TDO_Value::HoldFloat(float value)
{
    Value.ClearData();
    Value.SetNull();
    Value.SetFloat(value);
}

void TDO_Value::OnStringValue(const char* text, int, int, const FILETIME*)
{
    Text = std::make_unique<TVantikString>(text);
    Value.ClearData();
    Value.SetNull();
    Value.SetString(new TVantikString(text), true);
    if (Sink != nullptr)
        Sink->StoreLastText(text);
}

void TDO_Value::OnIntValue(int value, int, int, const FILETIME*)
{
    HoldInteger(value);
    // The flag 1 selects the integer, so the 0.0f is only a filler; OnFloatValue passes 0 and
    // fills the integer instead.
    if (Sink != nullptr)
        Sink->QueueTagValue(Owner, Slot, 0.0f, value, 1, Point);
}

void TDO_Value::OnFloatValue(float value, int, int, const FILETIME*)
{
    HoldFloat(value);
    if (Sink != nullptr)
        Sink->QueueTagValue(Owner, Slot, value, 0, 0, Point);
}

TPIDDO_Value::TPIDDO_Value(HWND window, int index) : Window(window), Index(index) {}

void TPIDDO_Value::OnIntValue(int value, int, int, const FILETIME*)
{
    HoldInteger(value);
    // The offset tells the window how to read lParam: control 2 sends 102 with an integer and 2
    // with a float's address.
    SendMessageA(Window, ValueMessage, static_cast<WPARAM>(Index + IntegerIndexOffset),
                 static_cast<LPARAM>(value));
}

void TPIDDO_Value::OnFloatValue(float value, int, int, const FILETIME*)
{
    HoldFloat(value);
    // lParam is the address of this function's parameter, which is gone after the return.
    // SendMessage waits until the window has handled the message; a posted one would arrive with a
    // dangling address.
    SendMessageA(Window, ValueMessage, static_cast<WPARAM>(Index),
                 reinterpret_cast<LPARAM>(&value));
}

bool TPIDDO_Value::operator==(const TPIDDO_Value& other) const { return HasSameInterface(other); }

bool TDO_Value::HasSameInterface(const TDO_Value& other) const
{
    const TDynObjInterface* mine = GetInterface();
    const TDynObjInterface* theirs = other.GetInterface();
    // With at least one side null, the pointers compare equal only when both are null.
    if (mine == nullptr || theirs == nullptr)
        return mine == theirs;
    return mine->IsSameAs(*theirs);
}

namespace RefCountMap {

// operator[] creates a missing key with count 0, so the first Add leaves 1.
void Add(std::uint32_t key) { ++Counts[key]; }

int Release(std::uint32_t key)
{
    auto found = Counts.find(key);
    if (found == Counts.end())
        return 0;
    // After two Adds the first Release returns 1, and the second erases the key and returns 0, the
    // same answer an absent key gets.
    if (found->second <= 1) {
        Counts.erase(found);
        return 0;
    }
    return --found->second;
}

void Remove(std::uint32_t key) { Counts.erase(key); }

} // namespace RefCountMap
