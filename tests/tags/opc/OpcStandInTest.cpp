// The OPC interface library's stand-in: its ordinals, its scripted answers
// and the deliveries its test hook fires on a thread of its own.

#include "platform/VantikOpcItf/VantikOpcItf.h"

#include <gtest/gtest.h>

#include <oleauto.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Runs the library through the functions it exports and compares what comes back with fixed
// expectations. Calls made through AddGroup and the other operations are read back from the
// library's own call log, while deliveries come in through three callbacks that Record turns into
// entries of the shared list seen. That list has no lock, so a test reads it only after
// VtkOpcTestWaitDeliveries has returned. The size asserted here matters because the callbacks
// index an array of VARIANTs, and both sides must step through it by the same 24 bytes.
static_assert(sizeof(VARIANT) == 24, "the callbacks pass whole 64-bit VARIANTs");

namespace {

// What one callback saw, copied out on the library's thread.
struct Seen {
    int callback = -1;
    DWORD threadId = 0;
    DWORD transactionId = 0;
    void* clientGroup = nullptr;
    HRESULT masterQuality = 0;
    HRESULT masterError = 0;
    std::vector<DWORD> items;
    // Stays empty for a write completion, as do qualities and stampsLow, because that callback
    // carries none of them.
    std::vector<std::wstring> values;
    std::vector<WORD> qualities;
    std::vector<DWORD> stampsLow;
    std::vector<HRESULT> results;
};
// Filled on the delivery thread and read on the test's thread; waiting for the deliveries is what
// keeps the two apart.
std::vector<Seen> seen;

// A VARIANT as text: I4, R4, BSTR, and arrays of them as "[a,b]".
std::wstring Show(const VARIANT& value)
{
    if ((value.vt & VT_ARRAY) != 0) {
        std::wstring shown = L"[";
        const VARTYPE element = value.vt & ~VT_ARRAY;
        // An empty array has the upper bound -1, so the loop below is skipped and the text is
        // "[]". The starting value gives the same text if the bound can't be read. Arrays are
        // taken to start at index 0.
        LONG upper = -1;
        SafeArrayGetUBound(value.parray, 1, &upper);
        for (LONG i = 0; i <= upper; ++i) {
            VARIANT one;
            VariantInit(&one);
            // Set before the element is fetched, since both the nested Show and VariantClear go by
            // this type.
            one.vt = element;
            // lVal and fltVal share their storage in the VARIANT, so one address serves I4 and R4
            // elements alike. For a BSTR the call stores a newly allocated copy, which
            // VariantClear frees at the end of each round.
            SafeArrayGetElement(value.parray, &i,
                                element == VT_BSTR ? static_cast<void*>(&one.bstrVal)
                                                   : static_cast<void*>(&one.lVal));
            shown += (i > 0 ? L"," : L"") + Show(one);
            VariantClear(&one);
        }
        return shown + L"]";
    }
    switch (value.vt) {
        case VT_I4:
            return std::to_wstring(value.lVal);
        case VT_R4: {
            wchar_t text[32];
            std::swprintf(text, 32, L"%g", static_cast<double>(value.fltVal));
            return text;
        }
        case VT_BSTR:
            // A null BSTR is a valid empty string, and building a wstring from a null pointer
            // would be undefined.
            return value.bstrVal != nullptr ? value.bstrVal : L"";
        default:
            return L"?";
    }
}

// Common end of the three callbacks. The arrays run in parallel, one entry per item; values,
// qualities and stamps may be null, but items and results are read whenever count is above 0.
// Values are kept as text, so the later checks need none of the library's pointers.
void Record(int callback, DWORD transaction, void* group, HRESULT quality, HRESULT error,
            DWORD count, const DWORD* items, const VARIANT* values, const WORD* qualities,
            const FILETIME* stamps, const HRESULT* results)
{
    Seen s;
    s.callback = callback;
    s.threadId = GetCurrentThreadId();
    s.transactionId = transaction;
    s.clientGroup = group;
    s.masterQuality = quality;
    s.masterError = error;
    for (DWORD i = 0; i < count; ++i) {
        s.items.push_back(items[i]);
        if (values != nullptr)
            s.values.push_back(Show(values[i]));
        if (qualities != nullptr)
            s.qualities.push_back(qualities[i]);
        if (stamps != nullptr)
            s.stampsLow.push_back(stamps[i].dwLowDateTime);
        s.results.push_back(results[i]);
    }
    seen.push_back(s);
}

void OnDataChange(DWORD t, void* g, HRESULT q, HRESULT e, DWORD n, const DWORD* h, const VARIANT* v,
                  const WORD* w, const FILETIME* f, const HRESULT* r)
{
    Record(VtkOpcDataChange, t, g, q, e, n, h, v, w, f, r);
}

void OnReadComplete(DWORD t, void* g, HRESULT q, HRESULT e, DWORD n, const DWORD* h,
                    const VARIANT* v, const WORD* w, const FILETIME* f, const HRESULT* r)
{
    Record(VtkOpcReadComplete, t, g, q, e, n, h, v, w, f, r);
}

void OnWriteComplete(DWORD t, void* g, HRESULT e, DWORD n, const DWORD* h, const HRESULT* r)
{
    // A write completion has no master quality, so 0 is stored in its place, and the null arrays
    // make Record skip them.
    Record(VtkOpcWriteComplete, t, g, 0, e, n, h, nullptr, nullptr, nullptr, r);
}

// Adds an inactive group at 1000 ms on server handle 7, the values that the recorded call is
// checked against. The clientGroup address is what a delivery later names to reach these
// callbacks. The revised rate is dropped.
HRESULT AddGroup(void* clientGroup, const wchar_t* name, int32_t* serverGroup)
{
    DWORD revised = 0;
    return VtkOpcAddGroup(7, name, 0, 1000, clientGroup, nullptr, nullptr, 0, OnDataChange,
                          OnReadComplete, OnWriteComplete, nullptr, serverGroup, &revised);
}

// Builds a vector starting at index 0, which the caller must free; here VariantClear does so
// through the VARIANT that holds it. Each number is converted both ways and only the variable
// matching type is stored, so types other than VT_I4 are treated as 4-byte floats.
SAFEARRAY* Array(VARTYPE type, const std::vector<double>& numbers)
{
    SAFEARRAY* array = SafeArrayCreateVector(type, 0, static_cast<ULONG>(numbers.size()));
    for (LONG i = 0; i < static_cast<LONG>(numbers.size()); ++i) {
        LONG asInt = static_cast<LONG>(numbers[static_cast<std::size_t>(i)]);
        float asFloat = static_cast<float>(numbers[static_cast<std::size_t>(i)]);
        SafeArrayPutElement(array, &i, type == VT_I4 ? static_cast<void*>(&asInt) : &asFloat);
    }
    return array;
}

class OpcStandIn : public testing::Test {
  protected:
    void SetUp() override
    {
        // The library's queue, call log and groups outlive a single test, as does seen. Without a
        // fresh start, call counts and the expected handles 1 and 2 would depend on which tests
        // ran before.
        VtkOpcTestReset();
        seen.clear();
    }
    void TearDown() override { VtkOpcTestReset(); }
};

} // namespace

