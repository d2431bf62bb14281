/*
 * Holds one payload of a changing type in a union and keeps a separate record of what must be
 * freed. Getters check the type and convert between a few numeric ones; setters ask MaySet first
 * and then store through Hold or HoldNumber, which release the old payload. CopyFrom looks up
 * which target types may take the source and leaves the duplicating or sharing to CopyPayload.
 * Freeing goes by Owned and OwnedTexts, not by Type or Count, because those two can be changed
 * from outside at any time.
 */
#include "foundation/text/Value.h"

#include "foundation/IsOneOf.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

namespace {

// Setters answer these as int, so success is nonzero but does not equal 1.
constexpr int True = -1;
constexpr int False = 0;

// These three types keep their number in the same payload member, Integer, and so can be read and
// copied alike.
bool IsIntegerType(int type) { return IsOneOf(type, {vtInteger, vtDiscrete, vtDiscreteNoToggle}); }

// Types that name a controller object and carry no payload a value could
// copy or free.
bool IsControllerObjectType(int type) { return IsOneOf(type, {vtPid, vtIoPoint, vtIoUnit}); }

// Truncation toward zero; a float beyond the int range (or NaN) gives the
// processor's "integer indefinite", the smallest int.
int TruncateToInt(float value)
{
    // In double both int limits are exact, which they are not in float. The negated test also
    // catches NaN, whose comparisons are false; casting such a value would be undefined. -3.9
    // gives -3, and 3e9 gives the smallest int.
    const double truncated = std::trunc(static_cast<double>(value));
    if (!(truncated >= INT32_MIN && truncated <= INT32_MAX))
        return INT32_MIN;
    return static_cast<int>(truncated);
}

void FreeStringTable(char** table, int count)
{
    if (table == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        delete[] table[i];
    delete[] table;
}

wchar_t* CopyOfText(const wchar_t* text)
{
    if (text == nullptr)
        return nullptr;
    const std::size_t length = std::wcslen(text) + 1;
    wchar_t* copy = new wchar_t[length];
    std::copy_n(text, length, copy);
    return copy;
}

// The shift is defined for 0 to 31 only, so a code such as vtNone (-1) must be filtered out before
// it gets here.
constexpr unsigned TypeBit(int type) { return 1u << type; }

// The targets a copy of a source type may overwrite, as type bits, and the
// type the error box names when the target refuses.
struct TCopyRule {
    int Wanted;
    unsigned Targets;
};

TCopyRule CopyRuleFor(int sourceType)
{
    // The integer types may overwrite one another, and the box names Integer for all of them.
    if (IsIntegerType(sourceType))
        return {vtInteger,
                TypeBit(vtNull) | TypeBit(vtInteger) | TypeBit(vtDiscrete)
                    | TypeBit(vtDiscreteNoToggle)};
    // An empty target set makes Admits refuse every target. The test also keeps unknown codes away
    // from the shift below.
    if (!ValueTypes.Contains(sourceType) || IsControllerObjectType(sourceType))
        return {vtNull, 0};
    return {sourceType, TypeBit(vtNull) | TypeBit(sourceType)};
}

bool Admits(const TCopyRule& rule, int targetType)
{
    // The range test comes first because it guards the shift behind it.
    return ValueTypes.Contains(targetType) && (rule.Targets & TypeBit(targetType)) != 0;
}

std::string CaptionOf(int operation)
{
    // In the order of TOperation, which starts at 1: opCopyFrom is 3 and takes index 2.
    static const char* const Captions[] = {"TValue::Get..() ERROR", "TValue::Set..() ERROR",
                                           "TValue::CopyFrom() ERROR", "TValue::ClearData() ERROR"};
    if (operation >= TValue::opGet && operation <= TValue::opClearData)
        return Captions[operation - TValue::opGet];
    return TStringResource(IDS_UNKNOWN_VALUE_ERROR).GetText();
}

} // namespace

// The other constructors delegate here, so Owned is None before they store anything and Release
// has nothing to free.
TValue::TValue() : Type(vtNull), Payload{}, Count(0), Owned(TOwned::None), OwnedTexts(0) {}

TValue::TValue(int value) : TValue()
{
    Type = vtInteger;
    Payload.Integer = value;
}

TValue::TValue(float value) : TValue()
{
    Type = vtFloat;
    Payload.Float = value;
}

TValue::TValue(TVantikString* string) : TValue()
{
    Type = vtString;
    Payload.String = string;
}

TValue::TValue(const TValue& source) : TValue()
{
    // The type goes in first, since CopyFrom refuses a target that does not fit. A PID, I/O point
    // or I/O unit source still passes on its type and count, but no payload.
    Type = source.Type;
    CopyFrom(&source);
}

// A Point or Math Rectangle outlives the value unless ClearData was called before.
TValue::~TValue() { Release(); }

// Chosen by Owned and not by Type, since SetTypeCode may have changed the type after the payload
// was taken over.
const void* TValue::OwnedPointer() const
{
    switch (Owned) {
        case TOwned::String:
            return Payload.String;
        case TOwned::IntegerTable:
            return Payload.IntegerTable;
        case TOwned::FloatTable:
            return Payload.FloatTable;
        case TOwned::StringTable:
            return Payload.StringTable;
        case TOwned::UnicodeString:
            return Payload.UnicodeString;
        case TOwned::Graphic:
            return Payload.Graphic;
        case TOwned::None:
            break;
    }
    return nullptr;
}

// Type and Payload keep their old contents, so the payload may point at freed memory until the
// caller overwrites it, as Hold, HoldNumber and ClearData do.
void TValue::Release()
{
    switch (Owned) {
        case TOwned::String:
            delete Payload.String;
            break;
        case TOwned::IntegerTable:
            delete Payload.IntegerTable;
            break;
        case TOwned::FloatTable:
            delete Payload.FloatTable;
            break;
        case TOwned::StringTable:
            // OwnedTexts and not Count: SetCount may have changed the latter since the table was
            // taken over.
            FreeStringTable(Payload.StringTable, OwnedTexts);
            break;
        case TOwned::UnicodeString:
            delete[] Payload.UnicodeString;
            break;
        case TOwned::Graphic:
        case TOwned::None:
            break;
    }
    Owned = TOwned::None;
    OwnedTexts = 0;
}

template <class P>
void TValue::Hold(int type, P TPayload::*member, std::type_identity_t<P> pointer, TOwned owned)
{
    // Storing the pointer already owned must not free it first. Passing it again as not owned
    // hands it back to the caller: the record is dropped and nothing is deleted.
    if (OwnedPointer() != static_cast<const void*>(pointer))
        Release();
    Type = type;
    Payload.*member = pointer;
    Owned = pointer != nullptr ? owned : TOwned::None;
    // The number of texts survives for an owned table, so that copying a value onto one that owns
    // the same table keeps it right; SetStringTable sets it anew after this call.
    if (Owned != TOwned::StringTable)
        OwnedTexts = 0;
}

template <class T>
void TValue::HoldNumber(int type, T TPayload::*member, T value)
{
    // Must come before the store, which overwrites the pointer in the union that Release needs.
    Release();
    Type = type;
    Payload.*member = value;
}

void TValue::ClearData()
{
    // The box is only a notice; the clearing below goes ahead.
    if (IsControllerObjectType(Type))
        ShowTypeError(opClearData, vtNull, Type);
    // Release merely lets go of a graphic, so it is deleted here, while Owned still says that
    // there is one.
    if (Owned == TOwned::Graphic)
        delete Payload.Graphic;
    Release();
    // Zeroes the union through its 8-byte first member, so the pointer members read as null
    // afterwards.
    Payload = {};
    Count = 0;
}

void TValue::CopyFrom(const TValue* source)
{
    // Copying onto itself would free the payload being copied.
    if (source == nullptr || source == this)
        return;
    // Possible on a const source because Type is mutable; the source itself counts as null from
    // now on.
    if (source->Type == vtNone)
        source->Type = vtNull;
    const TCopyRule rule = CopyRuleFor(source->Type);
    if (Admits(rule, Type))
        CopyPayload(*source);
    else
        ShowTypeError(opCopyFrom, rule.Wanted, Type);
    // Has to follow the payload copy, whose ClearData sets the count to 0. It runs after a refusal
    // as well.
    Count = source->Count;
}

void TValue::CopyPayload(const TValue& source)
{
    switch (source.Type) {
        // The copy rule admits a null source for a null target only, so there is nothing to
        // change.
        case vtNull:
            break;
        // The copies are made before ClearData, which may free the very
        // object the source shares.
        case vtString: {
            TVantikString* copy =
                source.Payload.String != nullptr ? source.Payload.String->Clone() : nullptr;
            ClearData();
            Hold(vtString, &TPayload::String, copy, TOwned::String);
            break;
        }
        case vtUnicodeString: {
            wchar_t* copy = CopyOfText(source.Payload.UnicodeString);
            ClearData();
            Hold(vtUnicodeString, &TPayload::UnicodeString, copy, TOwned::UnicodeString);
            break;
        }
        case vtIntegerTable:
            CopyTable(source, &TPayload::IntegerTable, TOwned::IntegerTable);
            break;
        case vtFloatTable:
            CopyTable(source, &TPayload::FloatTable, TOwned::FloatTable);
            break;
        case vtStringTable: {
            // Shared, not owned; a value that owns this very table keeps it.
            const bool ownsIt =
                Owned == TOwned::StringTable && Payload.StringTable == source.Payload.StringTable;
            // When the value owns this very table, Hold sees the same pointer and frees nothing.
            Hold(vtStringTable, &TPayload::StringTable, source.Payload.StringTable,
                 ownsIt ? TOwned::StringTable : TOwned::None);
            break;
        }
        // Both values then hold the same object, and the object the target held before is let go
        // without being deleted.
        case vtPoint:
        case vtMathRect:
            Hold(source.Type, &TPayload::Graphic, source.Payload.Graphic, TOwned::Graphic);
            break;
        // Numbers and mouse or event states. The target takes the source's exact type, so an
        // Integer that receives a Discrete becomes Discrete.
        default:
            Release();
            Type = source.Type;
            Payload = source.Payload;
            break;
    }
}

// A source that holds no block of its own gives a block whose lead word and
// count are 0.
template <class Table>
void TValue::CopyTable(const TValue& source, Table* TPayload::*member, TOwned owned)
{
    // Ownership is tested and not the type: a type set by SetTypeCode alone has no block behind
    // it, and the payload would not be a table pointer.
    const Table* from = source.Owned == owned ? source.Payload.*member : nullptr;
    // The new block is complete before Hold frees the old one, and the empty parentheses zero a
    // block made without a source.
    Hold(source.Type, member, from != nullptr ? new Table(*from) : new Table(), owned);
}

int TValue::SetTypeCode(int code)
{
    Type = code;
    return code;
}

void TValue::ShowTypeError(int operation, int wanted, int actual)
{
    // Only the actual type is tested, so a value carrying a code outside the known types fails
    // without a box.
    if (!ValueTypes.Contains(actual))
        return;
    const std::string text = std::string("Referenced Type = ")
        + TStringResource(ValueTypeNameId(wanted)).GetText()
        + "\nActual Type = " + TStringResource(ValueTypeNameId(actual)).GetText();
    ShowMessageBox(nullptr, text.c_str(), CaptionOf(operation).c_str(), MB_TASKMODAL);
}

// The type must match exactly; getters that convert deal with the other numeric types before they
// call this.
template <class T>
T TValue::Typed(int type, T TPayload::*member, T mismatch) const
{
    if (Type == type)
        return Payload.*member;
    ShowTypeError(opGet, type, Type);
    return mismatch;
}

int TValue::GetInteger() const
{
    // A Double is not converted: it shows the box and gives 0.
    if (IsIntegerType(Type))
        return Payload.Integer;
    if (Type == vtFloat)
        return TruncateToInt(Payload.Float);
    ShowTypeError(opGet, vtInteger, Type);
    return 0;
}

float TValue::GetFloat() const
{
    // A float holds whole numbers exactly up to 16777216; larger ones may be rounded, while
    // GetDouble keeps every int.
    if (IsIntegerType(Type))
        return static_cast<float>(Payload.Integer);
    return Typed(vtFloat, &TPayload::Float, 0.0f);
}

double TValue::GetDouble() const
{
    if (IsIntegerType(Type))
        return Payload.Integer;
    if (Type == vtFloat)
        return Payload.Float;
    return Typed(vtDouble, &TPayload::Double, 0.0);
}

TVantikString* TValue::GetString() const
{
    // A String value may hold a null pointer too, so a null answer does not tell the two apart. An
    // owned string stays with the value.
    if (Type == vtNull)
        return nullptr;
    return Typed(vtString, &TPayload::String, static_cast<TVantikString*>(nullptr));
}

TIntegerTable* TValue::GetIntegerTable() const
{
    return Typed(vtIntegerTable, &TPayload::IntegerTable, static_cast<TIntegerTable*>(nullptr));
}

TFloatTable* TValue::GetFloatTable() const
{
    return Typed(vtFloatTable, &TPayload::FloatTable, static_cast<TFloatTable*>(nullptr));
}

char** TValue::GetStringTable() const
{
    return Typed(vtStringTable, &TPayload::StringTable, static_cast<char**>(nullptr));
}

Object* TValue::GetGraphic(int type) const
{
    // The exact match on the type is what the downcast in GetPoint and GetMathRect rests on, as
    // both types share one payload member.
    return Typed(type, &TPayload::Graphic, static_cast<Object*>(nullptr));
}

int TValue::GetMouseState() const { return Typed(vtMouseState, &TPayload::Integer, -1); }

int TValue::GetEventState() const { return Typed(vtEventState, &TPayload::Integer, -1); }

wchar_t* TValue::GetUnicodeString() const
{
    // The text still belongs to the value and goes away with the next release.
    return Typed(vtUnicodeString, &TPayload::UnicodeString, static_cast<wchar_t*>(nullptr));
}

// Setters call this before they touch anything, so a value that refuses keeps its type and
// payload.
bool TValue::MaySet(int type, std::initializer_list<int> extraTypes)
{
    if (Type == vtNull || Type == type || IsOneOf(Type, extraTypes))
        return true;
    ShowTypeError(opSet, type, Type);
    return false;
}

int TValue::SetNull()
{
    // To keep an owned object, fetch its pointer with a getter before this call, as the payload is
    // wiped here. The count stays. ClearData does the reverse: it frees and keeps the type.
    Type = vtNull;
    Payload = {};
    Owned = TOwned::None;
    OwnedTexts = 0;
    return True;
}

int TValue::SetInteger(int value)
{
    // A Float or Double value refuses an integer; it has to be made null first.
    if (!MaySet(vtInteger, {vtPid, vtDiscrete, vtDiscreteNoToggle}))
        return False;
    HoldNumber(vtInteger, &TPayload::Integer, value);
    return True;
}

int TValue::SetFloat(float value)
{
    if (!MaySet(vtFloat, {vtPid}))
        return False;
    HoldNumber(vtFloat, &TPayload::Float, value);
    return True;
}

int TValue::SetDouble(double value)
{
    if (!MaySet(vtDouble))
        return False;
    HoldNumber(vtDouble, &TPayload::Double, value);
    return True;
}

int TValue::SetString(TVantikString* string, bool owns)
{
    if (!MaySet(vtString))
        return False;
    // Setting the same string again with owns false gives it back to the caller undeleted.
    Hold(vtString, &TPayload::String, string, owns ? TOwned::String : TOwned::None);
    return True;
}

int TValue::SetIntegerTable(const TIntegerTable* source)
{
    if (!MaySet(vtIntegerTable))
        return False;
    // Turns a null value into a table without a block, and that holds even if the count is refused
    // below.
    if (Type != vtIntegerTable)
        Hold(vtIntegerTable, &TPayload::IntegerTable, nullptr, TOwned::IntegerTable);
    // A value that was a table already keeps its old block here.
    if (source == nullptr)
        return True;
    if (source->Count < 0 || source->Count > ValueTableCapacity)
        return False;
    // Filled before Hold frees the old block, so the source may be the value's own. The
    // parentheses zero the slots beyond the copied count.
    auto* block = new TIntegerTable();
    block->Lead = source->Lead;
    block->Count = source->Count;
    std::copy_n(source->Elements, source->Count, block->Elements);
    Hold(vtIntegerTable, &TPayload::IntegerTable, block, TOwned::IntegerTable);
    return True;
}

int TValue::SetIntegerTableData(TIntegerTable* block)
{
    if (!MaySet(vtIntegerTable))
        return False;
    Hold(vtIntegerTable, &TPayload::IntegerTable, block, TOwned::IntegerTable);
    return True;
}

int TValue::SetFloatTable(TFloatTable* source, bool copy)
{
    if (!MaySet(vtFloatTable))
        return False;
    // The copy is made before Hold runs, so the source may be the block already held. Without a
    // copy, the block must come from new, because the value will delete it.
    Hold(vtFloatTable, &TPayload::FloatTable,
         copy && source != nullptr ? new TFloatTable(*source) : source, TOwned::FloatTable);
    return True;
}

int TValue::SetStringTable(char** table, int count, bool owns)
{
    if (!MaySet(vtStringTable))
        return False;
    Hold(vtStringTable, &TPayload::StringTable, table, owns ? TOwned::StringTable : TOwned::None);
    Count = count;
    // Set after Hold, and 0 for a negative count, in which case only the array is freed. Count
    // itself keeps the number as given.
    if (Owned == TOwned::StringTable)
        OwnedTexts = std::max(count, 0);
    return True;
}

int TValue::SetGraphic(int type, Object* graphic)
{
    if (!MaySet(type))
        return False;
    // A graphic held before is let go, not deleted; call ClearData first to delete it.
    Hold(type, &TPayload::Graphic, graphic, TOwned::Graphic);
    return True;
}

int TValue::SetState(int type, int state)
{
    if (!MaySet(type))
        return False;
    HoldNumber(type, &TPayload::Integer, state);
    return True;
}

int TValue::SetMouseState(int state) { return SetState(vtMouseState, state); }

int TValue::SetEventState(int state) { return SetState(vtEventState, state); }

int TValue::SetUnicodeString(const wchar_t* text)
{
    if (!MaySet(vtUnicodeString))
        return False;
    // The text is copied before Hold frees the old one, so it may be the value's own. A null text
    // gives a Unicode value with a null payload.
    Hold(vtUnicodeString, &TPayload::UnicodeString, CopyOfText(text), TOwned::UnicodeString);
    return True;
}
