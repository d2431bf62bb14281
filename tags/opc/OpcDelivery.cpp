#include "tags/opc/OpcDelivery.h"

#include "alarms/AlarmPointDataBase.h"
#include "controls/Table.h"
#include "foundation/text/Int64Value.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/Value.h"
#include "graphics/model/Graphic.h"
#include "owl/CallbackGuard.h"
#include "recipes/RecipeManager.h"
#include "resources/tags/OpcStringIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/opc/OpcGroup.h"
#include "tags/opc/OpcServerConnection.h"
#include "trends/HistoricLog.h"
#include "trends/XYPlot.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

// Historic logs switch their scan groups through the group's enable call.
const THistoricLogScanControl LogScanControl = {
    [](void* group, bool enabled) {
        return static_cast<int>(
            OpcGroupSetEnabled(static_cast<OpcGroup*>(group), enabled ? 1 : 0, 0));
    },
    [](void* group, bool enabled, int result) {
        OpcGroupReportEnableFailure(static_cast<OpcGroup*>(group), enabled ? 1 : 0, result);
    },
};
const bool LogScanControlRegistered = (SetHistoricLogScanControl(&LogScanControl), true);

// Recipe managers: the scanner runs while values are delivered. The
// configurator's scanner serves no control engine by a group of its own and
// makes no items for observers (the runtime's does), so here a manager
// finds no group and scans nothing.
OpcGroup* RecipeGroup(void* group) { return static_cast<OpcGroup*>(group); }
const TRecipeScanControl RecipeScanControl = {
    [] { return opcDeliveryEnabled != 0; },
    [](void*, int) -> void* { return nullptr; },
    [](void* group) { return static_cast<int>(RecipeGroup(group)->serverGroupHandle); },
    [](void* group) {
        OpcGroupReportAddFailure(RecipeGroup(group), E_INVALIDARG);
        OpcGroupDelete(RecipeGroup(group), true);
    },
    [](void*, TQuelan200Tag&, TDynamicObjectBase*, int) {},
    [](void* group) { EnableOpcGroupItems(RecipeGroup(group)); },
};
const bool RecipeScanControlRegistered = (SetRecipeScanControl(&RecipeScanControl), true);

// Shared by the callbacks in flight, taken whole by a pause.
SRWLOCK deliveryLock = SRWLOCK_INIT;

// A callback's share of the delivery lock, for its whole handling.
class TDeliveryShare {
  public:
    TDeliveryShare() { AcquireSRWLockShared(&deliveryLock); }
    ~TDeliveryShare() { ReleaseSRWLockShared(&deliveryLock); }
    TDeliveryShare(const TDeliveryShare&) = delete;
    TDeliveryShare& operator=(const TDeliveryShare&) = delete;
};

// Both quality bits set: Good.
constexpr WORD GoodQualityBits = 0xC0;

// A data change with items holds the library's thread this long after
// refreshing the owners.
constexpr DWORD RefreshPauseMs = 55;

// The text in the machine's ANSI code page; empty when the conversion gives
// nothing.
std::string AnsiText(BSTR text)
{
    return daskel::detail::WideToAnsi(text, static_cast<int>(SysStringLen(text)));
}

// The group the client group handle names, or null when it names no group
// (any more).
OpcGroup* LiveGroup(void* clientGroup)
{
    auto* group = static_cast<OpcGroup*>(clientGroup);
    return group != nullptr && !OpcGroupIsGone(group) ? group : nullptr;
}

// The connection's heartbeat group hears of every call with items.
void NoteActivity(const OpcGroup* group, int count)
{
    if (group->connection != nullptr && group->connection->heartbeatGroup != nullptr)
        OpcGroupActivityHook(group->connection->heartbeatGroup, count);
}

// A control engine's status reaches the engine, the owner and the
// alarm-point database. The engine's status word comes first: a graphic's
// status colour reads the status words of its engines itself.
void ReportEngineStatus(const OpcItem& item, TDynamicObjectBase* owner, int status)
{
    const TControllerList* engines = GetControllerList();
    TController* engine = engines != nullptr ? engines->FindById(item.engineId) : nullptr;
    if (engine != nullptr)
        engine->SetStatus(status);
    if (auto* plot = dynamic_cast<TXYPlot*>(owner)) {
        if (status == 0)
            plot->RestorePenColors(item.engineId);
        else if (status == TController::StatusLastKnownValue)
            plot->ShowLastKnownValueColor(item.engineId);
        else
            plot->ShowCommFailureColor(item.engineId);
    } else if (auto* graphic = dynamic_cast<TGraphic*>(owner)) {
        graphic->ApplyEngineStatusColor();
    }
    if (item.kind == OpcItem::EngineStatusKind && engines != nullptr)
        engines->OnEngineStatus(item.engineId, status, 1, 0);
    TAlarmPointDataBase* alarms = GetAlarmPointDataBase();
    if (engine != nullptr && alarms != nullptr) {
        TStringResource text;
        if (status != 0)
            text.Load(IDS_OPC_BAD_BASE + status);
        alarms->OnControlEngineStatus(engine, text.GetText());
    }
}

