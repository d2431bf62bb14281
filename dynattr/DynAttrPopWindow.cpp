/*
 * Keeps an ordered, owned list of window entries plus three rules for the remaining windows, and
 * walks them to compare, report, copy, stream or apply them. ForEachItem and ForEachItemUntil take
 * plain function pointers, with the caller's data passed beside them. Apply uses the first for the
 * entries and hands the rules to the window set's own walk; ClosesWindow is built on the second.
 * The loops use entries without a null check, so the list must not hold a null; AddItem and
 * Streamer::Read leave nulls out.
 */
#include "dynattr/DynAttrPopWindow.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DrawWindowSet.h"
#include "foundation/system/MainFrame.h"
#include "foundation/text/HugeBuffer.h"
#include "owl/OwnedPointer.h"

#include <cstdio>
#include <string>

namespace {

const owl::TStreamRegistration<TDynAttrPopWindow> DynAttrPopWindowRegistration;

// The two tables differ only in the capital of "Change"; the report uses the first for entries and
// the second for the rule lines.
const char* const ListWords[] = {"No Change", "Open", "Close", "Iconify"};
const char* const OthersWords[] = {"No change", "Open", "Close", "Iconify"};

// Taking the array by reference to four words makes the compiler reject a table of another length.
// A code outside the range is never used as an index.
const char* WordOf(const char* const (&words)[4], int action)
{
    return action >= WindowNoChange && action <= WindowIconify ? words[action] : "Undefined";
}

void AppendLine(THugeBufferW& report, const char* format, const char* first, const char* second)
{
    char line[1024];
    std::snprintf(line, sizeof line, format, first, second);
    report.Append(line);
}

// The runtime program carries out each entry's action and each rule; here
// the visits take their order and stop as it would, and change nothing.
void ApplyEntry(TPopWindowItem*, TPopWindowVisit*) {}
void ApplyRule(TDrawWindowRef*, void*) {}

} // namespace

const char* WindowActionListWord(int action) { return WordOf(ListWords, action); }

const char* WindowActionOthersWord(int action) { return WordOf(OthersWords, action); }

TDynAttrPopWindow::TDynAttrPopWindow() : TDynAttrGraphic(WindowsKind) {}

TDynAttrPopWindow::TDynAttrPopWindow(owl::streamable_init init) : TDynAttrGraphic(init) {}

TDynAttrPopWindow::~TDynAttrPopWindow() = default;

TDynAttrPopWindow* TDynAttrPopWindow::Clone() const
{
    auto* copy = new TDynAttrPopWindow;
    copy->AssignFrom(this);
    return copy;
}

bool TDynAttrPopWindow::IsEqual(const Object& other) const
{
    const auto* attr = dynamic_cast<const TDynAttrPopWindow*>(&other);
    if (attr == nullptr || !TDynamicAttr::IsEqual(other) || othersIfOpen != attr->othersIfOpen
        || othersIfClosed != attr->othersIfClosed || othersIfIconified != attr->othersIfIconified
        || windowItems.size() != attr->windowItems.size())
        return false;
    // Both lists have the same length here, so the index is valid in both. The same entries in
    // another order compare as unequal.
    for (std::size_t i = 0; i < windowItems.size(); ++i) {
        if (!windowItems[i]->IsEqual(*attr->windowItems[i]))
            return false;
    }
    return true;
}

void TDynAttrPopWindow::AppendReport(THugeBufferW& report) const
{
    report.Append(L"Windows:\r\n");
    if (const TDrawWindowSet* windows = ProjectDrawWindows()) {
        for (const auto& item : windowItems) {
            const TDrawWindowRef* window = windows->FindById(static_cast<int>(item->windowId));
            // A title is padded to 29 characters and followed by a space, so its colon stands in
            // column 31, as it does after the 30-character rule labels. A longer title moves it to
            // the right.
            if (window != nullptr)
                AppendLine(report, "%-29s : %s\r\n", window->GetWindowTitle().c_str(),
                           WindowActionListWord(item->action));
        }
    }
    AppendLine(report, "%s: %s\r\n", "All others if open            ",
               WindowActionOthersWord(othersIfOpen));
    AppendLine(report, "%s: %s\r\n", "All others if closed          ",
               WindowActionOthersWord(othersIfClosed));
    AppendLine(report, "%s: %s\r\n", "All others if iconified       ",
               WindowActionOthersWord(othersIfIconified));
}

