#pragma once
// The project's alarm points as the alarming setup's e-mail tests need
// them: a database of named points, installed as the program's, and the
// rows of the alarm-point choice as the list view shows them.

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"

#include "support/AlarmPointTesting.h"
#include "support/ListViewText.h"
#include "support/ScopedSingleton.h"

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

// Named points with the ids given, in the order given, as the program's
// alarm points for the life of the object.
class EmailChoicePoints {
  public:
    explicit EmailChoicePoints(const std::vector<std::pair<int, const wchar_t*>>& points)
    {
        for (const auto& [id, name] : points) {
            auto* point = new TAlarmPoint(id);
            point->SetWideName(name);
            testing_support::AddWithItsId(Database, point);
        }
    }

    TAlarmPoint& Point(int id) const { return *Database.FindById(id); }

    TAlarmPointDataBase Database;

  private:
    testing_support::ScopedSingleton<TAlarmPointDataBase, &GetAlarmPointDataBase,
                                     &SetAlarmPointDataBase>
        Installed{Database};
};

// A row of the choice: its text and whether its check box is checked.
using EmailChoiceRow = std::pair<std::wstring, bool>;

inline std::vector<EmailChoiceRow> EmailChoiceRows(HWND list)
{
    std::vector<EmailChoiceRow> rows;
    const int count = ListView_GetItemCount(list);
    for (int row = 0; row < count; ++row)
        rows.emplace_back(testing_support::ListViewCellText(list, row, 0),
                          ListView_GetCheckState(list, row) != 0);
    return rows;
}

// Checks or unchecks a row as a click on its check box does.
inline void SetEmailChoiceCheck(HWND list, int row, bool checked)
{
    ListView_SetItemState(list, row, INDEXTOSTATEIMAGEMASK(checked ? 2u : 1u), LVIS_STATEIMAGEMASK);
}
