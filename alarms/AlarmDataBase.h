#pragma once
// The project's register of alarm-window graphics, in the order they were
// registered, and the counter of the window ids it hands out. It does not
// own the windows: their screens do, and remove them before deleting them.
// Alarm points reach the windows that show them only through it, by id: it
// routes a point's value, acknowledgement, silence and state reset to the
// window with an id. The register is the user-interface thread's: the
// threads that deliver values hand their work to that thread.

#include "dynattr/DynamicObject.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TAlarm;
class TAlarmPoint;

class TAlarmDataBase : public TDynamicObject {
  public:
    // The window id counter, an int32; no dynamic-object part. The windows
    // register themselves again as their screens load.
    class Streamer : public owl::TStreamerFor<TAlarmDataBase> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // No windows; no id handed out yet.
    TAlarmDataBase() = default;
    explicit TAlarmDataBase(owl::streamable_init) {}
    // Forgets the windows without deleting them. The project's database is
    // then none.
    ~TAlarmDataBase() override;
    TAlarmDataBase(const TAlarmDataBase&) = delete;
    TAlarmDataBase& operator=(const TAlarmDataBase&) = delete;

    int IsA() const override { return TypeId::TAlarmDataBase; }
    const char* NameOf() const override { return "TAlarmDataBase"; }
    // Equal counters, and the same windows (not copies) in the same order:
    // a value goes to the first window listed with its id.
    bool IsEqual(const Object& other) const override;
    // A new database that copies this one (CopyFrom).
    TAlarmDataBase* Clone() const override;
    // The source's counter and its list of windows (the same windows, not
    // copies); the cursor goes to the start. Null changes nothing.
    void CopyFrom(const TAlarmDataBase* source);

    // The counter + 1, which becomes the counter: ids are never reused
    // within a project, also after it is saved and read again.
    int NextWindowId();
    // A newly drawn, pasted or restored window: it takes the next id and is
    // listed.
    void AddAlarmWindow(TAlarm* alarm);
    // Lists the window with the id it has; a window already listed is not
    // listed again, and null is ignored.
    void AppendAlarmWindow(TAlarm* alarm);
    // The window leaves the list; nothing for a window that is not listed.
    // Only the graphic itself goes: a copy that shares its id stays.
    void RemoveAlarmWindow(const TAlarm* alarm);
    bool Contains(const TAlarm* alarm) const;
    // The number of listed windows.
    int Count() const { return static_cast<int>(Windows.size()); }

    // The shared cursor: First puts it on the first window, Next answers the
    // window under it and moves on (null at the end). Lookups and routes
    // leave it where it is.
    void First() const;
    TAlarm* Next() const;
    // The first listed window with the id, or null.
    TAlarm* FindById(int windowId) const;

    // The window with the id takes the point's value (nothing while the
    // project publishes no alarm-window database), acknowledgement or
    // silence change; nothing when no window has the id.
    void RouteValue(int windowId, int intValue, float floatValue, int isInteger,
                    TAlarmPoint* point) const;
    void RouteAcknowledge(int windowId, const TAlarmPoint* point, int state) const;
    void RouteSilence(int windowId, const TAlarmPoint* point, bool silenced, int state) const;
    // The window with the id shows the point anew with its next value: its
    // copy of the point, or null when it has none or no window has the id.
    TAlarmPoint* RouteResetPointState(int windowId, int pointId) const;
    // The point copies of all windows whose point the project's alarm-point
    // database holds with a new state other than Normal: a point shown by
    // two windows counts twice.
    int CountActiveAlarmEntries() const;

  private:
    std::vector<TAlarm*> Windows;
    mutable std::size_t Cursor = 0;
    std::int32_t WindowIdCounter = 0;
};

// The open project's alarm-window database; null while there is no
// project. The project sets it; the database stays the setter's.
TAlarmDataBase* GetAlarmDataBase();
void SetAlarmDataBase(TAlarmDataBase* database);
