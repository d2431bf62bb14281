/*
 * Holds a recipe manager's settings and watches its trigger while scanning runs. Kind decides
 * whether the upload or the download attribute takes part in reports and tag replacement, though
 * both are copied and streamed. StartScanning puts the trigger's and the notification's tags into
 * one scan group; trigger values then arrive in the On...Value methods, and a firing goes through
 * PostIfFired to the main frame as a message. The scanner is reached through the shared RecipeScan
 * pointer, which SetRecipeScanControl must set before StartScanning can add anything.
 */
#include "recipes/RecipeManager.h"

#include "dynattr/AttributeTagReplace.h"
#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/ListAttributeReport.h"
#include "dynattr/Trigger.h"
#include "foundation/StoredEqual.h"
#include "foundation/system/MainFrame.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/ui/MessageBox.h"
#include "owl/OwnedPointer.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagRequest.h"

namespace {

const owl::TStreamRegistration<TRecipeManager> RecipeManagerRegistration;

// Not owned: nothing here deletes it, so the object must live until another pointer or null is
// set.
const TRecipeScanControl* RecipeScan = nullptr;

bool RecipeScannerRunning() { return RecipeScan != nullptr && RecipeScan->IsScannerRunning(); }

// A record's attribute, or a new one when the record holds none.
template <class TAttr>
std::unique_ptr<TAttr> ReadRecipeAttribute(owl::ipstream& is)
{
    // Never returns null, because CopyFrom, AppendReport and ReplaceTags use both attributes
    // without a test.
    std::unique_ptr<TAttr> attr = owl::ReadOwnedPointer<TAttr>(is);
    return attr ? std::move(attr) : std::make_unique<TAttr>();
}

// The source's settings in the attribute; a bare manager, which has none
// yet, takes a clone.
template <class TAttr>
void CopyRecipeAttribute(std::unique_ptr<TAttr>& attr, const TAttr& source)
{
    if (attr)
        attr->AssignFrom(&source);
    else
        attr.reset(source.Clone());
}

// The request on a further tag of an enabled attribute (a recipe file's
// name tag), failures recorded under failureKind.
void ReplaceFurtherTag(const TReplaceTagRequest& request, TQuelan200Tag* tag, int failureKind)
{
    if (tag != nullptr)
        ReplaceTagByRequest(request, *tag, failureKind);
}

// Empty or nothing but blanks.
bool IsBlankAddress(const char* text)
{
    // A null text counts as blank. Only the space is skipped, so a tab makes the address a real
    // one.
    for (; text != nullptr && *text != '\0'; ++text)
        if (*text != ' ')
            return false;
    return true;
}

TQuelan200Tag* ManagerEngineTag(const TDynamicAttr* attr)
{
    // Null for a missing attribute, a missing tag and a tag of another class alike, so callers
    // need a single test.
    return attr != nullptr ? dynamic_cast<TQuelan200Tag*>(attr->GetTag()) : nullptr;
}

} // namespace

void SetRecipeScanControl(const TRecipeScanControl* control) { RecipeScan = control; }

TRecipeManager::TRecipeManager()
    : TNamedManager(L""), UploadAttr(std::make_unique<TDynAttrUploadRecipe>()),
      DownloadAttr(std::make_unique<TDynAttrDownloadRecipe>())
{
    GetTrigger()->Disable();
    auto* notification = new TDynAttrNotification;
    // StartScanning finds the notification again by this same kind.
    notification->SetKind(NotificationKind);
    GetOrCreateInterface().SetOperatorAttr(notification);
}

// Leaves both attributes null. CopyFrom or the Streamer's Read must fill them before the object is
// used otherwise.
TRecipeManager::TRecipeManager(owl::streamable_init init) : TNamedManager(init) {}

TRecipeManager::~TRecipeManager() = default;

// Built from the bare parts that CopyFrom fills: the trigger,
// notification and attributes a new manager makes would only be thrown
// away.
TRecipeManager* TRecipeManager::Clone() const
{
    auto* copy = new TRecipeManager(owl::streamableInit);
    copy->CopyFrom(this);
    return copy;
}

void TRecipeManager::CopyFrom(const TRecipeManager* source)
{
    if (source == nullptr || source == this)
        return;
    CopyManagerFrom(*source);
    Kind = source->Kind;
    // Only the target may be bare; the source's attributes are dereferenced and must exist.
    CopyRecipeAttribute(UploadAttr, *source->UploadAttr);
    CopyRecipeAttribute(DownloadAttr, *source->DownloadAttr);
}

bool TRecipeManager::IsEqual(const Object& other) const { return StoresSameAs(*this, other); }

void TRecipeManager::AppendReport(THugeBufferW& report) const
{
    AppendNameLine(report);
    if (Kind == Upload)
        UploadAttr->AppendReport(report);
    else if (Kind == Download)
        DownloadAttr->AppendReport(report);
    // Without an interface the report ends here, before the section headings; with one, the
    // headings appear even over empty lists.
    if (!Interface)
        return;
    Interface->ForEachEngineAttr(&DescribeListAttribute, &report);
    report.Append(L"\r\nTriggers\r\n--------\r\n");
    Interface->ForEachOtherObject(&DescribeListAttribute, &report);
    report.Append(L"\r\nNotifications\r\n-------------\r\n");
    Interface->ForEachOperatorAttr(&DescribeListAttribute, &report);
}