// A failed engine with a secondary address: its items of this group move
// there when the connection processes the group's requests.
void QueueSwitch(OpcGroup* group, const OpcItem& item)
{
    OpcSwitchRequest request;
    request.group = group;
    request.engineId = item.engineId;
    item.PrimaryEngineAddress(request.engineAddress, sizeof request.engineAddress);
    OpcGroupQueueSwitch(group, request);
}

// What one item's value is delivered with.
struct TDelivery {
    OpcGroup* Group;
    OpcItem& Item;
    TDynamicObjectBase& Owner;
    int Transaction;
    const FILETIME* TimeStamp;
};

// The one-dimensional array of a table value. Tables are taken only from a
// value that holds the requested array type: the array pointer of a value
// of another type is no array.
SAFEARRAY* TableArray(const VARIANT& value, VARTYPE requested, ULONG elementSize)
{
    if (V_VT(&value) != requested)
        return nullptr;
    SAFEARRAY* array = V_ARRAY(&value);
    if (array == nullptr || array->cDims != 1 || array->cbElements != elementSize)
        return nullptr;
    return array;
}

// The array's elements in a table block, copied under the array's lock.
// Null when the array cannot be locked, when it holds more elements than a
// table value can, or when accept refuses an element.
template <class Element, class Accept>
std::unique_ptr<TValueTable<Element>> CopyTable(SAFEARRAY* array, Accept accept)
{
    const ULONG count = array->rgsabound[0].cElements;
    if (count > static_cast<ULONG>(ValueTableCapacity))
        return nullptr;
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(array, &data)))
        return nullptr;
    auto table = std::make_unique<TValueTable<Element>>();
    table->Lead = 0;
    table->Count = static_cast<std::int32_t>(count);
    const auto* elements = static_cast<const Element*>(data);
    bool accepted = true;
    for (ULONG i = 0; i < count && accepted; ++i) {
        accepted = accept(elements[i]);
        table->Elements[i] = elements[i];
    }
    SafeArrayUnaccessData(array);
    if (!accepted)
        return nullptr;
    return table;
}

// A table goes to the historic log that owns an item marked for one, else
// to the owner as a tag value.
void DeliverTable(const TDelivery& to, const TValue& table)
{
    if (to.Item.toHistoricLog != 0)
        if (auto* log = dynamic_cast<THistoricLog*>(&to.Owner)) {
            log->OnValue(&table, to.Item.kind);
            return;
        }
    to.Owner.OnTagValue(nullptr, table, to.Item.kind, to.Transaction, to.TimeStamp);
}

bool IsInt64ItemType(int itemType)
{
    const int type = BaseItemType(itemType);
    return type == itInteger64 || type == itInteger64Table;
}

// False when the whole data change must end: an integer table for an item
// without a tag.
bool DeliverIntegerTable(const TDelivery& to, const VARIANT& value)
{
    SAFEARRAY* array = TableArray(value, VT_ARRAY | VT_I4, sizeof(std::int32_t));
    if (array == nullptr)
        return true;
    std::unique_ptr<TIntegerTable> block =
        CopyTable<std::int32_t>(array, [](std::int32_t) { return true; });
    if (block == nullptr)
        return true;
    const std::int32_t count = block->Count;
    const TInt64Value pair(static_cast<std::uint32_t>(block->Elements[1]),
                           static_cast<std::uint32_t>(block->Elements[0]));
    TValue table;
    table.SetIntegerTableData(block.release());
    if (to.Item.tag == nullptr) {
        OpcGroupPostEvent(std::string("No corresponding tag for this item found."));
        return false;
    }
    if (!IsInt64ItemType(to.Item.tag->itemType)) {
        DeliverTable(to, table);
    } else if (dynamic_cast<TTable*>(&to.Owner) != nullptr || count != 2) {
        to.Owner.OnTagValue(nullptr, table, to.Item.kind, to.Transaction, to.TimeStamp);
    } else {
        to.Owner.OnInt64Value(&pair, to.Item.kind, to.Transaction, to.TimeStamp);
    }
    return true;
}

