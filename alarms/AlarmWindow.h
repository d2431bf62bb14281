#pragma once
// The alarm window graphic: a rectangle of a draw window that lists alarm
// points. It has an alarm-window id of its own, by which the alarm points
// it lists know it, and shows them in a list view with a row of buttons
// under it, child windows of its draw window. While it belongs to a draw
// window it is registered in the project's alarm-window database.

#include "shapes/Rectangle.h"

#include <vector>

namespace owl {
class TWindow;
}

struct TControlPlace;

class TAlarm : public TRectangle {
  public:
    // How the window shows its points.
    enum TView { SummaryView = 0, HistoryView = 1, DetailedView = 2 };

    // No alarm-window id yet (-1), no points, the Summary view.
    TAlarm(int x1, int y1, int x2, int y2, int sharedTools);
    // Destroys the controls and leaves the project's alarm-window database.
    ~TAlarm() override;

    // An alarm window with a copy of the graphic part, the alarm-window id,
    // the view and the point list, attached to no window and without
    // controls.
    TGraphic* Clone() const override;
    using TRectangle::Assign;
    // Copies the graphic part, the alarm-window id, the view and the point
    // list of the other (null: nothing). The owner window and the controls
    // stay this window's own.
    void Assign(const TAlarm* other);
    int IsA() const override { return TypeId::TAlarm; }
    const char* NameOf() const override { return "TAlarm"; }
    const char* GetTypeLabel() const override { return "Alarm"; }
    // Its settings are its own, not dynamic attributes, and attribute
    // commands on selections leave it out.
    int AcceptsDynamicAttributes() const override { return 0; }
    int IsPrimaryGraphic() const override { return 0; }

    // The draw window becomes the alarm window's owner; the alarm window
    // takes the next id of the project's alarm-window database when it has
    // none, enters the database (once; without a project there is none to
    // enter) and gets its controls anew.
    void AttachToWindow(owl::TWindow* window);
    // Null until attached.
    owl::TWindow* GetWindow() const { return Window; }

    // -1 until the window is first attached to a project's draw window.
    int GetAlarmWindowId() const { return AlarmWindowId; }
    int GetView() const { return View; }
    void SetView(int view) { View = view; }

    // The ids of the alarm points shown, in the order added (no duplicate
    // test).
    const std::vector<int>& AlarmPointIds() const { return PointIds; }
    void AddAlarmPointId(int pointId) { PointIds.push_back(pointId); }
    // Every listed point that the project's alarm-point database holds
    // gains (Link) or loses (Unlink) this window's id; points it does not
    // hold are skipped, and a window without an id changes nothing.
    void LinkAlarmPoints() const;
    void UnlinkAlarmPoints() const;

    // Creates the controls, hidden children of the owner window, when there
    // are none: the buttons of the view along the bottom of the rectangle,
    // left to right - Summary "Acknowledge" and "Acknowledge All", History
    // "Clear" (disabled until there are rows), Detailed those of Summary,
    // "Silence" and "UnSilence" - each ButtonHeight high and as wide as its
    // caption and 20 pixels; and the list view over the rest of the
    // rectangle, 2 pixels above them. Nothing without an owner window that
    // has a handle.
    void CreateControls();
    void DestroyControls();
    // Null while there are no controls.
    HWND GetListView() const { return ListView; }

    static constexpr int ButtonHeight = 30;

  private:
    void CreateButtons(const TControlPlace& row);

    owl::TWindow* Window = nullptr;
    int AlarmWindowId = -1;
    int View = SummaryView;
    std::vector<int> PointIds;
    HWND ListView = nullptr;
    // Left to right.
    std::vector<HWND> Buttons;
};