TEST_F(OpcStandIn, ExportsItsOperationsByOrdinalOnly)
{
    // Finds the module only if it is already loaded, and adds no reference that would have to be
    // released.
    HMODULE library = GetModuleHandleA("VantikOpcItf.dll");
    ASSERT_NE(library, nullptr);
    const struct {
        WORD ordinal;
        const char* name;
        void* imported;
    } cases[] = {
        {12, "VtkOpcReleaseServer", reinterpret_cast<void*>(&VtkOpcReleaseServer)},
        {14, "VtkOpcAddGroup", reinterpret_cast<void*>(&VtkOpcAddGroup)},
        {27, "VtkOpcRefreshGroup", reinterpret_cast<void*>(&VtkOpcRefreshGroup)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // MAKEINTRESOURCEA puts the ordinal where a name pointer would go, so this looks up by
        // number. The lookup by name below must fail, which shows that the export table holds no
        // such name.
        EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(library, MAKEINTRESOURCEA(c.ordinal))),
                  c.imported);
        EXPECT_EQ(GetProcAddress(library, c.name), nullptr);
    }
}

TEST_F(OpcStandIn, AddGroupAnswersAsScriptedAndRecordsTheCall)
{
    int groups[4];
    // Scripted answers are used up in the order queued. Once both are gone, the library succeeds
    // by itself and hands out 1 and then 2, so the scripted adds consumed no handle.
    VtkOpcTestQueueAddGroup(VtkOpcGroupExists, 40);
    VtkOpcTestQueueAddGroup(E_FAIL, -1);
    const struct {
        HRESULT result;
        int32_t handle;
    } expected[] = {{VtkOpcGroupExists, 40}, {E_FAIL, -1}, {S_OK, 1}, {S_OK, 2}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        int32_t handle = -1;
        EXPECT_EQ(AddGroup(&groups[i], L"_VtkConfig_", &handle), expected[i].result);
        EXPECT_EQ(handle, expected[i].handle);
    }
    // The refused add counts as well: all four calls are logged.
    ASSERT_EQ(VtkOpcTestCallCount(), 4);
    VtkOpcTestCall call;
    ASSERT_TRUE(VtkOpcTestGetCall(0, &call));
    EXPECT_EQ(call.ordinal, 14);
    EXPECT_EQ(call.serverHandle, 7);
    EXPECT_STREQ(call.groupName, L"_VtkConfig_");
    EXPECT_EQ(call.active, 0);
    EXPECT_EQ(call.updateRate, 1000u);
    EXPECT_EQ(call.clientGroup, &groups[0]);
    EXPECT_EQ(call.serverGroup, 40);
    EXPECT_EQ(call.result, VtkOpcGroupExists);
    // Valid indexes are 0 to 3 after four calls, so 4 and -1 test both sides of the range.
    EXPECT_FALSE(VtkOpcTestGetCall(4, &call));
    EXPECT_FALSE(VtkOpcTestGetCall(-1, &call));
}

