// Switch requests: when a control engine fails, the groups' items move to the
// other address of their engine (primary to secondary and back).

#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/opc/OpcGroup.h"

#include <cstring>
#include <memory>

namespace {

// How long the enable and disable retries go on before one report.
constexpr DWORD EnableRetryMs = 500;

// Sets the group's enabled state, retrying while the server refuses; false
// (after one report) when it still refuses after the retry time.
bool SetEnabledWithRetry(OpcGroup* group, int enable)
{
    const DWORD start = GetTickCount();
    for (;;) {
        const HRESULT result = OpcGroupSetEnabled(group, enable, 1);
        if (result >= 0)
            return true;
        if (GetTickCount() - start > EnableRetryMs) {
            OpcGroupReportEnableFailure(group, enable, result);
            return false;
        }
    }
}

bool Switches(const OpcItem& item, const char* engineAddress)
{
    const char* primary = item.primaryAddress.GetText();
    return item.kind != OpcItem::EngineStatusKind && !item.secondaryAddress.IsBlank()
        && primary != nullptr && std::strstr(primary, engineAddress) != nullptr;
}

} // namespace

void EnableOpcGroupItems(OpcGroup* group)
{
    HRESULT result = OpcGroupActivateItems(group, 1, 0);
    if (result < 0) {
        OpcGroupReportAddItemsFailure(group, nullptr, result);
        return;
    }
    result = OpcGroupSetEnabled(group, 1, 1);
    if (result < 0)
        OpcGroupReportEnableFailure(group, 1, result);
}

bool OpcGroupQueueSwitch(OpcGroup* group, const OpcSwitchRequest& request)
{
    if (request.engineId == -1)
        return false;
    TOpcLockHold hold(opcSwitchLock);
    return group->switchRequests.emplace(request.engineId, request).second;
}

void OpcGroupSwitchEngine(OpcSwitchRequest& request, OpcGroup* group)
{
    if (request.group != group)
        return;
    const OpcItem* first = OpcGroupItemAt(group, 0);
    if (first == nullptr)
        return;
    char secondary[32];
    first->SecondaryEngineAddress(secondary, sizeof secondary);
    if (secondary[0] == '\0' || !OpcGroupHasEngineAddress(group, request.engineAddress))
        return;

    const std::uint8_t wasActive = group->active;
    if (wasActive != 0 && !SetEnabledWithRetry(group, 0))
        return;

    std::vector<OpcItem*> oldItems;
    std::vector<std::unique_ptr<OpcItem>> copies;
    for (OpcItem* item : *group->items) {
        if (!Switches(*item, request.engineAddress))
            continue;
        auto copy = std::make_unique<OpcItem>(*item);
        copy->group = request.group;
        item->UseSecondaryAddress();
        copy->UseSecondaryAddress();
        copy->addedFlag = 0;
        copy->marker = item->marker;
        // The server takes no item in this program, so the item left in the
        // list serves the tag on its new address.
        if (item->tag != nullptr)
            item->tag->scanItem = item->LinkId();
        oldItems.push_back(item);
        copies.push_back(std::move(copy));
    }

    OpcGroupRemoveItems(group, oldItems);
    HRESULT result = S_OK;
    for (const auto& copy : copies)
        if (result >= 0)
            result = OpcGroupAddItem(group, copy.get(), 1, 0);
    if (result >= 0)
        result = OpcGroupActivateItems(group, 1, 0);
    if (result < 0) {
        OpcGroupReportAddItemsFailure(group, nullptr, result);
        return;
    }
    if (!copies.empty())
        copies.front()->PrimaryEngineAddress(request.engineAddress, sizeof request.engineAddress);

    if (!SetEnabledWithRetry(group, wasActive))
        return;

    TControllerList* engines = GetControllerList();
    const TController* engine = engines != nullptr ? engines->FindById(request.engineId) : nullptr;
    if (engine != nullptr && engine->GetSecondaryName()[0] != '\0')
        OpcGroupReportSwitch(group, request.engineAddress);
}
