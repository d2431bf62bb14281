#pragma once
// TRecipeChartActionDialog: the action a download recipe sends to a chart
// (Start, Suspend, Stop or Continue), stored into the entry on OK.

#include "ui/MMIDialog.h"

class ChartRecipeNode;

class TRecipeChartActionDialog : public TMMIDialog {
  public:
    static constexpr int HelpContext = 5505;

    // The entry stays the caller's.
    TRecipeChartActionDialog(owl::TWindow* parent, ChartRecipeNode& entry);

    int GetHelpContextId(int) const override { return HelpContext; }
    // The checked button's action; with none checked the action stays.
    bool CanClose() override;
    const char* NameOf() const override { return "TRecipeChartActionDialog"; }

  protected:
    void SetupWindow() override;

  private:
    ChartRecipeNode& Entry;
};
