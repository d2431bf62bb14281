#pragma once
// The project's ordered sets of draw windows. A TDrawings owns its windows:
// the operations that take a window out and destroy it (Delete, DeleteAt,
// ReplaceAt, DeleteAll and the destructor) all go through DeleteItem. A
// TSubDrawings lists windows that another set owns; its DeleteItem destroys
// nothing. Remove, RemoveAt and RemoveAll never destroy. A window stands at
// most once in the project's sets: callers remove it before they insert it
// elsewhere, the set does not check.

#include "dynattr/DrawWindowSet.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/Object.h"
#include "resources/TypeIds.h"

#include <vector>

// A test on a window and the caller's value; an action on them.
using TDrawingTest = int (*)(TMMIDrawWindow* window, void* user);
using TDrawingAction = void (*)(TMMIDrawWindow* window, void* user);

class TDrawings : public Object, public TDrawWindowSet {
  public:
    TDrawings() = default;
    // DeleteAll.
    ~TDrawings() override;
    TDrawings(const TDrawings&) = delete;
    TDrawings& operator=(const TDrawings&) = delete;

    int Count() const { return static_cast<int>(Windows.size()); }

    // Positions. An index outside the set finds no window and takes none
    // out; an insertion beyond the end appends.
    TMMIDrawWindow* At(int index) const;
    // -1 when the window is not in the set.
    int IndexOf(const TMMIDrawWindow* window) const;
    void InsertAt(int index, TMMIDrawWindow* window);
    // DeleteAt, then InsertAt at the same index.
    void ReplaceAt(int index, TMMIDrawWindow* window);
    TMMIDrawWindow* RemoveAt(int index);
    void DeleteAt(int index);

    void Add(TMMIDrawWindow* window);
    // Takes the window out, when it is there, without destroying it.
    void Remove(TMMIDrawWindow* window);
    void RemoveAll() { Windows.clear(); }
    // A window in the set is taken out and destroyed; one that is not stays
    // alive.
    void Delete(TMMIDrawWindow* window);
    // Destroys one window (null: nothing); a TSubDrawings destroys none.
    virtual void DeleteItem(TMMIDrawWindow* window);
    // DeleteItem on every window in order, then empties the set.
    void DeleteAll();
    // The window moves to the end, or the front; null moves nothing. A
    // window not in the set is added there.
    void MoveToEnd(TMMIDrawWindow* window);
    void MoveToFront(TMMIDrawWindow* window);

    // Look-ups at call time: the first created window of the id; the first
    // window shown and not minimized; the first window whose caption (its
    // first 128 characters) equals the text exactly. Captions are compared
    // in the 8-bit form the windows hold them in: a wide text is taken in
    // the form the ANSI code page gives it, as it became the caption.
    TMMIDrawWindow* FindById(int id) const override;
    TMMIDrawWindow* FirstVisible() const;
    TMMIDrawWindow* FindByCaptionW(const wchar_t* text) const;
    TMMIDrawWindow* FindByCaption(const char* text) const;

    // Null when the set is empty.
    TMMIDrawWindow* First() const { return At(0); }
    TMMIDrawWindow* Last() const { return At(Count() - 1); }
    // The first (last) window for which the test answers non-zero.
    TMMIDrawWindow* FirstThat(TDrawingTest test, void* user) const;
    TMMIDrawWindow* LastThat(TDrawingTest test, void* user) const;
    // Neighbours of a window; null when it is not in the set. Next and
    // Previous stop at the ends, NextWrapped goes on from the last window to
    // the first.
    TMMIDrawWindow* Next(const TMMIDrawWindow* window) const;
    TMMIDrawWindow* Previous(const TMMIDrawWindow* window) const;
    TMMIDrawWindow* NextWrapped(const TMMIDrawWindow* window) const;
    // The nearest window after (before) it for which the test answers
    // non-zero, without wrapping.
    TMMIDrawWindow* NextThat(const TMMIDrawWindow* window, TDrawingTest test, void* user) const;
    TMMIDrawWindow* PreviousThat(const TMMIDrawWindow* window, TDrawingTest test,
                                 void* user) const;
    // Adds to the target every window for which the test answers exactly 1.
    void CollectThat(TDrawingTest test, TDrawings& target, void* user) const;

    // The action on every window, first to last, or last to first.
    void ForEach(TDrawingAction action, void* user) const;
    void ForEachReverse(TDrawingAction action, void* user) const;
    void ForEach(TDrawWindowAction action, void* user) const override;

    int IsA() const override { return TypeId::TDrawings; }
    const char* NameOf() const override { return "TDrawings"; }
    bool IsEqual(const Object&) const override { return false; }

  private:
    // The first (last) window at positions from .. to - 1 that matches.
    template <class TMatch>
    TMMIDrawWindow* FirstIn(int from, int to, TMatch match) const;
    template <class TMatch>
    TMMIDrawWindow* LastIn(int from, int to, TMatch match) const;

    std::vector<TMMIDrawWindow*> Windows;
};

class TSubDrawings : public TDrawings {
  public:
    TSubDrawings() = default;
    // Empties the list first, so the owning set's destruction finds no
    // window to destroy.
    ~TSubDrawings() override { RemoveAll(); }

    void DeleteItem(TMMIDrawWindow*) override {}

    int IsA() const override { return TypeId::TSubDrawings; }
    const char* NameOf() const override { return "TSubDrawing"; }
};