void TDynAttrPopWindow::AssignFrom(const TDynAttrPopWindow* source)
{
    // Copying from itself must stop here: clearing windowItems would delete the entries that are
    // about to be cloned.
    if (source == nullptr || source == this)
        return;
    AssignBase(source);
    windowItems.clear();
    for (const auto& item : source->windowItems)
        windowItems.emplace_back(item->Clone());
    othersIfOpen = source->othersIfOpen;
    othersIfClosed = source->othersIfClosed;
    othersIfIconified = source->othersIfIconified;
}

void TDynAttrPopWindow::AddItem(TPopWindowItem* item)
{
    if (item != nullptr)
        windowItems.emplace_back(item);
}

void TDynAttrPopWindow::ForEachItem(TPopWindowItemAction action, TPopWindowVisit* visit) const
{
    for (const auto& item : windowItems) {
        action(item.get(), visit);
        // Tested after the call, so the first entry is visited even when the flag is already 0.
        // The action must not add or remove entries, since the loop is still walking the list.
        if (visit != nullptr && visit->Continue != nullptr && *visit->Continue == 0)
            return;
    }
}

const TPopWindowItem* TDynAttrPopWindow::ForEachItemUntil(TPopWindowItemTest test, void* user) const
{
    for (const auto& item : windowItems) {
        if (test(item.get(), user))
            return item.get();
    }
    return nullptr;
}

int TDynAttrPopWindow::ClosesWindow(int windowId) const
{
    // The lambda captures nothing, which lets it turn into a plain function pointer. The id
    // arrives through an untyped pointer, so the variable behind it has to be a std::uint32_t.
    const auto closes = [](const TPopWindowItem* item, void* id) {
        return item->windowId == *static_cast<const std::uint32_t*>(id)
            && item->action == WindowClose;
    };
    auto id = static_cast<std::uint32_t>(windowId);
    return ForEachItemUntil(closes, &id) != nullptr ? 1 : 0;
}

void TDynAttrPopWindow::Apply(const TDrawWindowSet* windows, int value) const
{
    // A step that sets this to 0 ends the entry visit and also keeps the rules from running. The
    // entries are visited even when the window set is null; the rules are not.
    unsigned char proceed = 1;
    TPopWindowVisit entries{windows, nullptr, value, &proceed};
    ForEachItem(&ApplyEntry, &entries);
    const bool rulesChange = othersIfOpen != WindowNoChange || othersIfClosed != WindowNoChange
        || othersIfIconified != WindowNoChange;
    if (proceed != 0 && rulesChange && windows != nullptr) {
        TPopWindowVisit others{nullptr, this, value, nullptr};
        windows->ForEach(&ApplyRule, &others);
    }
    if (const HWND area = MainFrameClientHandle())
        ArrangeIconicWindows(area);
}

void TDynAttrPopWindow::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrPopWindow& attr = *Target();
    WriteGraphicAttrBasePart(&attr, os);
    os << attr.GetItemCount();
    for (const auto& item : attr.windowItems)
        os << static_cast<const TPopWindowItem*>(item.get());
    os << attr.othersIfOpen << attr.othersIfClosed << attr.othersIfIconified;
}

// The count only bounds the reads: the list ends where the stream fails, and
// a null entry is left out.
void TDynAttrPopWindow::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrPopWindow& attr = *Target();
    attr.windowItems.clear();
    ReadGraphicAttrBasePart(&attr, is);
    int count = 0;
    is >> count;
    // A negative count makes no reads. A count of 3 with a null second entry leaves 2 entries in
    // the list.
    for (int i = 0; i < count && is.Good(); ++i) {
        if (std::unique_ptr<TPopWindowItem> item = owl::ReadOwnedPointer<TPopWindowItem>(is))
            attr.windowItems.push_back(std::move(item));
    }
    is >> attr.othersIfOpen >> attr.othersIfClosed >> attr.othersIfIconified;
}
