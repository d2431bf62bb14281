#pragma once
// TControllerPropertiesDialog: one control engine's name, backup engine,
// strategy file and id. It writes what it accepts straight into the engine
// it is given (a new engine, or a clone of a configured one) and uses the
// engine list only to test names and ids and to reserve an id; the caller
// decides from the result whether the engine enters the list.
//
// The full form also names the backup engine and can keep the strategy path
// relative to the project folder; the reduced form has neither, and its
// missing relative-path box reads as unchecked. The id stays hidden until
// the caption is double-clicked with the diagnostic keys held.

#include "owl/Button.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "owl/Static.h"
#include "ui/MMIDialog.h"

#include <memory>
#include <string>

class TController;
class TControllerList;

class TControllerPropertiesDialog : public TMMIDialog {
  public:
    TControllerPropertiesDialog(owl::TWindow* parent, TControllerList* engines, TController* engine,
                                int strategyEditable, int newEngine, int fullForm);

    // Checks every field in turn, keeping the dialog open at the first one
    // refused. A new engine whose typed id differs from the one reserved
    // for it gives that reservation back and takes the typed id, reserved;
    // the caller releases the engine's id if it then discards the engine.
    bool CanClose() override;
    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TControllerPropertiesDialog"; }

    // The engine's id from its strategy database: the index of the first
    // controller record that bears the engine's name, shown in the id
    // field. Nothing changes when the database cannot be read or holds no
    // such record.
    void LookUpIdInStrategy();

  protected:
    // The base's set-up, then the engine's values into the fields.
    void SetupWindow() override;

  private:
    // The backup label, field and Browse button are usable only with a
    // primary name.
    void UpdateBackupControls();
    void BrowsePrimaryName();
    void BrowseBackupName();
    void BrowseName(owl::TEdit& field);
    void BrowseStrategy();
    void OnRelativePathClicked();
    LRESULT EvNcLButtonDblClk(WPARAM hitTest, LPARAM);

    // The steps of CanClose; each false keeps the dialog open.
    bool AcceptName();
    bool AcceptBackupName();
    bool AcceptStrategyPath();
    bool AcceptId();
    // An id other than the engine's, checked as unused and reserved; false
    // after the refusal, with the initial id back in the field.
    bool TakeNewId(int id);

    bool IsRelativeChecked() const;
    // The project folder combined with a path kept relative to it.
    std::string AbsoluteFromRelative(const char* relative) const;
    // The field's text, at most maxChars characters.
    static std::string FieldText(const owl::TEdit& field, int maxChars);
    // An error balloon at the field, which gets the focus.
    void Refuse(owl::TEdit& field, const char* title, const std::string& text,
                bool selectAll = false);

    // The controls only the full form has; the reduced form has no objects
    // for them either, as the kit would make windows of its own for them.
    struct TFullFormControls {
        explicit TFullFormControls(TControllerPropertiesDialog* dialog);

        owl::TStatic BackupLabel;
        owl::TEdit BackupField;
        owl::TButton BackupBrowse;
        owl::TCheckBox RelativePath;
    };

    TControllerList* Engines;
    TController* Engine;
    bool StrategyEditable;
    bool NewEngine;
    std::string InitialName;
    int InitialId;
    std::string InitialStrategyPath;

    owl::TEdit NameField;
    owl::TButton NameBrowse;
    owl::TEdit StrategyField;
    owl::TButton StrategyBrowse;
    owl::TStatic IdLabel;
    owl::TEdit IdField;
    // Null in the reduced form.
    std::unique_ptr<TFullFormControls> Full;

    DECLARE_RESPONSE_TABLE(TControllerPropertiesDialog);
};
