// The Windows attribute: its list and rules, the report against the
// project's windows, copies and comparison, the visits of Apply, and the
// record.

#include "dynattr/DynAttrPopWindow.h"

#include "dynattr/DrawWindowSet.h"
#include "foundation/text/HugeBuffer.h"

#include "dynattr/AttrTestBytes.h"
#include "support/BufferText.h"
#include "support/FileVersionFixtures.h"
#include "support/ScopedSingleton.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Windows of a set as the attribute sees them: an id and a title; every
// one counts as created.
class TListedWindow : public TDrawWindowRef {
  public:
    TListedWindow(int id, std::string title) : Id(id), Title(std::move(title)) {}
    int GetWindowId() const override { return Id; }
    HWND GetWindowHandle() const override { return nullptr; }
    std::string GetWindowTitle() const override { return Title; }
    void SetMenuCommandFlag(int) override {}
    void SetModified() override {}

  private:
    int Id;
    std::string Title;
};

// The windows are held by value, and both lookups hand out addresses into the vector, so it must
// not grow while a caller still holds such a pointer.
class TListedWindows : public TDrawWindowSet {
  public:
    explicit TListedWindows(std::vector<TListedWindow> windows) : Windows(std::move(windows)) {}
    // Searches in list order, so with duplicate ids the first window wins. An unknown id gives
    // null, which the report test relies on for its entry 9.
    TDrawWindowRef* FindById(int id) const override
    {
        for (TListedWindow& window : Windows) {
            if (window.GetWindowId() == id)
                return &window;
        }
        return nullptr;
    }
    // The count goes up after the action returns, so Visited is the number of completed calls.
    // There is no early end: a set of three windows always counts three.
    void ForEach(TDrawWindowAction action, void* user) const override
    {
        for (TListedWindow& window : Windows) {
            action(&window, user);
            ++Visited;
        }
    }

    // Mutable because the const methods above must return and pass on non-const window pointers.
    mutable std::vector<TListedWindow> Windows;
    mutable int Visited = 0;
};

// The set stands as the open project's windows while the test runs.
using PublishedWindows =
    ScopedSingleton<TDrawWindowSet, &ProjectDrawWindows, &SetProjectDrawWindows>;

using TPopWindowPtr = std::unique_ptr<TDynAttrPopWindow>;

// Builds an attribute from a literal list. The elements of an initializer list are const and end
// with the call, so each is cloned and the clone is handed to the attribute's list. The rules come
// in the order open, closed, iconified, and their default 0 matches a newly made attribute.
TPopWindowPtr WithItems(std::initializer_list<TPopWindowItem> items, int ifOpen = 0,
                        int ifClosed = 0, int ifIconified = 0)
{
    auto attr = std::make_unique<TDynAttrPopWindow>();
    for (const TPopWindowItem& item : items)
        attr->AddItem(item.Clone());
    attr->othersIfOpen = ifOpen;
    attr->othersIfClosed = ifClosed;
    attr->othersIfIconified = ifIconified;
    return attr;
}

TEST(DynAttrPopWindow, NewAttributeIsKindFiveWithoutEntriesOrChanges)
{
    const TDynAttrPopWindow attr;
    EXPECT_EQ(attr.GetKind(), 5);
    EXPECT_EQ(attr.GetItemCount(), 0);
    EXPECT_EQ(attr.othersIfOpen, 0);
    EXPECT_EQ(attr.othersIfClosed, 0);
    EXPECT_EQ(attr.othersIfIconified, 0);
}

TEST(DynAttrPopWindow, ReportsListedWindowsByTitleAndTheRules)
{
    // The third title has 35 characters, more than the 30 columns the report pads names to. It
    // must come out uncut, followed directly by the separator.
    TListedWindows windows({{3, "Overview"}, {4, "Boiler"}, {5, std::string(35, 'T')}});
    // Declared after the set it publishes, so it is destroyed first and the set outlives its time
    // as the project's windows.
    const PublishedWindows published(windows);
    // The entries are deliberately not in the set's order: the lines must follow the attribute's
    // list, 4, 3, 5. Entry 9 has no window and gets no line. Action 7 lies outside the known ones
    // and is tried both in an entry and in a rule.
    const TPopWindowPtr attr = WithItems(
        {{4, WindowClose}, {9, WindowOpen}, {3, WindowNoChange}, {5, 7}}, WindowIconify, 7, 0);
    THugeBufferW report(0, 0.0F);
    attr->AppendReport(report);
    // Action 0 reads "No Change" for an entry but "No change" for a rule. "Boiler" is filled up
    // with 24 blanks to reach the 30 columns.
    EXPECT_EQ(TextOf(report),
              L"Windows:\r\n"
              L"Boiler                        : Close\r\n"
              L"Overview                      : No Change\r\n"
                  + std::wstring(35, L'T')
                  + L" : Undefined\r\n"
                    L"All others if open            : Iconify\r\n"
                    L"All others if closed          : Undefined\r\n"
                    L"All others if iconified       : No change\r\n");
}

