#pragma once
// The project's sets of draw windows. A TDrawings owns its windows, in the
// order they were added, and destroys those it deletes and, when it goes,
// all it still holds; a TSubDrawings lists windows that another set owns
// and never destroys one. A window stands in at most one owning set.

#include "dynattr/DrawWindowSet.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/Object.h"
#include "resources/TypeIds.h"

#include <vector>

class TDrawings : public Object, public TDrawWindowSet {
  public:
    TDrawings() = default;
    ~TDrawings() override;
    TDrawings(const TDrawings&) = delete;
    TDrawings& operator=(const TDrawings&) = delete;

    int Count() const { return static_cast<int>(Windows.size()); }
    void Add(TMMIDrawWindow* window);
    // Takes the window out, when it is there, without destroying it.
    void Remove(TMMIDrawWindow* window);
    void RemoveAll() { Windows.clear(); }
    // Destroys one window of the set; a TSubDrawings destroys none.
    virtual void DeleteItem(TMMIDrawWindow* window);
    // DeleteItem on every window in order, then empties the set.
    void DeleteAll();

    TMMIDrawWindow* FindById(int id) const override;
    void ForEach(TDrawWindowAction action, void* user) const override;

    int IsA() const override { return TypeId::TDrawings; }
    const char* NameOf() const override { return "TDrawings"; }
    bool IsEqual(const Object&) const override { return false; }

  private:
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
