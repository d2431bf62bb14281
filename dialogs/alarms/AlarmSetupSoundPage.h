#pragma once
// TAlarmSetupSoundPage: the "Sound" page of the alarming setup sheet. It
// edits the project's default alarm sound in the sheet's copy of the
// setup: the sound file, whether it lies in the project folder or is kept
// relative to it, and how it is played. When OK gives the project a default
// sound or takes it away, the "Play Sound" flags of the project's alarm
// points that have no sound of their own follow at once, on the project's
// points themselves, so Cancel does not take that back.

#include "dialogs/alarms/AlarmSetupPage.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "ui/LinkTextButton.h"

#include <string>

class TAlarmSetupSoundPage : public TAlarmSetupPage {
  public:
    // The characters the sound field is read with at OK, and the longest
    // sound file the setup keeps.
    static constexpr int SoundFieldChars = 259;

    // The sheet and the setup stay the caller's.
    TAlarmSetupSoundPage(owl::TPropertySheet* sheet, TAlarmingSetup* setup);

    // Adjusts the alarm points' "Play Sound" flags when the default sound
    // comes or goes (the question to clear them may refuse), then stores
    // the sound file and the play mode. A sound file path that would not fit
    // is refused before any point is touched.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    // The sound file as "Use Project Directory" says (its name alone, or the
    // full path), or the relative path while the path is relative.
    void ShowSoundFile();
    // The open-file dialog; a chosen file replaces the sound file and drops
    // the relative path.
    void Browse();
    // Checked: the field shows the path relative to the project folder and
    // is locked; cleared: the full path again.
    void MakePathRelativeClicked();

    std::string FieldText(int maxChars) const;
    void ShowText(const std::string& text);
    // The sound file the field stands for, as OK would store it; false when
    // that path is too long for the setup.
    bool ResultingSoundFile(const std::string& field, std::string& soundFile) const;
    // The questions and settings of the alarm points for the sound field's
    // text; false when the user refused.
    bool AdjustAlarmPoints(const std::string& field);

    // The sound field was empty when the page was set up.
    bool EmptyField = true;
    owl::TEdit SoundField;
    owl::TCheckBox ProjectDirectoryBox;
    owl::TCheckBox RelativeBox;
    owl::TRadioButton OnceRadio;
    owl::TRadioButton ContinuouslyRadio;
    owl::TRadioButton UntilAcknowledgedRadio;
    TLinkTextButton BrowseButton;

    DECLARE_RESPONSE_TABLE(TAlarmSetupSoundPage);
};
