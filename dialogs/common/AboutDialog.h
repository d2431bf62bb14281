#pragma once
// TAboutDialog: the modal About box. It names the edition (configurator or
// runtime, by the flavour it is given), shows the edition's icon, the
// product version with its build number and the date the program was built.

#include "owl/Static.h"
#include "ui/MMIDialog.h"

#include <string>

// What the box tells of a build: the product version ("R10.5c"), the build
// number and the build date as the compiler writes it ("Dec 12 2023").
struct TBuildIdentity {
    const char* Version;
    int Number;
    const char* Date;
};

// The program's own build.
TBuildIdentity ProgramBuild();

// The compiler's date text ("Mmm dd yyyy", the day padded with a blank) in
// long form: "December 12, 2023", "July 04, 2024".
std::string LongBuildDate(const char* compilerDate);

class TAboutDialog : public TMMIDialog {
  public:
    // Flavour 0 is the configurator, any other the runtime.
    TAboutDialog(owl::TWindow* parent, int runtimeFlavour,
                 const TBuildIdentity& build = ProgramBuild());

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TAboutDialog"; }

  protected:
    void SetupWindow() override;

  private:
    void ShowReleaseNote();

    int RuntimeFlavour;
    TBuildIdentity Build;
    owl::TStatic Edition;
    owl::TStatic Version;
    owl::TStatic ReleaseNote;
    owl::TStatic BuildDate;
};
