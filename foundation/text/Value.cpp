#include "foundation/text/Value.h"

#include "foundation/text/Enumerations.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

namespace {

constexpr int True = -1;
constexpr int False = 0;

bool IsOneOf(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

bool IsIntegerType(int type) { return IsOneOf(type, {vtInteger, vtDiscrete, vtDiscreteNoToggle}); }

// Types that name a controller object and carry no payload a value could
// copy or free.
bool IsControllerObjectType(int type) { return IsOneOf(type, {vtPid, vtIoPoint, vtIoUnit}); }

// Truncation toward zero; a float beyond the int range (or NaN) gives the
// processor's "integer indefinite", the smallest int.
int TruncateToInt(float value)
{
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

constexpr unsigned TypeBit(int type) { return 1u << type; }

// The targets a copy of a source type may overwrite, as type bits, and the
// type the error box names when the target refuses.
struct TCopyRule {
    int Wanted;
    unsigned Targets;
};

TCopyRule CopyRuleFor(int sourceType)
{
    if (IsIntegerType(sourceType))
        return {vtInteger,
                TypeBit(vtNull) | TypeBit(vtInteger) | TypeBit(vtDiscrete)
                    | TypeBit(vtDiscreteNoToggle)};
    if (!ValueTypes.Contains(sourceType) || IsControllerObjectType(sourceType))
        return {vtNull, 0};
    return {sourceType, TypeBit(vtNull) | TypeBit(sourceType)};
}

bool Admits(const TCopyRule& rule, int targetType)
{
    return ValueTypes.Contains(targetType) && (rule.Targets & TypeBit(targetType)) != 0;
}

std::string CaptionOf(int operation)
{
    static const char* const Captions[] = {"TValue::Get..() ERROR", "TValue::Set..() ERROR",
                                           "TValue::CopyFrom() ERROR", "TValue::ClearData() ERROR"};
    if (operation >= TValue::opGet && operation <= TValue::opClearData)
        return Captions[operation - TValue::opGet];
    return TStringResource(IDS_UNKNOWN_VALUE_ERROR).GetText();
}

} // namespace

TValue::TValue() : Type(vtNull), Payload{}, Count(0), OwnsTable(false), OwnsString(false) {}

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
    Type = source.Type;
    CopyFrom(&source);
}

TValue::~TValue() { ReleaseOwned(); }

void TValue::ReleaseOwned()
{
    switch (Type) {
        case vtString:
            if (OwnsString)
                delete Payload.String;
            break;
        case vtIntegerTable:
            delete Payload.IntegerTable;
            break;
        case vtFloatTable:
            delete Payload.FloatTable;
            break;
        case vtStringTable:
            if (OwnsTable)
                FreeStringTable(Payload.StringTable, Count);
            break;
        case vtUnicodeString:
            delete[] Payload.UnicodeString;
            break;
        default:
            break;
    }
}

void TValue::ClearData()
{
    if (IsControllerObjectType(Type))
        ShowTypeError(opClearData, vtNull, Type);
    ReleaseOwned();
    if (Type == vtPoint || Type == vtMathRect)
        delete Payload.Graphic;
    Payload = {};
    Count = 0;
    OwnsTable = false;
    OwnsString = false;
}

void TValue::CopyFrom(const TValue* source)
{
    if (source == nullptr || source == this)
        return;
    if (source->Type == vtNone)
        source->Type = vtNull;
    const TCopyRule rule = CopyRuleFor(source->Type);
    if (Admits(rule, Type))
        CopyPayload(*source);
    else
        ShowTypeError(opCopyFrom, rule.Wanted, Type);
    Count = source->Count;
}

void TValue::CopyPayload(const TValue& source)
{
    switch (source.Type) {
        case vtNull:
            break;
        case vtString:
            ClearData();
            Type = vtString;
            Payload.String =
                source.Payload.String != nullptr ? source.Payload.String->Clone() : nullptr;
            OwnsString = true;
            break;
        case vtUnicodeString:
            ClearData();
            Type = vtUnicodeString;
            Payload.UnicodeString = CopyOfText(source.Payload.UnicodeString);
            break;
        case vtIntegerTable:
            CopyTable(source, &TPayload::IntegerTable);
            break;
        case vtFloatTable:
            CopyTable(source, &TPayload::FloatTable);
            break;
        case vtStringTable:
            Type = vtStringTable;
            Payload.StringTable = source.Payload.StringTable;
            OwnsTable = false;
            break;
        default:
            Type = source.Type;
            Payload = source.Payload;
            break;
    }
}

// A source without a block gives a block whose lead word and count are 0.
template <class Table>
void TValue::CopyTable(const TValue& source, Table* TPayload::*member)
{
    const Table* from = source.Payload.*member;
    HoldTable(source.Type, member, from != nullptr ? new Table(*from) : new Table());
}

template <class Table>
void TValue::HoldTable(int type, Table* TPayload::*member, Table* block)
{
    Table* held = Type == type ? Payload.*member : nullptr;
    Type = type;
    Payload.*member = block;
    if (held != block)
        delete held;
}

int TValue::SetTypeCode(int code)
{
    Type = code;
    return code;
}

void TValue::ShowTypeError(int operation, int wanted, int actual)
{
    if (!ValueTypes.Contains(actual))
        return;
    const std::string text = std::string("Referenced Type = ")
        + TStringResource(ValueTypeNameId(wanted)).GetText()
        + "\nActual Type = " + TStringResource(ValueTypeNameId(actual)).GetText();
    ShowMessageBox(nullptr, text.c_str(), CaptionOf(operation).c_str(), MB_TASKMODAL);
}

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
    if (IsIntegerType(Type))
        return Payload.Integer;
    if (Type == vtFloat)
        return TruncateToInt(Payload.Float);
    ShowTypeError(opGet, vtInteger, Type);
    return 0;
}

