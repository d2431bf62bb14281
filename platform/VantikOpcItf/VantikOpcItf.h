#pragma once
// VantikOpcItf: stand-in for the maker's OPC interface library, a DLL that
// the program imports by ordinal only (see VantikOpcItf.def). The program
// never opens a server connection itself: it receives a server handle and
// adds its groups through ordinal 14, giving each group record as the client
// group handle, which the library hands back in every callback.
//
// Ordinal  Operation
//   12     VtkOpcReleaseServer   releases a server connection
//   14     VtkOpcAddGroup        adds a group to a server
//   27     VtkOpcRefreshGroup    asks the server for a group's values
//
// Server handles and server group handles are 32-bit; -1 means none. Results
// are OPC result codes: negative means failure.
//
// The DLL also exports, by name, a test hook (VtkOpcTest*) that scripts the
// answers of ordinal 14, records every call and fires the callbacks of a
// group from a thread of the library's own. Product code never calls it.

#include <windows.h>

#include <oaidl.h>
#include <stdint.h>

#ifdef VANTIKOPCITF_BUILD
#define VANTIKOPCITF_API extern "C"
#else
#define VANTIKOPCITF_API extern "C" __declspec(dllimport)
#endif

// Result codes the callers test.
constexpr HRESULT VtkOpcGroupExists = static_cast<HRESULT>(0xC004000C);
constexpr HRESULT VtkOpcInvalidArgument = static_cast<HRESULT>(0x80070057);
constexpr HRESULT VtkOpcFailure = static_cast<HRESULT>(0x80004005);

// The callbacks, called on the library's threads. clientGroup is the client
// group handle given to ordinal 14; clientItems are the items' client
// handles. The arrays hold count elements each; values are whole VARIANTs,
// qualities 16-bit OPC DA quality words.
using VtkOpcDataChangeCallback = void (*)(DWORD transactionId, void* clientGroup,
                                          HRESULT masterQuality, HRESULT masterError, DWORD count,
                                          const DWORD* clientItems, const VARIANT* values,
                                          const WORD* qualities, const FILETIME* timeStamps,
                                          const HRESULT* results);
// Read complete takes the same arguments as data change.
using VtkOpcReadCompleteCallback = VtkOpcDataChangeCallback;
using VtkOpcWriteCompleteCallback = void (*)(DWORD transactionId, void* clientGroup,
                                             HRESULT masterError, DWORD count,
                                             const DWORD* clientItems, const HRESULT* results);

// 12: the connection is released; the answer carries no meaning.
VANTIKOPCITF_API HRESULT VtkOpcReleaseServer(int32_t serverHandle);

// 14: adds the group named name to the server. timeBias, percentDeadband,
// localeId and reserved are passed as 0 by the program. On success the
// server group handle is written to *serverGroup and the rate the server
// grants to *revisedRate. The callbacks are kept for the group.
VANTIKOPCITF_API HRESULT VtkOpcAddGroup(int32_t serverHandle, const wchar_t* name, int32_t active,
                                        DWORD updateRate, void* clientGroup, const LONG* timeBias,
                                        const float* percentDeadband, DWORD localeId,
                                        VtkOpcDataChangeCallback onDataChange,
                                        VtkOpcReadCompleteCallback onReadComplete,
                                        VtkOpcWriteCompleteCallback onWriteComplete, void* reserved,
                                        int32_t* serverGroup, DWORD* revisedRate);

// 27: asks for the values of the group (source 1 = device) under the
// caller's transaction number; *cancelId receives a word of the library's.
// The stand-in has no server behind it: only the test hook delivers values.
VANTIKOPCITF_API HRESULT VtkOpcRefreshGroup(int32_t serverGroup, int32_t source,
                                            DWORD transactionId, DWORD* cancelId);

// ---- Test hook ----------------------------------------------------------

// One recorded call of an ordinal, with its arguments.
struct VtkOpcTestCall {
    int ordinal;
    int32_t serverHandle;  // 12, 14
    wchar_t groupName[64]; // 14, cut to 63 characters
    int32_t active;        // 14
    DWORD updateRate;      // 14
    void* clientGroup;     // 14
    int32_t serverGroup;   // 14: the handle answered; 27: the argument
    int32_t source;        // 27
    DWORD transactionId;   // 27
    HRESULT result;        // what the call answered
};

// Which callback a delivery fires.
enum : int { VtkOpcDataChange = 0, VtkOpcReadComplete = 1, VtkOpcWriteComplete = 2 };

// A delivery to the callbacks of the group added with clientGroup. The
// arrays are copied (the VARIANTs with VariantCopy) when the delivery is
// queued, so the caller's may go at once. Null arrays are passed as null.
struct VtkOpcTestDelivery {
    int callback;
    void* clientGroup;
    DWORD transactionId;
    HRESULT masterQuality;
    HRESULT masterError;
    DWORD count;
    const DWORD* clientItems;
    const VARIANT* values;
    const WORD* qualities;
    const FILETIME* timeStamps;
    const HRESULT* results;
    // The callback is called this many times in a row (at least once).
    int repeat;
};

// Forgets the scripted answers, the recorded calls and the groups' callbacks;
// waits for deliveries still running first.
VANTIKOPCITF_API void VtkOpcTestReset();
// Queues the answer of the next call of ordinal 14: its result, and the
// server group handle written back (-1 writes nothing). With no answer
// queued, 14 answers S_OK and a handle of its own counting (1, 2, ...).
VANTIKOPCITF_API void VtkOpcTestQueueAddGroup(HRESULT result, int32_t serverGroup);
// The answer of ordinal 27 from now on (S_OK at first).
VANTIKOPCITF_API void VtkOpcTestSetRefreshResult(HRESULT result);
// The number of recorded calls, and a copy of call index (0 first); the
// copy answers 0 for an index out of range.
VANTIKOPCITF_API int VtkOpcTestCallCount();
VANTIKOPCITF_API int VtkOpcTestGetCall(int index, VtkOpcTestCall* call);
// Fires a delivery on a thread of the library's own and returns at once;
// 0 when no group was added with that client group handle. The id of the
// thread that runs the callbacks is written to *threadId when given.
VANTIKOPCITF_API int VtkOpcTestStartDelivery(const VtkOpcTestDelivery* delivery, DWORD* threadId);
// Waits until every delivery started has returned from its callbacks.
VANTIKOPCITF_API void VtkOpcTestWaitDeliveries();