TEST(DynAttrPopWindow, WithoutProjectWindowsOnlyTheRulesAreReported)
{
    // No set is published here, so the title of window 4 cannot be looked up. Its entry drops out,
    // while the heading and the three rules stay.
    const TPopWindowPtr attr = WithItems({{4, WindowClose}}, WindowClose, WindowOpen, WindowOpen);
    THugeBufferW report(0, 0.0F);
    attr->AppendReport(report);
    EXPECT_EQ(TextOf(report),
              L"Windows:\r\n"
              L"All others if open            : Close\r\n"
              L"All others if closed          : Open\r\n"
              L"All others if iconified       : Open\r\n");
}

TEST(DynAttrPopWindow, ActionWordsInTheListAndForTheOthers)
{
    // The two word lists differ for action 0 alone, by one capital letter. The values 7 and -1 lie
    // above and below the known range 0 to 3, so a lookup must check both bounds.
    const struct {
        int Action;
        const char* List;
        const char* Others;
    } cases[] = {
        {0, "No Change", "No change"}, {1, "Open", "Open"},
        {2, "Close", "Close"},         {3, "Iconify", "Iconify"},
        {7, "Undefined", "Undefined"}, {-1, "Undefined", "Undefined"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(WindowActionListWord(c.Action), c.List) << c.Action;
        EXPECT_STREQ(WindowActionOthersWord(c.Action), c.Others) << c.Action;
    }
}

TEST(DynAttrPopWindow, ClosesWindowOnlyForAnEntryThatCloses)
{
    // The rule for open windows is also set to close, to show that it has no say here: window 4 is
    // not listed and must still answer 0.
    const TPopWindowPtr attr =
        WithItems({{1, WindowOpen}, {2, WindowClose}, {3, WindowIconify}}, WindowClose);
    const struct {
        int WindowId;
        int Closes;
    } cases[] = {{1, 0}, {2, 1}, {3, 0}, {4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(attr->ClosesWindow(c.WindowId), c.Closes) << c.WindowId;
}

TEST(DynAttrPopWindow, EveryFieldAndTheEntryOrderMakeADifference)
{
    // Each case below departs from this attribute in one respect. The "count" case is the base
    // list without its last entry, so a comparison that stopped at the shorter list would wrongly
    // find it equal.
    const TPopWindowPtr base = WithItems({{1, WindowOpen}, {2, WindowClose}}, 2, 1, 1);
    const struct {
        const char* Name;
        TPopWindowPtr Other;
    } cases[] = {
        {"order", WithItems({{2, WindowClose}, {1, WindowOpen}}, 2, 1, 1)},
        {"action", WithItems({{1, WindowIconify}, {2, WindowClose}}, 2, 1, 1)},
        {"window", WithItems({{1, WindowOpen}, {3, WindowClose}}, 2, 1, 1)},
        {"count", WithItems({{1, WindowOpen}}, 2, 1, 1)},
        {"if open", WithItems({{1, WindowOpen}, {2, WindowClose}}, 3, 1, 1)},
        {"if closed", WithItems({{1, WindowOpen}, {2, WindowClose}}, 2, 0, 1)},
        {"if iconified", WithItems({{1, WindowOpen}, {2, WindowClose}}, 2, 1, 0)},
    };
    // The second attribute has entries of its own at other addresses, so equality has to come from
    // their values and not from their pointers.
    EXPECT_TRUE(base->IsEqual(*WithItems({{1, WindowOpen}, {2, WindowClose}}, 2, 1, 1)));
    for (const auto& c : cases)
        EXPECT_FALSE(base->IsEqual(*c.Other)) << c.Name;
    // List and rules are the same as in the base, so the difference can only come from the state
    // that Disable changes.
    const TPopWindowPtr disabled = WithItems({{1, WindowOpen}, {2, WindowClose}}, 2, 1, 1);
    disabled->Disable();
    EXPECT_FALSE(base->IsEqual(*disabled)) << "the base attribute";
}

TEST(DynAttrPopWindow, CopiesReplaceTheListWithClones)
{
    // Source and target differ in entries, in two of the rules and in the disabled state. If the
    // copy appended instead of replacing, the target would end with three entries rather than two.
    const TPopWindowPtr source = WithItems({{1, WindowOpen}, {2, WindowClose}}, 2, 3, 1);
    source->Disable();
    const TPopWindowPtr target = WithItems({{9, WindowIconify}}, 1, 1, 1);
    target->AssignFrom(nullptr);
    EXPECT_EQ(target->GetItemCount(), 1) << "a null source changes nothing";
    target->AssignFrom(source.get());
    EXPECT_TRUE(target->IsEqual(*source));
    // Each list owns its entries, so a shared pointer would be released by both.
    EXPECT_NE(target->ItemAt(0), source->ItemAt(0)) << "entries are cloned, not shared";

    // Clone gives back a raw pointer that the caller owns.
    const std::unique_ptr<TDynAttrPopWindow> clone(source->Clone());
    EXPECT_TRUE(clone->IsEqual(*source));
    // Emptying the source afterwards shows that the clone does not depend on it: its two entries
    // must remain.
    source->ClearItems();
    EXPECT_EQ(clone->GetItemCount(), 2);
}

TEST(DynAttrPopWindow, ForEachItemStopsWhenTheContinueFlagIsCleared)
{
    const TPopWindowPtr attr = WithItems({{1, WindowOpen}, {2, WindowClose}, {3, WindowIconify}});
    struct TSeen {
        std::vector<std::uint32_t> Ids;
        std::uint32_t StopAt = 0;
    };
    // Static, so that the lambda below can reach it without a capture; a lambda that captures
    // would not convert to a plain function pointer.
    static TSeen seen;
    // The id is noted before the flag is cleared, so the entry that stops the visit is itself
    // among those seen. The visit may be null, hence the check before the flag is touched.
    const auto record = [](TPopWindowItem* item, TPopWindowVisit* visit) {
        seen.Ids.push_back(item->windowId);
        if (visit != nullptr && item->windowId == seen.StopAt)
            *visit->Continue = 0;
    };
    // StopAt 0 matches no entry, since the ids start at 1. With StopAt 2, entries 1 and 2 are
    // seen, the flag goes to 0 and entry 3 is not reached.
    const struct {
        bool WithFlag;
        std::uint32_t StopAt;
        std::vector<std::uint32_t> Visited;
    } cases[] = {
        {false, 0, {1, 2, 3}},
        {true, 0, {1, 2, 3}},
        {true, 1, {1}},
        {true, 2, {1, 2}},
    };
    for (const auto& c : cases) {
        // The static record outlives each case, so it has to be emptied here or the ids of earlier
        // cases would pile up.
        seen = TSeen{{}, c.StopAt};
        // A fresh flag for each case; one left at 0 by the case before would spoil the next visit.
        unsigned char proceed = 1;
        TPopWindowVisit visit{nullptr, nullptr, 0, &proceed};
        attr->ForEachItem(record, c.WithFlag ? &visit : nullptr);
        EXPECT_EQ(seen.Ids, c.Visited) << c.StopAt;
    }
}

// The visit asks each entry in list order and ends at the first that
// answers true, which it gives back.
TEST(DynAttrPopWindow, ForEachItemUntilStopsAtTheFirstTrue)
{
    // Two entries close, so the search for that action also shows that the first match is returned
    // and the entry after it is not asked.
    const TPopWindowPtr attr =
        WithItems({{1, WindowOpen}, {2, WindowClose}, {3, WindowClose}, {4, WindowIconify}});
    struct TAsked {
        std::vector<std::uint32_t> Ids;
        int Action = 0;
    };
    // Notes the id before answering, so the matching entry appears in Asked too. The state arrives
    // through the user pointer, which must not be null once an entry is asked.
    const auto hasAction = [](const TPopWindowItem* item, void* user) {
        auto& asked = *static_cast<TAsked*>(user);
        asked.Ids.push_back(item->windowId);
        return item->action == asked.Action;
    };
    const struct {
        int Action;
        std::uint32_t Found; // 0: none
        std::vector<std::uint32_t> Asked;
    } cases[] = {
        {WindowOpen, 1, {1}},
        {WindowClose, 2, {1, 2}},
        {WindowIconify, 4, {1, 2, 3, 4}},
        {WindowNoChange, 0, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        TAsked asked{{}, c.Action};
        const TPopWindowItem* found = attr->ForEachItemUntil(hasAction, &asked);
        // No match is mapped to 0, an id that none of the entries uses.
        EXPECT_EQ(found != nullptr ? found->windowId : 0u, c.Found) << c.Action;
        EXPECT_EQ(asked.Ids, c.Asked) << c.Action;
    }
    // With an empty list the callback is not called, so the null user pointer is not dereferenced.
    EXPECT_EQ(WithItems({})->ForEachItemUntil(hasAction, nullptr), nullptr);
}

// The window set is visited only when a rule changes something; the
// entries never stop the visit here, as only the runtime acts on them.
TEST(DynAttrPopWindow, ApplyVisitsTheWindowsOnlyWhenARuleChangesThem)
{
    // Visited is either 0 or all three windows: a window that has its own entry is still passed to
    // the action, as in "if open", where window 1 is listed.
    const struct {
        const char* Name;
        TPopWindowPtr Attr;
        int Visited;
    } cases[] = {
        {"nothing", WithItems({}), 0},
        {"entries only", WithItems({{1, WindowOpen}, {2, WindowClose}}), 0},
        {"if closed", WithItems({}, 0, WindowOpen, 0), 3},
        {"if open", WithItems({{1, WindowOpen}}, WindowIconify, 0, 0), 3},
        {"if iconified", WithItems({{2, WindowClose}}, 0, 0, WindowOpen), 3},
    };
    for (const auto& c : cases) {
        // A new set for each case, so that the count starts at 0.
        TListedWindows windows({{1, "One"}, {2, "Two"}, {3, "Three"}});
        c.Attr->Apply(&windows, 0);
        EXPECT_EQ(windows.Visited, c.Visited) << c.Name;
    }
    // The rule would call for a visit, but there is no set to visit. The check is simply that the
    // call returns.
    WithItems({}, WindowClose)->Apply(nullptr, 0);
}

//
// Record
//

using DynAttrPopWindowRecord = CurrentFileVersionFixture;

Bytes ItemRecord(std::uint32_t windowId, int action)
{
    return NewRecord("TPopWindowItem", Concat({Word32(windowId), Word32(action)}));
}

// The count is given apart from the entries, so a test can state one that does not match them. The
// closing words are the rules for open, closed and iconified windows; their values 2, 1, 3 all
// differ, so a swapped pair would show.
Bytes PopWindowData(const Bytes& items, std::uint32_t count)
{
    return Concat({BasePart(5), Word32(count), items, Word32(2), Word32(1), Word32(3)});
}

TEST_F(DynAttrPopWindowRecord, GoldenBytes)
{
    // The rules must match the fixed words in PopWindowData. The id 40000 is beyond a signed
    // 16-bit number, so a narrowed id would not survive.
    const TPopWindowPtr attr = WithItems({{12, WindowOpen}, {40000, WindowIconify}}, 2, 1, 3);
    BindPlainTag(*attr);
    const Bytes whole =
        Concat({Prefix,
                NewRecord("TDynAttrPopWindow",
                          PopWindowData(Concat({ItemRecord(12, 1), ItemRecord(40000, 3)}), 2))});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) {
                  // Written through a pointer, as the expected bytes hold the prefix and the named
                  // record around the data.
                  os << static_cast<const TDynAttrPopWindow*>(attr.get());
              })),
              Hex(whole));
    const std::unique_ptr<TDynAttrPopWindow> read = ReadDamagedPointer<TDynAttrPopWindow>(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(*attr));
    ExpectEveryCutFails<TDynAttrPopWindow>(whole);
}