void DeliverFloatTable(const TDelivery& to, const VARIANT& value)
{
    SAFEARRAY* array = TableArray(value, VT_ARRAY | VT_R4, sizeof(float));
    if (array == nullptr)
        return;
    std::unique_ptr<TFloatTable> block = CopyTable<float>(
        array, [&](float element) { return OpcGroupCheckFloat(element, to.Group, &to.Item); });
    if (block == nullptr)
        return;
    TValue table;
    table.SetFloatTable(block.release(), false);
    DeliverTable(to, table);
}

void DeliverStringTable(const TDelivery& to, const VARIANT& value)
{
    SAFEARRAY* array = TableArray(value, VT_ARRAY | VT_BSTR, sizeof(BSTR));
    if (array == nullptr)
        return;
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(array, &data)))
        return;
    const ULONG count = array->rgsabound[0].cElements;
    const auto* elements = static_cast<const BSTR*>(data);
    auto** texts = new char*[count];
    for (ULONG i = 0; i < count; ++i) {
        const std::string text = AnsiText(elements[i]);
        texts[i] = new char[text.size() + 1];
        std::memcpy(texts[i], text.c_str(), text.size() + 1);
    }
    SafeArrayUnaccessData(array);
    TValue table;
    table.SetStringTable(texts, static_cast<int>(count), true);
    DeliverTable(to, table);
}

// The value goes out in the item's requested type, whatever type the
// variant names; only texts and arrays, which the variant holds by pointer,
// are taken from a variant of that very type. False when the whole data
// change must end.
bool DeliverValue(const TDelivery& to, const VARIANT& value)
{
    const int kind = to.Item.kind;
    switch (to.Item.requestedType) {
        case VT_I2:
        case VT_BOOL:
            to.Owner.OnIntValue(V_I2(&value), kind, to.Transaction, to.TimeStamp);
            break;
        case VT_I4:
            to.Owner.OnIntValue(V_I4(&value), kind, to.Transaction, to.TimeStamp);
            break;
        case VT_R4:
            if (OpcGroupCheckFloat(V_R4(&value), to.Group, &to.Item))
                to.Owner.OnFloatValue(V_R4(&value), kind, to.Transaction, to.TimeStamp);
            break;
        case VT_BSTR:
            if (V_VT(&value) == VT_BSTR)
                to.Owner.OnStringValue(AnsiText(V_BSTR(&value)).c_str(), kind, to.Transaction,
                                       to.TimeStamp);
            break;
        case VT_ARRAY | VT_I4:
            return DeliverIntegerTable(to, value);
        case VT_ARRAY | VT_R4:
            DeliverFloatTable(to, value);
            break;
        case VT_ARRAY | VT_BSTR:
            DeliverStringTable(to, value);
            break;
        default:
            break;
    }
    return true;
}

void AddOnce(std::vector<TDynamicObjectBase*>& owners, TDynamicObjectBase* owner)
{
    if (std::find(owners.begin(), owners.end(), owner) == owners.end())
        owners.push_back(owner);
}

} // namespace

OpcDeliveryPause::OpcDeliveryPause() { AcquireSRWLockExclusive(&deliveryLock); }

OpcDeliveryPause::~OpcDeliveryPause() { ReleaseSRWLockExclusive(&deliveryLock); }

void OpcSetDeliveryEnabled(bool enabled)
{
    const OpcDeliveryPause pause;
    opcDeliveryEnabled = enabled ? 1 : 0;
}

