#pragma once
// The SuperTrend graphic: a rectangle of a draw window that plots logged
// values. Every SuperTrend of the project has a number of its own, its id,
// which the project's SuperTrend manager hands out when the SuperTrend joins
// a window; the scanned items of its pens carry it in their kinds
// (PenItemKind).

#include "alarms/NamedValue.h"
#include "foundation/text/VantikStringW.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/Tag.h"

#include <array>
#include <memory>

namespace owl {
class TWindow;
}

// One pen of a SuperTrend: its number (1 to 16), the tag whose values it
// plots, which may be left unconfigured, and the name it shows.
class TSuperTrendPen {
  public:
    // No tag; an empty name.
    explicit TSuperTrendPen(int number) : Number(number) {}
    // A copy with a clone of the tag.
    TSuperTrendPen(const TSuperTrendPen& other);
    TSuperTrendPen& operator=(const TSuperTrendPen& other);

    int GetNumber() const { return Number; }
    // The pen owns the tag; null for none.
    TTag* GetTag() const { return Tag.get(); }
    void SetTag(std::unique_ptr<TTag> tag) { Tag = std::move(tag); }
    TVantikStringW& GetName() { return Name; }
    const TVantikStringW& GetName() const { return Name; }

  private:
    int Number;
    std::unique_ptr<TTag> Tag;
    TVantikStringW Name;
};

class TSuperTrend : public TRectangle, public TScaledContainer {
  public:
    // No id yet (-1).
    TSuperTrend(int x1, int y1, int x2, int y2, int sharedTools);
    // Destroys the toolbar.
    ~TSuperTrend() override;

    // A SuperTrend with a copy of the graphic part, the display mode, the
    // ids, the pens and the refresh group, attached to no window and without
    // a toolbar.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TSuperTrend; }
    const char* NameOf() const override { return "TSuperTrend"; }
    const char* GetTypeLabel() const override { return "SuperTrend"; }
    // Its settings are its own, not dynamic attributes, and attribute
    // commands on selections leave it out.
    int AcceptsDynamicAttributes() const override { return 0; }
    int IsPrimaryGraphic() const override { return 0; }
    using TRectangle::Assign;
    // Copies the graphic part, the display mode, the pens, the refresh
    // group and the named values of the other (null: nothing). The ids, the owning window and the toolbar stay this
    // SuperTrend's own.
    void Assign(const TSuperTrend* other);

    // Records the owning window, registers with the project's SuperTrend
    // manager, which gives the SuperTrend a new id when it has none (-1),
    // and creates the toolbar anew. Without a project nothing registers it.
    void AttachToWindow(owl::TWindow* window);
    // Records the owning window alone: a SuperTrend read with its window
    // is registered already.
    void SetWindow(owl::TWindow* window) { Window = window; }
    owl::TWindow* GetWindow() const { return Window; }

    // The height of the toolbar strip along the bottom of the rectangle.
    static constexpr int ToolbarHeight = 24;
    // Replaces the toolbar by a new hidden toolbar control, a child of the
    // owning window over the strip (the whole rectangle when it is lower);
    // none while there is no owning window or it has no handle.
    void CreateToolbar();
    void DestroyToolbar();
    // Null while there is no toolbar.
    HWND GetToolbar() const { return Toolbar; }
    // The kind of a pen's scanned item marks SuperTrend pens from this value
    // on.
    static constexpr int PenKindBase = 0x100000;
    int GetSuperTrendId() const { return SuperTrendId; }
    void SetSuperTrendId(int id) { SuperTrendId = id; }
    // The id of the window the SuperTrend was last saved with; -1 before.
    int GetWindowId() const { return WindowId; }
    void SetWindowId(int id) { WindowId = id; }
    // The kind of the scanned item of one of the SuperTrend's pens.
    int PenItemKind(int pen) const { return PenKindBase + 16 * SuperTrendId + pen; }

    // The rectangle rescaled as a trend's.
    void RescaleContainer(double xFactor, double yFactor) override;
    // The display mode selects one of the layouts 0 .. 3; any other value
    // is kept as it is but lays out as layout 0.
    int GetDisplayMode() const { return DisplayMode; }
    void SetDisplayMode(int mode) { DisplayMode = mode; }
    int GetLayout() const;

    static constexpr int PenCount = 16;
    // Pens 1 to 16; any other number throws std::out_of_range.
    TSuperTrendPen& GetPen(int number) { return Pens.at(std::size_t(number - 1)); }
    const TSuperTrendPen& GetPen(int number) const { return Pens.at(std::size_t(number - 1)); }
    // The refresh group (0 to 13) of the SuperTrend's own scanning.
    int GetRefreshGroup() const { return RefreshGroup; }
    void SetRefreshGroup(int group) { RefreshGroup = group; }
    // Entries are only ever copies of another SuperTrend's: the list is not
    // stored, compared or reported.
    TNamedValueList& GetNamedValues() { return NamedValues; }
    const TNamedValueList& GetNamedValues() const { return NamedValues; }

    // Replaces the first occurrence of the text in each pen's name; true
    // when any name changed.
    // (Named apart from the common-dialog macro ReplaceText.)
    bool ReplaceSuperTrendText(const wchar_t* find, const wchar_t* replacement);

  private:
    static std::array<TSuperTrendPen, PenCount> NumberedPens();

    int DisplayMode = 0;
    std::array<TSuperTrendPen, PenCount> Pens = NumberedPens();
    int RefreshGroup = 0;
    TNamedValueList NamedValues;
    owl::TWindow* Window = nullptr;
    int SuperTrendId = -1;
    int WindowId = -1;
    HWND Toolbar = nullptr;
};