float TValue::GetFloat() const
{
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
    return Typed(type, &TPayload::Graphic, static_cast<Object*>(nullptr));
}

int TValue::GetMouseState() const { return Typed(vtMouseState, &TPayload::Integer, -1); }

int TValue::GetEventState() const { return Typed(vtEventState, &TPayload::Integer, -1); }

wchar_t* TValue::GetUnicodeString() const
{
    return Typed(vtUnicodeString, &TPayload::UnicodeString, static_cast<wchar_t*>(nullptr));
}

bool TValue::MaySet(int type, std::initializer_list<int> extraTypes)
{
    if (Type == vtNull || Type == type || IsOneOf(Type, extraTypes))
        return true;
    ShowTypeError(opSet, type, Type);
    return false;
}

int TValue::SetNull()
{
    Type = vtNull;
    Payload = {};
    return True;
}

int TValue::SetInteger(int value)
{
    if (!MaySet(vtInteger, {vtPid, vtDiscrete, vtDiscreteNoToggle}))
        return False;
    Type = vtInteger;
    Payload.Integer = value;
    return True;
}

int TValue::SetFloat(float value)
{
    if (!MaySet(vtFloat, {vtPid}))
        return False;
    Type = vtFloat;
    Payload.Float = value;
    return True;
}

int TValue::SetDouble(double value)
{
    if (!MaySet(vtDouble))
        return False;
    Type = vtDouble;
    Payload.Double = value;
    return True;
}

int TValue::SetString(TVantikString* string, bool owns)
{
    if (!MaySet(vtString))
        return False;
    if (Type == vtString && OwnsString && Payload.String != string)
        delete Payload.String;
    Type = vtString;
    Payload.String = string;
    OwnsString = owns;
    return True;
}

int TValue::SetIntegerTable(const TIntegerTable* source)
{
    if (!MaySet(vtIntegerTable))
        return False;
    if (Type != vtIntegerTable)
        HoldTable<TIntegerTable>(vtIntegerTable, &TPayload::IntegerTable, nullptr);
    if (source == nullptr)
        return True;
    if (source->Count < 0 || source->Count > ValueTableCapacity)
        return False;
    auto* block = new TIntegerTable();
    block->Lead = source->Lead;
    block->Count = source->Count;
    std::copy_n(source->Elements, source->Count, block->Elements);
    HoldTable(vtIntegerTable, &TPayload::IntegerTable, block);
    return True;
}

int TValue::SetIntegerTableData(TIntegerTable* block)
{
    if (!MaySet(vtIntegerTable))
        return False;
    HoldTable(vtIntegerTable, &TPayload::IntegerTable, block);
    return True;
}

int TValue::SetFloatTable(TFloatTable* source, bool copy)
{
    if (!MaySet(vtFloatTable))
        return False;
    HoldTable(vtFloatTable, &TPayload::FloatTable,
              copy && source != nullptr ? new TFloatTable(*source) : source);
    return True;
}

int TValue::SetStringTable(char** table, bool owns)
{
    if (!MaySet(vtStringTable))
        return False;
    Type = vtStringTable;
    Payload.StringTable = table;
    OwnsTable = owns;
    return True;
}

int TValue::SetGraphic(int type, Object* graphic)
{
    if (!MaySet(type))
        return False;
    Type = type;
    Payload.Graphic = graphic;
    return True;
}

int TValue::SetState(int type, int state)
{
    if (!MaySet(type))
        return False;
    Type = type;
    Payload.Integer = state;
    return True;
}

int TValue::SetMouseState(int state) { return SetState(vtMouseState, state); }

int TValue::SetEventState(int state) { return SetState(vtEventState, state); }

int TValue::SetUnicodeString(const wchar_t* text)
{
    if (!MaySet(vtUnicodeString))
        return False;
    HoldUnicodeString(CopyOfText(text));
    return True;
}

void TValue::HoldUnicodeString(wchar_t* text)
{
    if (Type == vtUnicodeString)
        delete[] Payload.UnicodeString;
    Type = vtUnicodeString;
    Payload.UnicodeString = text;
}
