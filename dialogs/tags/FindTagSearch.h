#pragma once
// The search of the Find Tag dialog: where in the project a control-engine
// tag is used. It walks the kinds of places the dialog has checked (the
// draw windows' graphics, then the project-wide lists) in a fixed order and
// writes each place found to the results file. In highlight mode it stops
// at each place found and shows it, keeping its stage and cursors so that
// the next run resumes after it; in report mode one run searches to the end.
// A list's cursor is the items it has passed, by their identities: a list
// edited between two runs (an item deleted before or at the one shown)
// neither skips an item nor shows one twice.

#include "dialogs/tags/FindListDialogs.h"

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class TConDrawWindow;
class TGraphic;
class TTag;

// The strategy object a search looks for. The three are compared one by
// one: the object ids near the top of the int range that some strategies
// use would not survive being folded into one number with the item type.
struct TFindKey {
    int EngineId = -1;
    int ItemType = 0;
    int ObjectId = -1;
};

// A control-engine tag of the key's engine bound to the key's object; any
// other tag, and none, never matches.
bool TagMatchesKey(const TTag* tag, const TFindKey& key);
// The graphic's own places that hold tags match the key: an XY plot's X and
// Y values, a SuperTrend's rollover trigger (while its log file rolls over on
// it) and pens, any other graphic's engine-driven and
// operator-driven attributes. A group's members are not its places.
bool GraphicUsesKey(const TGraphic& graphic, const TFindKey& key);

// "FindTagResults.txt": UTF-16 little-endian text without a byte-order
// mark, lines ended by CR LF. A file that cannot be made, or opened to add a
// line, is reported once and leaves the rest of that search unwritten; the
// search itself goes on.
class TFindTagResults {
  public:
    void SetPath(std::string path) { Path = std::move(path); }
    const std::string& GetPath() const { return Path; }
    // Replaces any old file by one holding the header line for the tag's
    // text and an empty line.
    void Begin(const std::wstring& tagText);
    void Append(const std::wstring& line);

  private:
    void Refuse(const char* text);

    std::string Path;
    bool Usable = false;
};

// How highlight mode fared with a list item found.
enum class TListItemShown {
    // A list dialog of the kind now shows the item.
    Shown,
    // The kind has no list dialog: the search goes on as in report mode.
    NoDialog,
    // The kind's list cannot open now (another holds the list): the search
    // stops before the item, and its next run begins with it.
    Refused,
};

// What the search shows in highlight mode; the dialog answers.
class TFindTagPresenter {
  public:
    virtual ~TFindTagPresenter() = default;
    virtual void ShowGraphic(TConDrawWindow& window, TGraphic& graphic) = 0;
    virtual void LeaveWindow(TConDrawWindow& window) = 0;
    virtual TListItemShown ShowListItem(TFindListKind kind, int item) = 0;
};

class TFindTagSearch {
  public:
    // The stages are the ids of the dialog's kind check boxes.
    static constexpr int Idle = -1;
    static constexpr int FirstKind = 105;
    static constexpr int LastKind = 112;
    static constexpr int KindCount = LastKind - FirstKind + 1;
    using TKinds = std::array<bool, KindCount>;
    // The pause before each window and each list item, which keeps the
    // program answering during a long search.
    using TPause = std::function<void()>;

    TFindTagSearch(TFindTagPresenter& presenter, TFindTagResults& results,
                   TPause pause = DefaultPause);

    // Back to idle: every cursor at the start.
    void Reset();
    int GetStage() const { return Stage; }
    // Searches from where the last run stopped (an idle search first makes
    // the results file, headed by tagText). False when highlight mode
    // stopped at a place; true when the last kind is done, the search then
    // idle again.
    bool Run(const TFindKey& key, const TKinds& kinds, bool highlight, const std::wstring& tagText);

    static void DefaultPause();

  private:
    // One item of a project-wide list as the search sees it.
    struct TListItem {
        bool Present = false;
        bool Matches = false;
        std::wstring Name;
        // The item as its list dialog selects it: its id.
        int Item = 0;
        // What tells it from every other item of its list, for good.
        std::int64_t Identity = 0;
    };
    using TItemAt = std::function<TListItem(int position)>;

    // Each kind's search from its cursor: true when it ran to its end.
    bool SearchKind(int kind);
    bool SearchWindows();
    bool SearchList(TFindListKind kind, int count, const TItemAt& itemAt, const wchar_t* label);
    // Every item of a list, in id order, each named by its name; an item
    // matches when matches(item) says so.
    template <class TList, class TMatches>
    bool SearchInIdOrder(TFindListKind kind, const TList* list, TMatches matches,
                         const wchar_t* label);
    // The items in the order given, each named by its name and selected by
    // its id; an item matches when matches(item) says so.
    template <class TItem, class TMatches>
    bool SearchItems(TFindListKind kind, const std::vector<TItem*>& items, TMatches matches,
                     const wchar_t* label);
    // The download managers in id order, then the upload managers: the
    // trigger, the file settings of the manager's kind and the notification.
    bool SearchRecipeManagers();
    // The application or window managers in id order: the trigger, and
    // with the notification the notification attribute.
    template <class TList>
    bool SearchManagers(TFindListKind kind, const TList* managers, bool withNotification,
                        const wchar_t* label);
    void LeaveShownWindow();

    TFindTagPresenter& Presenter;
    TFindTagResults& Results;
    TPause Pause;
    TFindKey Key;
    bool Highlight = false;
    int Stage = Idle;
    // The windows' cursor: the window and the next graphic in it; the
    // window whose graphic highlight mode shows.
    int WindowIndex = 0;
    int GraphicIndex = 0;
    TConDrawWindow* ShownWindow = nullptr;
    // The items of the list being searched that the search has passed.
    std::set<std::int64_t> PassedItems;
};
