#pragma once
// TRecipeManagerFields: what a recipe dialog adds in manager mode: the
// manager's name, its start trigger (shown as text) and its completion
// notification with the box that enables it. The download and upload
// dialogs lay these out under ids of their own.
//
// The trigger and notification buttons change the manager at once (the
// list dialog's copy, dropped on Cancel); the name is stored at OK.

class TDynAttrNotification;
class TMMIDialog;
class TRecipeManager;
class TRecipeManagerList;
class TTrigger;

struct TRecipeManagerIds {
    // The label, the name edit, the trigger's label, text and button, the
    // notification's button and box.
    int NameLabel;
    int Name;
    int TriggerLabel;
    int Trigger;
    int TriggerButton;
    int Notification;
    int NotificationEnabled;
};

class TRecipeManagerFields {
  public:
    // The name edit's limit, and the characters a name keeps.
    static constexpr int NameEditLength = 41;
    static constexpr int NameLength = 39;
    // The trigger's text, its terminating NUL included.
    static constexpr int TriggerTextSize = 80;

    // The dialog, the manager and the list stay the caller's.
    TRecipeManagerFields(TMMIDialog& dialog, TRecipeManager& manager,
                         const TRecipeManagerList& list, const TRecipeManagerIds& ids);

    // The name, the trigger's text and the notification's box.
    void Fill();
    // Attribute mode: the manager's controls hidden.
    static void Hide(TMMIDialog& dialog, const TRecipeManagerIds& ids);

    // The box offered while the notification's tag is bound, then ticked
    // when the notification is enabled; unbound, it is greyed with its tick
    // left.
    void UpdateNotificationCheck();
    // The trigger edited on a copy under the caption; on OK a trigger on a
    // bound tag is enabled and its text shown. True on OK.
    bool EditTrigger(const char* caption);
    // The notification edited on a copy under the caption. True on OK.
    bool EditNotification(const char* caption);
    // Enables or disables the notification by its box.
    void NotificationEnabledClicked();

    // The name from its edit (at most NameLength characters): refused,
    // with a balloon titled caption and the focus on the edit, when blank
    // or when another manager of the kind has it (letter case ignored).
    bool StoreName(const char* caption);
    // A trigger that is not enabled is refused at its button.
    bool CheckTrigger(const char* caption) const;

  private:
    TDynAttrNotification* Notification() const;
    TTrigger* Trigger() const;
    void ShowTrigger();
    // Whether a manager of the edited one's kind, other than it (by id),
    // has the name.
    bool NameTakenByAnother(const wchar_t* name) const;

    TMMIDialog& Dialog;
    TRecipeManager& Manager;
    const TRecipeManagerList& List;
    TRecipeManagerIds Ids;
};
