#pragma once
// The project's register of alarm-window graphics, in the order they were
// registered, and the counter of the window ids it hands out. It does not
// own the windows: their screens do, and remove them before deleting them.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <cstdint>
#include <vector>

class TAlarm;

class TAlarmDataBase : public Object, public owl::TStreamableBase {
  public:
    // The window id counter, an int32. The windows register themselves
    // again as their screens load.
    class Streamer : public owl::TStreamerFor<TAlarmDataBase> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // No windows; no id handed out yet.
    TAlarmDataBase() = default;
    explicit TAlarmDataBase(owl::streamable_init) {}
    // The project's database is then none.
    ~TAlarmDataBase() override;
    TAlarmDataBase(const TAlarmDataBase&) = delete;
    TAlarmDataBase& operator=(const TAlarmDataBase&) = delete;

    int IsA() const override { return TypeId::TAlarmDataBase; }
    const char* NameOf() const override { return "TAlarmDataBase"; }
    // Always false: this comparison never takes two registers for equal.
    bool IsEqual(const Object& other) const override;

    // The counter + 1, which becomes the counter: ids are never reused
    // within a project, also after it is saved and read again.
    int NextWindowId();
    void AddAlarmWindow(TAlarm* alarm);

    // Lists the window with the id it has; a window already listed is not
    // listed again, and null is ignored.
    void AppendAlarmWindow(TAlarm* alarm);
    // The first listed window with this alarm-window id leaves the list;
    // nothing when none has it.
    void RemoveAlarmWindow(int alarmWindowId);
    // The window leaves the list whatever its id: a window being deleted
    // may share its id with a copy that stays listed.
    void DropAlarmWindow(const TAlarm* alarm);
    bool Contains(const TAlarm* alarm) const;
    int GetCount() const { return static_cast<int>(Windows.size()); }

  private:
    std::vector<TAlarm*> Windows;
    std::int32_t WindowIdCounter = 0;
};

// The open project's alarm-window database; null while there is no
// project. The project sets it; the database stays the setter's.
TAlarmDataBase* GetAlarmDataBase();
void SetAlarmDataBase(TAlarmDataBase* database);