void OpcGroupOnDataChange(OpcGroup* group, DWORD transactionId, void* clientGroup,
                          HRESULT masterQuality, HRESULT, DWORD count, const DWORD* clientItems,
                          const VARIANT* values, const WORD* qualities, const FILETIME* timeStamps,
                          const HRESULT* results)
{
    if (group == nullptr || clientGroup != group || group->invalid != 0)
        return;
    if (masterQuality < 0) {
        OpcGroupReportQuality(group, nullptr, static_cast<std::uint16_t>(masterQuality & 0xFFFF));
        return;
    }
    if (count != 0
        && (clientItems == nullptr || values == nullptr || qualities == nullptr
            || results == nullptr))
        return;
    const auto itemCount = static_cast<DWORD>(OpcGroupItemCount(group));
    const int transaction = static_cast<int>(transactionId);
    std::vector<TDynamicObjectBase*> touched;
    bool statusChanged = false;
    for (DWORD i = 0; i < count; ++i) {
        // A client handle outside the list names no item of this group.
        if (results[i] < 0 || clientItems[i] >= itemCount)
            continue;
        OpcItem* item = OpcGroupItemAt(group, static_cast<int>(clientItems[i]));
        if (item == nullptr)
            return;
        if (item->serverHandle == -1)
            continue;
        const FILETIME* timeStamp = timeStamps != nullptr ? &timeStamps[i] : nullptr;
        if ((qualities[i] & GoodQualityBits) == GoodQualityBits) {
            TDynamicObjectBase* owner = item->Owner();
            if (owner == nullptr)
                return;
            AddOnce(touched, owner);
            if (owner->TestFlag1() == 0)
                owner->Enable();
            if (item->badStatus != 0) {
                item->badStatus = 0;
                ReportEngineStatus(*item, owner, 0);
            }
            if (!DeliverValue({group, *item, *owner, transaction, timeStamp}, values[i]))
                return;
            continue;
        }
        if (item->owner == nullptr)
            return;
        const std::uint8_t code =
            OpcGroupReportQuality(group, item->primaryAddress.GetText(), qualities[i]);
        TDynamicObjectBase* owner = item->Owner();
        if (code >= TController::StatusLastKnownValue) {
            statusChanged = true;
            item->badStatus = code;
            ReportEngineStatus(*item, owner, code);
        }
        if ((code == TController::StatusLastKnownValue || code == TController::StatusCommFailure)
            && statusChanged && group->timerId2 == 0 && !item->secondaryAddress.IsBlank())
            QueueSwitch(group, *item);
        if (owner != nullptr)
            AddOnce(touched, owner);
    }
    group->firstUpdate = 0;
    if (count != 0) {
        for (TDynamicObjectBase* owner : touched)
            owner->Refresh(transaction);
        Sleep(RefreshPauseMs);
    }
    Sleep(1);
}

void OpcOnDataChange(DWORD transactionId, void* clientGroup, HRESULT masterQuality,
                     HRESULT masterError, DWORD count, const DWORD* clientItems,
                     const VARIANT* values, const WORD* qualities, const FILETIME* timeStamps,
                     const HRESULT* results)
{
    owl::GuardCallback(
        {"OPC data-change callback"}, [] {},
        [&] {
            const TDeliveryShare share;
            if (opcDeliveryEnabled == 0)
                return;
            OpcGroup* group = LiveGroup(clientGroup);
            if (group == nullptr || group->invalid != 0 || group->active == 0
                || group->serverGroupHandle == -1)
                return;
            NoteActivity(group, static_cast<int>(count));
            if (std::wcscmp(OpcGroupName(group), OpcServerConnection::HeartbeatGroupName) == 0) {
                OpcGroupActivityHook(group, -1);
                return;
            }
            OpcGroupOnDataChange(group, transactionId, clientGroup, masterQuality, masterError,
                                 count, clientItems, values, qualities, timeStamps, results);
        });
}

namespace {

// A read or write completion counts as activity of the connection and goes
// to the group's hook; none is handled while deliveries are off.
void OnCompletion(const char* callback, DWORD transactionId, void* clientGroup, DWORD count,
                  void (*hook)(OpcGroup*, DWORD, DWORD))
{
    owl::GuardCallback(
        {callback}, [] {},
        [&] {
            const TDeliveryShare share;
            OpcGroup* group = LiveGroup(clientGroup);
            if (opcDeliveryEnabled == 0 || group == nullptr || group->serverGroupHandle == -1)
                return;
            NoteActivity(group, static_cast<int>(count));
            hook(group, transactionId, count);
        });
}

} // namespace

void OpcOnReadComplete(DWORD transactionId, void* clientGroup, HRESULT, HRESULT, DWORD count,
                       const DWORD*, const VARIANT*, const WORD*, const FILETIME*, const HRESULT*)
{
    OnCompletion("OPC read-complete callback", transactionId, clientGroup, count,
                 OpcGroupReadCompleteHook);
}

void OpcOnWriteComplete(DWORD transactionId, void* clientGroup, HRESULT, DWORD count, const DWORD*,
                        const HRESULT*)
{
    OnCompletion("OPC write-complete callback", transactionId, clientGroup, count,
                 OpcGroupWriteCompleteHook);
}
