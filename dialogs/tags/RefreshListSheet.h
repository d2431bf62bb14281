#pragma once
// The "Refresh Times" sheet: the project's 14 refresh groups named and
// timed on two pages of seven, "Groups 0 - 6" and "Groups 7 - 13". A row
// holds a group's name, its scan rate and its freshness, each a value and
// a timer unit. OK checks and stores each page that was shown into the
// list given, which the caller passes as a copy and keeps only when the
// sheet ends with OK. The first page also offers the scanner-overrun
// notification when the caller asks for it.

#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "owl/PropertySheet.h"

#include <array>
#include <memory>
#include <string>

class TRefreshListSheet;
class TRefreshTime;
class TRefreshTimeList;

class TRefreshGroupPage : public owl::TPropertyPage {
  public:
    static constexpr int RowCount = 7;

    // The page of the seven groups from firstGroup (0 or 7).
    TRefreshGroupPage(TRefreshListSheet* sheet, int firstGroup);
    ~TRefreshGroupPage() override;

    // Whether the group is one of this page's rows.
    bool Holds(int group) const { return group >= FirstGroup && group < FirstGroup + RowCount; }
    // The name typed in the group's row, for a group of this page whose
    // window exists.
    std::wstring NameShown(int group) const;

    // The rows in order, each checked and then stored into its group; the
    // first refusal is shown at its field, which gets the focus, and keeps
    // the sheet open. Then no name of the page may equal another group's,
    // ignoring case. Last the first page stores the overrun option, when
    // the sheet offers it.
    bool CanClose() override;

  protected:
    // Each row shows its group; the unit lists offer Milliseconds to
    // Months but Weeks. The overrun option shows only on the first page of
    // a sheet that offers it.
    void SetupWindow() override;
    // The sheet's Help button.
    void Help() override;

  private:
    struct TRow;

    // Reads and checks the row; stores it into the group only when every
    // check passes.
    bool StoreRow(TRow& row, TRefreshTime& group);
    // Whether every name of the page differs from every other group's;
    // the first that does not is reported at its row.
    bool NamesAreUnique();

    TRefreshListSheet& Sheet;
    int FirstGroup;
    std::array<std::unique_ptr<TRow>, RowCount> Rows;
    owl::TCheckBox Overrun;
};

class TRefreshListSheet : public owl::TPropertySheet {
  public:
    // The list is the caller's and is edited in place.
    TRefreshListSheet(owl::TWindow* parent, TRefreshTimeList* list, bool offerOverrun);
    // The window goes while the pages are whole.
    ~TRefreshListSheet() override;

    TRefreshTimeList& GetList() const { return List; }
    bool OffersOverrun() const { return OfferOverrun; }
    // The group's name as OK will store it: typed on a page that has been
    // shown, else the list's.
    std::wstring GroupName(int group) const;

  protected:
    // The kit's set-up, then without the caption's help button, placed by
    // the project's dialog-centring option.
    void SetupWindow() override;

  private:
    TRefreshTimeList& List;
    bool OfferOverrun;
    TRefreshGroupPage Groups0To6;
    TRefreshGroupPage Groups7To13;
};
