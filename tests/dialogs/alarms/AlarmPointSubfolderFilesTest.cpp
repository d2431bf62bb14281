// The alarm-point list's single-point files: the name an imported point
// takes when its name is in use, and the export's need of a selected row.

#include "dialogs/alarms/AlarmPointListDialog.h"
#include "dialogs/alarms/AlarmPointNameClash.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/text/VantikString.h"
#include "project/ConProject.h"
#include "resources/dialogs/alarms/AlarmPointListDialogIds.h"

#include "support/AlarmPointTesting.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/SharedStateLock.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// A database holding points of the names, ids counting from the first.
std::unique_ptr<TAlarmPointDataBase> ApFileNamed(const std::vector<std::wstring>& names,
                                                 int firstId = 1)
{
    auto database = std::make_unique<TAlarmPointDataBase>();
    int id = firstId;
    for (const std::wstring& name : names) {
        auto* point = new TAlarmPoint(id++);
        point->SetWideName(name.c_str());
        AddWithItsId(*database, point);
    }
    return database;
}

// A project "Plant.UUI" in a folder of the case's own; the dialog is made
// modeless on a copy of the installed database, as Configure makes it.
class AlarmPointSubfolderFiles : public testing::Test {
  protected:
    AlarmPointSubfolderFiles()
    {
        CurrentFileVersion->Assign("A8.10a", 0);
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
    }

    TAlarmPointDataBase& Installed() { return *Project.AlarmPoints; }

    TAlarmPoint* Install(int id, const wchar_t* name)
    {
        auto* point = new TAlarmPoint(id);
        point->SetWideName(name);
        return AddWithItsId(Installed(), point);
    }

    TAlarmPointListDialog& Open()
    {
        Dialog.reset();
        Edited.reset(Installed().Clone());
        Dialog = std::make_unique<TAlarmPointListDialog>(nullptr, Edited.get(), nullptr);
        EXPECT_TRUE(Dialog->Create());
        return *Dialog;
    }

    // Selects the rows of the names, every other row cleared.
    void Select(const std::vector<std::wstring>& names)
    {
        const HWND list = Dialog->GetDlgItem(IDC_ALARM_POINT_LIST);
        const int count = ListView_GetItemCount(list);
        for (int row = 0; row < count; ++row) {
            wchar_t name[300] = {};
            LVITEMW item = {};
            item.pszText = name;
            item.cchTextMax = 300;
            SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&item));
            const bool chosen = std::find(names.begin(), names.end(), name) != names.end();
            ListView_SetItemState(list, row, chosen ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
    }

    // Every list dialog writes its rectangle to "AlistPos" as it closes:
    // taken first and given back last, so that a case reads back what its
    // own dialog wrote.
    SharedStateLock RectLock{"AlistPos"};
    TempFolder Folder{"alarm-point-subfolder"};
    TConProject Project;
    std::unique_ptr<TAlarmPointDataBase> Edited;
    std::unique_ptr<TAlarmPointListDialog> Dialog;
};

} // namespace

// The installed database is asked only for the first rename; after it the
// edited one alone decides how often " - copy" is appended. Names compare
// with their case.
TEST(AlarmPointNameClash, CopySuffixFollowsBothDatabases)
{
    const struct {
        const char* What;
        std::vector<std::wstring> Installed;
        std::vector<std::wstring> Edited;
        const wchar_t* Imported;
        const wchar_t* Expected;
    } cases[] = {
        {"a free name stays", {L"Pump"}, {L"Pump"}, L"Valve", L"Valve"},
        {"case counts", {L"Pump"}, {L"Pump"}, L"PUMP", L"PUMP"},
        {"a name of both", {L"Pump"}, {L"Pump"}, L"Pump", L"Pump - copy"},
        {"a name the installed one alone holds", {L"Pump"}, {}, L"Pump", L"Pump - copy"},
        {"a name only among the points added since the list opened",
         {},
         {L"Pump"},
         L"Pump",
         L"Pump - copy"},
        {"the copy's name taken too",
         {L"Pump"},
         {L"Pump", L"Pump - copy"},
         L"Pump",
         L"Pump - copy - copy"},
        {"a copy's name only the installed one holds is not asked",
         {L"Pump", L"Pump - copy"},
         {L"Pump"},
         L"Pump",
         L"Pump - copy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const auto installed = ApFileNamed(c.Installed);
        const auto edited = ApFileNamed(c.Edited, 100);
        TAlarmPoint point(-1);
        point.SetWideName(c.Imported);
        RenameImportedAlarmPoint(point, installed.get(), *edited);
        EXPECT_STREQ(point.GetWideName(), c.Expected);
    }
    const auto edited = ApFileNamed({L"Pump"});
    TAlarmPoint point(-1);
    point.SetWideName(L"Pump");
    RenameImportedAlarmPoint(point, nullptr, *edited);
    EXPECT_STREQ(point.GetWideName(), L"Pump - copy");
}

// Importing one file twice: the second point is the first one's copy, the
// third the copy's copy.
TEST_F(AlarmPointSubfolderFiles, TheListRenamesAPointImportedAgain)
{
    Install(1, L"Tank");
    TAlarmPointListDialog& dialog = Open();
    for (const wchar_t* expected : {L"Tank - copy", L"Tank - copy - copy"}) {
        auto* point = new TAlarmPoint(-1);
        point->SetWideName(L"Tank");
        dialog.RenameImported(*point);
        EXPECT_STREQ(point->GetWideName(), expected);
        Edited->AddAlarmPoint(point);
    }
}

// With rows and none selected the export stops at a balloon at the Export
// button; a selection, or an empty list, lets it go on.
TEST_F(AlarmPointSubfolderFiles, ExportWantsASelectedRow)
{
    Install(1, L"Tank");
    Install(2, L"Pump");
    TAlarmPointListDialog& dialog = Open();
    BalloonRecorder balloons;
    EXPECT_FALSE(dialog.RequireExportSelection());
    balloons.ExpectOnlyError(dialog.GetDlgItem(IDB_ALARM_POINT_EXPORT), "Export",
                             "You must select an entry to export.");
    balloons.Clear();
    Select({L"Pump"});
    EXPECT_TRUE(dialog.RequireExportSelection());
    EXPECT_TRUE(balloons.Calls().empty());

    for (const int id : {1, 2}) {
        const std::unique_ptr<TAlarmPoint> removed(Installed().FindById(id));
        Installed().RemoveAlarmPoint(removed.get());
    }
    EXPECT_TRUE(Open().RequireExportSelection());
    EXPECT_TRUE(balloons.Calls().empty());
}
