#pragma once
// The OPC interface library's callbacks: data changes become values for the
// objects that own the group's items, bad qualities become control-engine
// status, and failed engines queue switches to their other address. The
// callbacks run on the library's threads; the group and its items belong to
// the user-interface thread, which frees groups only inside an
// OpcDeliveryPause.

#include "platform/VantikOpcItf/VantikOpcItf.h"

class OpcGroup;

// The three callbacks handed to the library with every group. They do
// nothing while deliveries are disabled or when clientGroup names no live
// group. A data change is handled only for an active group on the server,
// except that the heartbeat group only notes it; read and write completions
// reach the group's hooks.
void OpcOnDataChange(DWORD transactionId, void* clientGroup, HRESULT masterQuality,
                     HRESULT masterError, DWORD count, const DWORD* clientItems,
                     const VARIANT* values, const WORD* qualities, const FILETIME* timeStamps,
                     const HRESULT* results);
void OpcOnReadComplete(DWORD transactionId, void* clientGroup, HRESULT masterQuality,
                       HRESULT masterError, DWORD count, const DWORD* clientItems,
                       const VARIANT* values, const WORD* qualities, const FILETIME* timeStamps,
                       const HRESULT* results);
void OpcOnWriteComplete(DWORD transactionId, void* clientGroup, HRESULT masterError, DWORD count,
                        const DWORD* clientItems, const HRESULT* results);

// The data change of one group: every item of a good quality hands its value
// to its owner in the item's requested type; bad qualities are reported and
// set the item's engine to status 5 or 6, which may queue a switch. The
// touched owners are refreshed at the end. A call whose clientGroup is not
// the group, or whose arrays are missing, changes nothing.
void OpcGroupOnDataChange(OpcGroup* group, DWORD transactionId, void* clientGroup,
                          HRESULT masterQuality, HRESULT masterError, DWORD count,
                          const DWORD* clientItems, const VARIANT* values, const WORD* qualities,
                          const FILETIME* timeStamps, const HRESULT* results);

// While one exists no callback is being handled: it waits for those in
// flight, and those that arrive meanwhile wait for it to end. Groups are
// freed, and their items switched, inside one. Not to be made by a callback.
class OpcDeliveryPause {
  public:
    OpcDeliveryPause();
    ~OpcDeliveryPause();
    OpcDeliveryPause(const OpcDeliveryPause&) = delete;
    OpcDeliveryPause& operator=(const OpcDeliveryPause&) = delete;
};

// Turns deliveries and registrations off or on, waiting for the callbacks in
// flight.
void OpcSetDeliveryEnabled(bool enabled);
