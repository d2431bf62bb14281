#pragma once
// Application managers: each couples the trigger in its container (key 0)
// with one Launch Application attribute, and holds a notification as the
// first operator-driven attribute of kind 0. Starting the application when
// the trigger fires is the runtime's work: here values change nothing. The
// launch itself is offered to whoever starts it (Start); its name is then
// the first text of the events the launch reports, and a launch it starts
// shows no message box. The project keeps the managers in one list.

#include "dynattr/AttrReporter.h"
#include "dynattr/DynAttrApplication.h"
#include "project/ManagerList.h"
#include "dynattr/NamedManager.h"
#include "resources/TypeIds.h"

// Its action is the Launch Application attribute.
class TApplicationManager : public TActionManager<TApplicationManager, TDynAttrApplication>,
                            public TReportingManager {
  public:
    // The kind of the notification among the operator-driven attributes.
    static constexpr int NotificationKind = 0;

    // "Example Application Manager", id 0, a trigger, a notification and a
    // new Launch Application attribute.
    TApplicationManager();
    explicit TApplicationManager(owl::streamable_init init) : TActionManager(init) {}

    TApplicationManager* Clone() const override;
    int IsA() const override { return TypeId::TApplicationManager; }
    const char* NameOf() const override { return "TApplicationManager"; }

    // The name line, then, when the manager has a container, the
    // application's report.
    void AppendReport(THugeBufferW& report) const;

    const wchar_t* GetManagerName() const override { return GetNameText(); }
    TDynAttrApplication& GetApplication() const { return GetAction(); }

    // A single instance that still runs is brought to the front; otherwise
    // the program starts in the working folder (the caller's folder stays
    // current afterwards). appendText is the value of the attribute's append
    // string. A folder that cannot be made current, and a failed start, are
    // reported as the manager's events.
    void Start(const char* appendText);
};

class TAppMangList : public TManagerList<TApplicationManager, TAppMangList> {
  public:
    static constexpr int ReplaceKind = TReplaceTagReport::ApplicationManager;
    static constexpr const wchar_t* ReportTitle =
        L"\r\n\tApplication Managers (Total: %d)\r\n\t====================\r\n";

    TAppMangList() = default;
    explicit TAppMangList(owl::streamable_init) {}

    int IsA() const override { return TypeId::TAppMangList; }
    const char* NameOf() const override { return "TAppMangList"; }
};

// The open project's application managers; null while there is no project.
TAppMangList* GetAppMangList();
void SetAppMangList(TAppMangList* list);