void TRecipeManager::ReplaceTags(const TReplaceTagRequest& request, int failureKind)
{
    TNamedManager::ReplaceTags(request, failureKind);
    // The base class has handled its own tags by now. The recipe file name tags follow only if the
    // request reaches that far and the attribute of the current Kind is enabled.
    if (!Interface || !request.ReachesFurtherTags())
        return;
    if (Kind == Upload && UploadAttr->IsEnabled() != 0) {
        ReplaceFurtherTag(request, UploadAttr->formatNameTag.get(), failureKind);
        ReplaceFurtherTag(request, UploadAttr->destNameTag.get(), failureKind);
    } else if (Kind == Download && DownloadAttr->IsEnabled() != 0) {
        ReplaceFurtherTag(request, DownloadAttr->nameTag.get(), failureKind);
    }
}

void TRecipeManager::StartScanning(int argA, void* host, int argB)
{
    // Stored before the first early return, so the runtime values are set even when nothing gets
    // scanned.
    RuntimeArgA = argA;
    RuntimeArgB = argB;
    RuntimeHost = host;
    if (!Interface || Interface->CountOtherObjects() == 0)
        return;
    TTrigger* trigger = GetTrigger();
    if (trigger == nullptr) {
        MessageBoxDefaultLanguage(nullptr, "No TriggerConfigured", "RecipeManager", 0);
        return;
    }
    TQuelan200Tag* triggerTag = ManagerEngineTag(trigger);
    if (triggerTag == nullptr || RecipeScan == nullptr)
        return;
    // The trigger's engine picks the group, and the notification's tag is added to that same group
    // below.
    void* group = RecipeScan->EngineGroup(host, triggerTag->engineId);
    if (group == nullptr)
        return;
    // A handle of -1 marks a group the server did not take; it is dropped here and no item is
    // added.
    if (RecipeScan->GroupServerHandle(group) == -1) {
        RecipeScan->DropUnaddedGroup(group);
        return;
    }
    // This manager and TriggerKey go with the item, and TriggerKey is the one kind the value
    // methods act on. A blank address skips the trigger's item but not the notification.
    if (!IsBlankAddress(triggerTag->GetItemAddress()))
        RecipeScan->AddItem(group, *triggerTag, this, TriggerKey);
    const TDynamicAttr* notification = Interface->GetOperatorAttr(NotificationKind, 0);
    if (TQuelan200Tag* notified = ManagerEngineTag(notification);
        notified != nullptr && notification->IsEnabled() != 0) {
        // The address is built on demand and tested again, since it may still be blank afterwards.
        if (IsBlankAddress(notified->GetItemAddress()))
            notified->BuildItemAddress();
        if (!IsBlankAddress(notified->GetItemAddress()))
            RecipeScan->AddItem(group, *notified, nullptr, NotificationKind);
    }
    // Comes last, so that the group already holds its items when they are enabled.
    RecipeScan->EnableItems(group);
}

void TRecipeManager::OnIntValue(int value, int kind, int, const FILETIME*)
{
    // Leaves the test of kind to OnFloatValue.
    OnFloatValue(static_cast<float>(value), kind, -1, nullptr);
}

void TRecipeManager::OnFloatValue(float value, int kind, int, const FILETIME*)
{
    if (kind != TriggerKey)
        return;
    if (TTrigger* trigger = GetTrigger())
        PostIfFired(trigger->Evaluate(value));
}

void TRecipeManager::OnInt64Value(const TInt64Value* value, int kind, int, const FILETIME*)
{
    if (kind != TriggerKey || value == nullptr)
        return;
    if (TTrigger* trigger = GetTrigger())
        PostIfFired(trigger->EvaluateInt64(*value));
}

void TRecipeManager::PostIfFired(int fired)
{
    // Only a result of exactly 1 counts as fired, and nothing is posted while the scanner is not
    // running.
    if (fired != 1 || !RecipeScannerRunning())
        return;
    // PostMessageW queues the message and returns at once. It carries this object's bare address,
    // so the manager must still exist when the main frame handles it.
    if (const HWND mainFrame = MainFrameHandle())
        PostMessageW(mainFrame, RecipeManagerFiredMessage, 0, reinterpret_cast<LPARAM>(this));
}

void TRecipeManager::Streamer::Write(owl::opstream& os) const
{
    // The order manager part, kind, upload, download is the stored format, and Read must take the
    // fields back in the same order.
    const TRecipeManager& manager = *Target();
    manager.WriteManagerPart(os);
    os.WriteWord32(static_cast<owl::uint32>(manager.Kind));
    os << static_cast<const TDynAttrUploadRecipe*>(manager.UploadAttr.get());
    os << static_cast<const TDynAttrDownloadRecipe*>(manager.DownloadAttr.get());
}

void TRecipeManager::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TRecipeManager& manager = *Target();
    manager.ReadManagerPart(is);
    manager.Kind = static_cast<std::int32_t>(is.ReadWord());
    // Replaces whatever the target held; a null in the stream becomes a new attribute.
    manager.UploadAttr = ReadRecipeAttribute<TDynAttrUploadRecipe>(is);
    manager.DownloadAttr = ReadRecipeAttribute<TDynAttrDownloadRecipe>(is);
}
