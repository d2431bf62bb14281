#pragma once
// Suspends a list view's drawing while it is filled, and has it drawn whole
// once filled: a list that draws itself row by row takes seconds to take
// thousands of rows.

#include "owl/ListViewCtrl.h"

class TQuietListFill {
  public:
    explicit TQuietListFill(const owl::TListViewCtrl& list);
    ~TQuietListFill();
    TQuietListFill(const TQuietListFill&) = delete;
    TQuietListFill& operator=(const TQuietListFill&) = delete;

  private:
    const owl::TListViewCtrl& List;
};
