#pragma once
// The typed value that travels between tags, value holders and the objects
// that display or log values: a type code, an 8-byte payload and the
// bookkeeping of what the value owns. Access is typed: a getter or setter
// that does not fit the value's type shows a message box naming the wanted
// and the actual type and answers a default.
//
// Ownership: table blocks and Unicode texts always belong to the value;
// String objects and String Tables only when the setter was told so; Point
// and Math Rectangle objects are deleted by ClearData only. The value
// records what it took over when it takes it, and frees exactly that: a type
// code or a count set later changes nothing it frees. Everything a value
// frees is allocated with new: a String object, a table block, a String
// Table (new[] of texts made with new[]), a Unicode text (new[]).

#include "foundation/Object.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

class TVantikString;
class TMMIPoint;
class TMathRect;

// Type codes; the name of code n is the string-table text 5000 + n.
enum TValueType : int {
    vtNone = -1, // before a constructor sets the type
    vtNull = 0,
    vtInteger = 1,
    vtFloat = 2,
    vtDouble = 3,
    vtString = 4,
    vtIntegerTable = 5,
    vtFloatTable = 6,
    vtStringTable = 7,
    vtPid = 8,
    vtIoPoint = 9,
    vtIoUnit = 10,
    vtPoint = 11,
    vtMathRect = 12,
    vtMouseState = 13,
    vtEventState = 14,
    vtDiscrete = 15,
    vtDiscreteNoToggle = 16,
    vtUnicodeString = 17,
};

inline constexpr int ValueTableCapacity = 10240;

// The heap block of an Integer Table or Float Table value.
template <class Element>
struct TValueTable {
    std::int32_t Lead;  // 0 in every block the system builds
    std::int32_t Count; // 0..ValueTableCapacity
    Element Elements[ValueTableCapacity];
};
using TIntegerTable = TValueTable<std::int32_t>;
using TFloatTable = TValueTable<float>;
static_assert(sizeof(TIntegerTable) == 40968 && sizeof(TFloatTable) == 40968);

class TValue {
  public:
    // The operation a type error box names in its caption.
    enum TOperation : int { opGet = 1, opSet = 2, opCopyFrom = 3, opClearData = 4 };

    TValue();
    explicit TValue(int value);
    explicit TValue(float value);
    // Holds the string without owning it.
    explicit TValue(TVantikString* string);
    // Takes the source's type, then copies as CopyFrom does.
    TValue(const TValue& source);
    TValue& operator=(const TValue&) = delete;
    virtual ~TValue();

    // Frees what the value owns and zeroes payload and count; the type
    // stays. A Point or Math Rectangle the value holds is deleted here.
    void ClearData();
    // Copies type and payload where this value's type admits the source's
    // (a mismatch shows the box and copies no payload), then the count.
    // Strings and Unicode texts are duplicated, table blocks copied, String
    // Tables shared without ownership, Points and Math Rectangles shared.
    void CopyFrom(const TValue* source);

    int GetType() const { return Type; }
    // Stores any code, unchecked; what the value frees stays as it was.
    int SetTypeCode(int code);
    // Elements of a String Table, as the code that fills the table reports
    // them. Setting it changes nothing the value frees.
    int GetCount() const { return Count; }
    void SetCount(int count) { Count = count; }

    // Integer, both Discrete types, and Float truncated toward zero.
    int GetInteger() const;
    // Float, and Integer or either Discrete type converted.
    float GetFloat() const;
    // Double, Float widened, Integer or either Discrete type converted.
    double GetDouble() const;
    // A null value answers null without a box.
    TVantikString* GetString() const;
    TIntegerTable* GetIntegerTable() const;
    TFloatTable* GetFloatTable() const;
    char** GetStringTable() const;
    // Points and rectangles belong to the graphics model; the value keeps
    // them through their Object base and needs neither class's definition.
    template <std::derived_from<Object> Point = TMMIPoint>
    Point* GetPoint() const
    {
        return static_cast<Point*>(GetGraphic(vtPoint));
    }
    template <std::derived_from<Object> Rect = TMathRect>
    Rect* GetMathRect() const
    {
        return static_cast<Rect*>(GetGraphic(vtMathRect));
    }
    // -1 on a mismatch.
    int GetMouseState() const;
    int GetEventState() const;
    wchar_t* GetUnicodeString() const;