TEST_F(OpcStandIn, ReleaseAndRefreshAreRecorded)
{
    VtkOpcTestSetRefreshResult(E_FAIL);
    DWORD cancel = 0;
    EXPECT_EQ(VtkOpcRefreshGroup(3, 1, 77, &cancel), E_FAIL);
    VtkOpcReleaseServer(9);
    ASSERT_EQ(VtkOpcTestCallCount(), 2);
    VtkOpcTestCall refresh, release;
    VtkOpcTestGetCall(0, &refresh);
    VtkOpcTestGetCall(1, &release);
    EXPECT_EQ(refresh.ordinal, 27);
    EXPECT_EQ(refresh.serverGroup, 3);
    EXPECT_EQ(refresh.source, 1);
    EXPECT_EQ(refresh.transactionId, 77u);
    EXPECT_EQ(release.ordinal, 12);
    EXPECT_EQ(release.serverHandle, 9);
}

TEST_F(OpcStandIn, DeliversValuesOfEveryKindOnItsOwnThread)
{
    // Only the address of this variable matters; it identifies the group to the library.
    int group = 0;
    int32_t handle = -1;
    ASSERT_EQ(AddGroup(&group, L"G", &handle), S_OK);

    VARIANT values[6];
    for (VARIANT& v : values)
        VariantInit(&v);
    values[0].vt = VT_I4;
    values[0].lVal = -5;
    values[1].vt = VT_R4;
    values[1].fltVal = 2.5f;
    values[2].vt = VT_BSTR;
    values[2].bstrVal = SysAllocString(L"text");
    values[3].vt = VT_ARRAY | VT_I4;
    values[3].parray = Array(VT_I4, {5, 1});
    values[4].vt = VT_ARRAY | VT_R4;
    values[4].parray = Array(VT_R4, {0.5, 1.5});
    values[5].vt = VT_ARRAY | VT_BSTR;
    values[5].parray = SafeArrayCreateVector(VT_BSTR, 0, 2);
    for (LONG i = 0; i < 2; ++i) {
        BSTR element = SysAllocString(i == 0 ? L"x" : L"y");
        // For VT_BSTR the element is passed as the string itself, not as a pointer to it. The
        // array stores its own copy, so the local string is freed right after.
        SafeArrayPutElement(values[5].parray, &i, element);
        SysFreeString(element);
    }
    const DWORD items[6] = {0, 1, 2, 3, 4, 5};
    const WORD qualities[6] = {0xC0, 0x18, 0x54, 0xC0, 0xC0, 0x08};
    FILETIME stamps[6];
    for (DWORD i = 0; i < 6; ++i)
        stamps[i] = {100 + i, 0};
    // Item 2 fails, yet its value "text" is still expected, so an item's error doesn't hold back
    // its data.
    const HRESULT results[6] = {S_OK, S_OK, E_FAIL, S_OK, S_OK, S_OK};

    // The final 2 is the repeat count: one start calls the callback twice with the same data.
    VtkOpcTestDelivery delivery = {VtkOpcDataChange, &group,    12,     S_OK,    S_OK, 6, items,
                                   values,           qualities, stamps, results, 2};
    DWORD thread = 0;
    ASSERT_TRUE(VtkOpcTestStartDelivery(&delivery, &thread));
    // Waiting before the next start fixes the order of the entries in seen and keeps two
    // deliveries from appending at once.
    VtkOpcTestWaitDeliveries();
    delivery.callback = VtkOpcReadComplete;
    ASSERT_TRUE(VtkOpcTestStartDelivery(&delivery, nullptr));
    // The stand-in copied everything: the caller's values may go at once.
    for (VARIANT& v : values)
        VariantClear(&v);
    VtkOpcTestWaitDeliveries();
    // The delivery still points at the values cleared above, which does no harm because the write
    // callback receives no values.
    delivery.callback = VtkOpcWriteComplete;
    delivery.repeat = 1;
    ASSERT_TRUE(VtkOpcTestStartDelivery(&delivery, nullptr));
    VtkOpcTestWaitDeliveries();

    // Each of the first two deliveries twice, then the write completion.
    ASSERT_EQ(seen.size(), 5u);
    // Entries 0 and 1 are data changes, 2 and 3 read completions. Entries 2 and 3 must show the
    // full texts although their source values were cleared while that delivery was possibly still
    // running.
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Seen& s = seen[i];
        EXPECT_EQ(s.callback, i < 2 ? VtkOpcDataChange : VtkOpcReadComplete);
        EXPECT_NE(s.threadId, GetCurrentThreadId());
        EXPECT_EQ(s.transactionId, 12u);
        EXPECT_EQ(s.clientGroup, &group);
        EXPECT_EQ(s.items, std::vector<DWORD>(items, items + 6));
        EXPECT_EQ(
            s.values,
            (std::vector<std::wstring>{L"-5", L"2.5", L"text", L"[5,1]", L"[0.5,1.5]", L"[x,y]"}));
        EXPECT_EQ(s.qualities, std::vector<WORD>(qualities, qualities + 6));
        EXPECT_EQ(s.stampsLow, (std::vector<DWORD>{100, 101, 102, 103, 104, 105}));
        EXPECT_EQ(s.results, std::vector<HRESULT>(results, results + 6));
    }
    EXPECT_EQ(seen[0].threadId, thread);
    EXPECT_EQ(seen[4].callback, VtkOpcWriteComplete);
    EXPECT_EQ(seen[4].items, std::vector<DWORD>(items, items + 6));
    EXPECT_EQ(seen[4].results, std::vector<HRESULT>(results, results + 6));
}

// Covers two ways of being unknown: a group for which no add was tried, and one whose add was
// refused. A count of 0 allows the null arrays.
TEST_F(OpcStandIn, NoDeliveryToAGroupNeverAdded)
{
    int group = 0;
    const VtkOpcTestDelivery delivery = {VtkOpcDataChange, &group,  1,       S_OK,    S_OK,    0,
                                         nullptr,          nullptr, nullptr, nullptr, nullptr, 1};
    EXPECT_FALSE(VtkOpcTestStartDelivery(&delivery, nullptr));
    VtkOpcTestQueueAddGroup(E_FAIL, -1);
    int32_t handle = -1;
    AddGroup(&group, L"G", &handle);
    EXPECT_FALSE(VtkOpcTestStartDelivery(&delivery, nullptr));
}
