#pragma once
// The alarm window graphic: a rectangle of a draw window that lists alarm
// points. While it belongs to a draw window it is registered in the
// project's alarm-window database, which finds alarm windows for the
// points that report to them.

#include "shapes/Rectangle.h"

namespace owl {
class TWindow;
}

class TAlarm : public TRectangle {
  public:
    TAlarm(int x1, int y1, int x2, int y2, int sharedTools);
    // Leaves the project's alarm-window database.
    ~TAlarm() override;

    // An alarm window with a copy of the graphic part, attached to no
    // window.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TAlarm; }
    const char* NameOf() const override { return "TAlarm"; }
    const char* GetTypeLabel() const override { return "Alarm"; }

    // The draw window becomes the alarm window's owner, and the alarm
    // window enters the project's alarm-window database (once; without a
    // project there is none to enter).
    void AttachToWindow(owl::TWindow* window);
    // Null until attached.
    owl::TWindow* GetWindow() const { return Window; }

  private:
    owl::TWindow* Window = nullptr;
};
