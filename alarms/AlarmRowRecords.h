#pragma once
// The records an alarm window keeps for the rows of its list view, in row
// order: one kind per view. The window owns them; deleting a row deletes
// its record. Each record knows where its row stands, so that the rows can
// be renumbered after inserts, deletes and sorts.

#include "alarms/AlarmColumnFormat.h"
#include "foundation/text/VantikStringW.h"

#include <array>
#include <cstdint>
#include <string>

class TAlarmPoint;

// The states with a Detailed row and an acknowledgement of their own: HiHi,
// Hi, Lo, LoLo and In Alarm.
bool IsDetailedRowState(int state);

// A point's value as delivered to a window; IsInteger says which form is
// shown.
struct TAlarmRowValue {
    std::int32_t Int = 0;
    float Float = 0.0F;
    bool IsInteger = true;
};

// The texts of a row by column kind.
using TAlarmRowTexts = std::array<std::wstring, TAlarmColumnFormat::ColumnCount>;

// The column texts kept with a row: the list view keeps none of its own
// and shows these.
struct ListViewItemStruct {
    enum TText : int {
        TimeText = 0,
        DateText = 1,
        StateText = 2,
        PriorityText = 3,
        ValueText = 4,
        CommentText = 5,
        NameText = 6,
    };
    static constexpr int TextCount = 10;

    ListViewItemStruct() = default;
    ListViewItemStruct(const ListViewItemStruct&) = delete;
    ListViewItemStruct& operator=(const ListViewItemStruct&) = delete;
    virtual ~ListViewItemStruct() = default;

    // The row's index in the list view as the record or its point keeps it.
    virtual int CurrentRowIndex() const = 0;
    // Renumbering: the row stands at this index now.
    virtual void SetRowIndex(int index) = 0;

    std::array<TVantikStringW, TextCount> Texts;
};

// A Summary row: one per point in alarm. The point's summary row index says
// where it stands.
struct CurrentPointStruct : ListViewItemStruct {
    explicit CurrentPointStruct(TAlarmPoint* point) : Point(point) {}
    int CurrentRowIndex() const override;
    void SetRowIndex(int index) override;

    // The window's copy of the point, not owned.
    TAlarmPoint* Point;
};

// A Detailed row: one per alarm state of a point, or the point's Warning
// row. The point's detailed row index of the state (or its warning row
// index) says where it stands.
struct DetailedPointStruct : ListViewItemStruct {
    DetailedPointStruct(TAlarmPoint* point, int state) : Point(point), State(state) {}
    int CurrentRowIndex() const override;
    // A Warning row also stands as the row of the state it shows.
    void SetRowIndex(int index) override;

    // The window's copy of the point, not owned.
    TAlarmPoint* Point;
    // The alarm state the row stands for: 1, 2, 4, 5, 7 or 64.
    std::int32_t State;
    // The state the value gave when the row is a Warning row.
    std::int32_t WarningState = 0;
    std::int32_t IsWarning = 0;
};

// A History row: one per event. It keeps its own index.
struct HistoryPointStruct : ListViewItemStruct {
    int CurrentRowIndex() const override { return RowIndex; }
    void SetRowIndex(int index) override { RowIndex = index; }

    // -1 when made, -2 while being added.
    std::int32_t RowIndex = -1;
    // 1 when the row shows a Warning.
    std::int32_t WarningMark = 0;
    std::int32_t State = 0;
    std::int32_t PointId = -1;
    // The state code of the event.
    std::int32_t StateCode = 0;
};

// How two rows' texts of a column compare in ascending order (negative,
// 0, positive): Value texts as numbers, where "TRUE" and "FALSE" come
// after every number and "TRUE" before "FALSE"; Priority texts as decimal
// integers; State texts by their state codes; any other column by UTF-16
// code unit. Null reads as empty.
int CompareAlarmColumnTexts(TAlarmColumnFormat::TColumn column, const wchar_t* a, const wchar_t* b);