    // Setters accept a null value or one of their own type (some a few
    // former types as well) and answer -1; a refusal shows the box and
    // answers 0.
    // Any type; nothing is released: the value lets go of what it owned,
    // which stays with whoever took the payload out.
    int SetNull();
    // Also from PID and both Discrete types; the type becomes Integer.
    int SetInteger(int value);
    // Also from PID.
    int SetFloat(float value);
    int SetDouble(double value);
    // An owned string held before is deleted.
    int SetString(TVantikString* string, bool owns);
    // Copies the source's lead word, count and elements into a new block
    // (the other slots zero). A null source only sets the type; a count
    // outside 0..ValueTableCapacity is refused without a box.
    int SetIntegerTable(const TIntegerTable* source);
    // Takes the block over as it is.
    int SetIntegerTableData(TIntegerTable* block);
    // copy: a new block with all bytes of the source; else the block is
    // taken over.
    int SetFloatTable(TFloatTable* source, bool copy);
    // Holds a table of count texts and reports that count. An owned table
    // is freed as given: its first count texts and the array, whatever count
    // is set later.
    int SetStringTable(char** table, int count, bool owns);
    template <std::derived_from<Object> Point = TMMIPoint>
    int SetPoint(Point* point)
    {
        return SetGraphic(vtPoint, point);
    }
    template <std::derived_from<Object> Rect = TMathRect>
    int SetMathRect(Rect* rect)
    {
        return SetGraphic(vtMathRect, rect);
    }
    int SetMouseState(int state);
    int SetEventState(int state);
    // Holds a copy of the text.
    int SetUnicodeString(const wchar_t* text);

    // The type error box; nothing when the actual type is not a type code.
    static void ShowTypeError(int operation, int wanted, int actual);

  private:
    // What the value frees, fixed when it takes the payload over.
    enum class TOwned : unsigned char {
        None,
        String,
        IntegerTable,
        FloatTable,
        StringTable, // OwnedTexts texts and the array
        UnicodeString,
        Graphic, // a Point or Math Rectangle: deleted by ClearData only
    };

    union TPayload {
        double Double;
        std::int32_t Integer;
        float Float;
        TVantikString* String;
        TIntegerTable* IntegerTable;
        TFloatTable* FloatTable;
        char** StringTable;
        Object* Graphic;
        wchar_t* UnicodeString;
    };

    // True when the current type is null, the setter's own or one of the
    // extra types; otherwise shows the Set box.
    bool MaySet(int type, std::initializer_list<int> extraTypes = {});
    // The payload member of a type, or the mismatch default after the box.
    template <class T>
    T Typed(int type, T TPayload::*member, T mismatch) const;
    Object* GetGraphic(int type) const;
    int SetGraphic(int type, Object* graphic);
    int SetState(int type, int state);
    // Holds a pointer of the type, owned as given; what the value owned
    // before is freed unless it is that very pointer.
    template <class P>
    void Hold(int type, P TPayload::*member, std::type_identity_t<P> pointer, TOwned owned);
    // Holds a number of the type, freeing what the value owned.
    template <class T>
    void HoldNumber(int type, T TPayload::*member, T value);
    // The pointer the value owns; null when it owns none.
    const void* OwnedPointer() const;
    // Frees what the value owns (a Point or Math Rectangle is only let go)
    // and forgets it.
    void Release();
    void CopyPayload(const TValue& source);
    template <class Table>
    void CopyTable(const TValue& source, Table* TPayload::*member, TOwned owned);

    // A value whose type was never set counts as null once it is copied.
    mutable int Type;
    TPayload Payload;
    int Count;
    TOwned Owned;
    int OwnedTexts; // of an owned String Table
};
