#pragma once
// The Windows attribute (operator-driven kind 5): opens, closes or
// iconifies project windows. It holds an ordered list of windows, each with
// its own action, and a rule for every other window by that window's
// state: open, closed or iconified. Graphics, window managers and the
// runtime options carry it.

#include "dynattr/DynAttrGraphic.h"
#include "dynattr/PopWindowItem.h"

#include <deque>
#include <memory>

class TDrawWindowSet;

class TDynAttrPopWindow;

// The record a visit hands to each step: the window set (entries) or the
// attribute (windows), the value the attribute is applied with, and the
// continue flag; a visit without a flag visits everything.
struct TPopWindowVisit {
    const TDrawWindowSet* Windows = nullptr;
    const TDynAttrPopWindow* Attribute = nullptr;
    int Value = 0;
    unsigned char* Continue = nullptr;
};

using TPopWindowItemAction = void (*)(TPopWindowItem* item, TPopWindowVisit* visit);
// A step of the visit that can end it: true stops at the entry.
using TPopWindowItemTest = bool (*)(const TPopWindowItem* item, void* user);

class TDynAttrPopWindow : public TDynAttrGraphic {
  public:
    // The base part, the number of entries, each entry as an object pointer
    // in list order, then the three rules; no version gate.
    class Streamer : public owl::TStreamerFor<TDynAttrPopWindow> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Kind 5, no entries, every rule no change.
    TDynAttrPopWindow();
    explicit TDynAttrPopWindow(owl::streamable_init);
    ~TDynAttrPopWindow() override;

    TDynAttrPopWindow* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrPopWindow; }
    const char* NameOf() const override { return "TDynAttrPopWindow"; }
    // Equal base attributes, rules, and entries pairwise in order.
    bool IsEqual(const Object& other) const override;
    // "Windows:", a line for each entry whose window the open project has,
    // then the three rules; no kind header and no tag.
    void AppendReport(THugeBufferW& report) const override;
    // The base attribute, clones of the entries in order and the rules;
    // nothing for a null source.
    void AssignFrom(const TDynAttrPopWindow* source);

    int GetItemCount() const { return static_cast<int>(windowItems.size()); }
    // Appends the entry; the list takes it over.
    void AddItem(TPopWindowItem* item);
    void ClearItems() { windowItems.clear(); }
    const TPopWindowItem* ItemAt(int index) const { return windowItems.at(index).get(); }
    // Calls action(entry, visit) for each entry in list order; stops after a
    // call that leaves the visit's continue flag 0.
    void ForEachItem(TPopWindowItemAction action, TPopWindowVisit* visit) const;
    // Calls test(entry, user) for each entry in list order until one answers
    // true: that entry, or null when none does.
    const TPopWindowItem* ForEachItemUntil(TPopWindowItemTest test, void* user) const;
    // 1 when an entry closes that window, else 0.
    int ClosesWindow(int windowId) const;
    // Carries the attribute out on the windows: the entries first, then,
    // unless a step stopped the visit and when a rule asks for a change,
    // every window of the set; last the iconic windows in the main frame's
    // client area are arranged. The steps themselves act only in the
    // runtime program.
    void Apply(const TDrawWindowSet* windows, int value) const;

    int othersIfOpen = WindowNoChange;
    int othersIfClosed = WindowNoChange;
    int othersIfIconified = WindowNoChange;
    std::deque<std::unique_ptr<TPopWindowItem>> windowItems;
};

// The report words of an action: in the list, and in the all-others lines;
// "Undefined" for a code that is no action.
const char* WindowActionListWord(int action);
const char* WindowActionOthersWord(int action);