TEST_F(DynAttrPopWindowRecord, NullEntriesAreLeftOut)
{
    // The count 3 includes the two null pointers: the reader must consume all three places and
    // keep one entry.
    const Bytes data = PopWindowData(Concat({NullPointer, ItemRecord(12, 1), NullPointer}), 3);
    const std::unique_ptr<TDynAttrPopWindow> read = ReadDamagedPointer<TDynAttrPopWindow>(
        Concat({Prefix, NewRecord("TDynAttrPopWindow", data)}));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetItemCount(), 1);
    EXPECT_TRUE(read->ItemAt(0)->IsEqual(TPopWindowItem(12, WindowOpen)));
    // The last rule comes after the entries, so its value shows that the nulls were consumed and
    // the reader was still in step.
    EXPECT_EQ(read->othersIfIconified, 3);
}

// An entry is owned by its list: one that refers back to another entry
// would be owned twice.
TEST_F(DynAttrPopWindowRecord, EntriesThatReferBackOrOverstateTheCountFail)
{
    const Bytes shared = PopWindowData(Concat({ItemRecord(12, 1), BackReference(2)}), 2);
    EXPECT_EQ(ReadDamagedPointer<TDynAttrPopWindow>(
                  Concat({Prefix, NewRecord("TDynAttrPopWindow", shared)})),
              nullptr);
    // The count is the largest signed 32-bit number, with one entry behind it. Where a second
    // entry should begin stand the rule words, so the read has to fail as a whole and not return a
    // partly filled attribute.
    const Bytes overstated = PopWindowData(ItemRecord(12, 1), 0x7FFFFFFF);
    EXPECT_EQ(ReadDamagedPointer<TDynAttrPopWindow>(
                  Concat({Prefix, NewRecord("TDynAttrPopWindow", overstated)})),
              nullptr);
}

} // namespace
