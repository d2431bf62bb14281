#pragma once
// The alarm window graphic: a rectangle of a draw window that lists alarm
// points. While it belongs to a draw window it is registered in the
// program's alarm-window database, which finds alarm windows for the
// points that report to them.

#include "shapes/Rectangle.h"

#include <vector>

namespace owl {
class TWindow;
}

class TAlarm : public TRectangle {
  public:
    TAlarm(int x1, int y1, int x2, int y2, int sharedTools);
    // Leaves the alarm-window database.
    ~TAlarm() override;

    // An alarm window with a copy of the graphic part, attached to no
    // window.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TAlarm; }
    const char* NameOf() const override { return "TAlarm"; }
    const char* GetTypeLabel() const override { return "Alarm"; }

    // The draw window becomes the alarm window's owner, and the alarm
    // window enters the alarm-window database (once).
    void AttachToWindow(owl::TWindow* window);
    // Null until attached.
    owl::TWindow* GetWindow() const { return Window; }

  private:
    owl::TWindow* Window = nullptr;
};

// The alarm windows of the program's draw windows, in the order they were
// registered. It does not own them.
class TAlarmDataBase {
  public:
    // A window already listed is not listed again; null is ignored.
    void Add(TAlarm* alarm);
    void Remove(const TAlarm* alarm);
    bool Contains(const TAlarm* alarm) const;
    int GetCount() const { return static_cast<int>(Windows.size()); }

  private:
    std::vector<TAlarm*> Windows;
};

// The one alarm-window database of the program.
TAlarmDataBase& AlarmWindowDataBase();
