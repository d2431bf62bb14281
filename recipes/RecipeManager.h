#pragma once
// A recipe manager: a named recipe operation the project keeps apart from
// any screen object, started by a trigger. An upload manager (kind 0) reads
// values from the control engines into a recipe file, a download manager
// (kind 1) sends a recipe file to them; a new manager's kind is not chosen
// yet (2). It owns the settings of both operations, the same attributes the
// Upload Recipe and Download Recipe buttons use, whatever its kind; only
// the one of its kind is reported and used. Its container holds the start
// trigger (key 0, disabled in a new manager) and the completion
// notification (the first operator-driven attribute of kind 0).
//
// At run time the runtime starts its scanning; when the trigger fires while
// the scanner runs, the manager hands itself to the main window, whose
// receiver runs the operation. Its name is then the first text of the
// events the operation reports, and, since a manager rather than the
// operator started it, the reports show no message box.

#include "dynattr/AttrReporter.h"
#include "dynattr/NamedManager.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <cstdint>
#include <memory>

class TDynAttrDownloadRecipe;
class TDynAttrUploadRecipe;
class THugeBufferW;
class TQuelan200Tag;

// The message a firing manager posts to the main window: wParam 0, lParam
// the manager.
inline constexpr UINT RecipeManagerFiredMessage = WM_USER + 4;

// How recipe managers reach the scanner at run time. The OPC client
// registers its operations at start-up; until then the scanner counts as
// not running and no manager finds a group to scan in.
struct TRecipeScanControl {
    // Whether the scanner's connection is up.
    bool (*IsScannerRunning)();
    // The group of the host's scanner that serves the engine; null when the
    // host has no scanner or the scanner no such group.
    void* (*EngineGroup)(void* host, int engineId);
    // -1 until the group has been added to the server.
    int (*GroupServerHandle)(void* group);
    // Reports the group as failed to add (E_INVALIDARG) and deletes it.
    void (*DropUnaddedGroup)(void* group);
    // Adds the tag as an item of the group whose values go to the observer
    // (none: null) with the key as their kind.
    void (*AddItem)(void* group, TQuelan200Tag& tag, TDynamicObjectBase* observer, int key);
    // Activates the group's items, then enables the group; a negative
    // answer of either is reported as the group's failure.
    void (*EnableItems)(void* group);
};
void SetRecipeScanControl(const TRecipeScanControl* control);

class TRecipeManager : public TNamedManager, public TReportingManager {
  public:
    // The dynamic-object part, the name (8-bit before "A8.5o"), the id, the
    // kind (a word) and both attributes as object pointers. A record
    // without an attribute reads as one with a new attribute.
    class Streamer : public owl::TStreamerFor<TRecipeManager> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    enum TKind : std::int32_t { Upload = 0, Download = 1, NotChosen = 2 };
    // The kind of the notification among the operator-driven attributes.
    static constexpr int NotificationKind = 0;

    // An empty name, id 0, kind NotChosen, both attributes with their
    // defaults, a disabled trigger and a notification.
    TRecipeManager();
    // The dynamic-object part only, without attributes: the stream, or the
    // copy a clone makes, fills them.
    explicit TRecipeManager(owl::streamable_init);
    ~TRecipeManager() override;

    TRecipeManager* Clone() const override;
    int IsA() const override { return TypeId::TRecipeManager; }
    const char* NameOf() const override { return "TRecipeManager"; }
    // The dynamic-object part (copies of the trigger and notification),
    // name, id, kind and both attributes' settings; never the run-time
    // fields. A null source changes nothing.
    void CopyFrom(const TRecipeManager* source);
    // Every stored field equal: the two write the same record.
    bool IsEqual(const Object& other) const override;

    // The name line, the attribute of the kind, then the container: its
    // engine-driven attributes, "Triggers" with the trigger and
    // "Notifications" with the notification.
    void AppendReport(THugeBufferW& report) const;

    // The name and container as every named manager's, then the further
    // tags of the attribute of the kind (the tags that name its files)
    // while that attribute is enabled, for every search that reaches
    // further tags (not the refresh group's): an engine replaced everywhere
    // leaves no file name read from the old one.
    void ReplaceTags(const TReplaceTagRequest& request, int failureKind) override;

    // Keeps the runtime's values, then adds the trigger's tag (observed
    // with the trigger's key) and the enabled notification's tag to the
    // group of the host's scanner that serves the trigger's engine, and
    // enables the group. Without a trigger it says so in a box.
    void StartScanning(int argA, void* host, int argB);

    // Values of the trigger's tag; values of any other kind are ignored.
    // Int values go on as floats. The trigger judges every value, so an
    // edge seen while the scanner is down does not fire later; a firing
    // posts RecipeManagerFiredMessage to the main window while the scanner
    // runs.
    void OnIntValue(int value, int kind, int index, const FILETIME* time) override;
    void OnFloatValue(float value, int kind, int index, const FILETIME* time) override;
    void OnInt64Value(const TInt64Value* value, int kind, int index, const FILETIME* time) override;

    const wchar_t* GetManagerName() const override { return GetNameText(); }
    std::int32_t GetKind() const { return Kind; }
    void SetKind(std::int32_t kind) { Kind = kind; }
    TDynAttrDownloadRecipe& GetDownloadAttr() const { return *DownloadAttr; }
    TDynAttrUploadRecipe& GetUploadAttr() const { return *UploadAttr; }

  private:
    // Posts the firing when the trigger fired and the scanner runs.
    void PostIfFired(int fired);

    std::int32_t Kind = NotChosen;
    std::unique_ptr<TDynAttrUploadRecipe> UploadAttr;
    std::unique_ptr<TDynAttrDownloadRecipe> DownloadAttr;
    // Kept for the runtime; not streamed, copied or compared.
    std::int32_t RuntimeArgA = 0;
    void* RuntimeHost = nullptr;
    std::int32_t RuntimeArgB = 0;
};
