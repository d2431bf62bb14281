/*
 * Gathers one find-and-replace request from a dialog: where to look, what kind of thing to look
 * for, and the old and new values. The radio buttons' handlers record the choice in SearchScope or
 * SearchFor, and UpdateControls shows the fields that the kind of search needs. On OK, CanClose
 * has ReadSearch turn those fields into the request's members and then asks for consent if the
 * whole project is the target. Entries of the tag lists point to records owned by ItemRecords, so
 * the records must live as long as the entries do.
 */
#include "dialogs/tags/ReplaceTagDialog.h"

#include "dialogs/tags/ProjectEngineEntries.h"
#include "editor/ConDrawWindow.h"
#include "editor/EditorFrame.h"
#include "foundation/system/MainFrame.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/WaitCursor.h"
#include "owl/Module.h"
#include "owl/Thread.h"
#include "owl/Validator.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/tags/ReplaceTagDialogIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"
#include "ui/EditReaders.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <exception>
#include <string>

namespace {

constexpr int HelpContext = 16200;
// The bounds of the number fields' validator, and of what each search reads.
constexpr int MaxNumber = 1000000;
constexpr int MaxBitIndex = 63;
constexpr int MaxRefreshGroup = 13;
// The readers take at most 10 characters (and the NUL).
constexpr int NumberChars = 11;
// The offset ranges of the two index searches.
constexpr int TableOffsetLimit = 32767;
constexpr int BitOffsetLimit = 64;
// A tag entry holds at most 255 characters.
constexpr int TagEntrySize = 256;

// The states of "Tags" and "Text on Window Objects" kept while "Everywhere"
// is checked; program-wide, so they outlive the dialog.
std::uint16_t SavedInTags = 0;
std::uint16_t SavedInObjectText = 0;

// The controls each "Find what" / "Replace with" row holds in one place.
constexpr int EngineLists[] = {IDC_REPLACE_FIND_ENGINE, IDC_REPLACE_WITH_ENGINE};
constexpr int NumberFields[] = {IDE_REPLACE_FIND_NUMBER, IDE_REPLACE_WITH_NUMBER};
constexpr int TagLists[] = {IDC_REPLACE_FIND_TAG, IDC_REPLACE_WITH_TAG};
constexpr int TextFields[] = {IDE_REPLACE_FIND_TEXT, IDE_REPLACE_WITH_TEXT};
constexpr int OffsetControls[] = {IDT_REPLACE_OFFSET, IDE_REPLACE_OFFSET, IDU_REPLACE_OFFSET};
constexpr int OptionChecks[] = {IDX_REPLACE_IN_TAGS, IDX_REPLACE_IN_OBJECTS,
                                IDX_REPLACE_EVERYWHERE};

constexpr const char* ProjectQuestion = "This cannot be undone.\nDo you want to continue?";

// Rebuilds the control-engine list's tag index on a thread of its own.
class TTagIndexRebuild : public owl::TThread {
  public:
    // Only a reference is kept, so the list must outlive the thread; RebuildTagIndexAndWait sees
    // to that by waiting for the thread's exit.
    explicit TTagIndexRebuild(TControllerList& list) : List(list) {}

  protected:
    int Run() override
    {
        List.RebuildTagIndex();
        return 0;
    }

  private:
    TControllerList& List;
};

// The rebuild runs on a worker that the caller waits for at once, so
// nothing else touches the list meanwhile; a worker that cannot be started
// leaves the rebuild to the caller's thread.
void RebuildTagIndexAndWait(TControllerList& list)
{
    TTagIndexRebuild rebuild(list);
    if (rebuild.Start() == nullptr) {
        list.RebuildTagIndex();
        return;
    }
    rebuild.WaitForExit();
    // An exception on the worker cannot reach the caller by itself. Rethrowing it here makes a
    // failed rebuild look the same whether it ran on the worker or on this thread.
    if (rebuild.GetFailure())
        std::rethrow_exception(rebuild.GetFailure());
}

// Tests the control's own style bit. IsWindowVisible would also require the dialog to be visible,
// which it need not be while it is being set up.
bool IsShown(HWND control) { return (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0; }

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TReplaceTagDialog, TMMIDialog)
    EV_BN_CLICKED(IDR_REPLACE_ALL_WINDOWS, CmAllWindows),
    EV_BN_CLICKED(IDR_REPLACE_CHOSEN, CmChosenGraphics),
    EV_BN_CLICKED(IDR_REPLACE_PROJECT, CmEntireProject),
    EV_BN_CLICKED(IDR_REPLACE_ENGINE, CmControlEngine),
    EV_BN_CLICKED(IDR_REPLACE_ITEM_NAME, CmItemName),
    EV_BN_CLICKED(IDR_REPLACE_TABLE_INDEX, CmTableIndex),
    EV_BN_CLICKED(IDR_REPLACE_BIT_INDEX, CmBitIndex),
    EV_BN_CLICKED(IDR_REPLACE_REFRESH_GROUP, CmRefreshGroup),
    EV_BN_CLICKED(IDR_REPLACE_EXACT_TEXT, CmExactText),
    EV_EN_CHANGE(IDE_REPLACE_FIND_NUMBER, EnFindNumberChange),
    EV_EN_CHANGE(IDE_REPLACE_WITH_NUMBER, EnReplaceNumberChange),
    EV_BN_CLICKED(IDX_REPLACE_EVERYWHERE, ToggleEverywhere),
    EV_CBN_SELCHANGE(IDC_REPLACE_FIND_TAG, FillReplacementTags),
END_RESPONSE_TABLE;
// clang-format on

TReplaceTagDialog::TReplaceTagDialog(owl::TWindow* parent)
    : TMMIDialog(parent, IDD_REPLACE_TAG),
      MainWindow(parent != nullptr && parent->GetHandle() != nullptr
                         && parent->GetHandle() == MainFrameHandle()
                     ? parent
                     : nullptr),
      ChosenGraphics(this, IDR_REPLACE_CHOSEN), EntireProject(this, IDR_REPLACE_PROJECT),
      FindEngines(this, IDC_REPLACE_FIND_ENGINE), ReplaceEngines(this, IDC_REPLACE_WITH_ENGINE),
      FindNumber(this, IDE_REPLACE_FIND_NUMBER), ReplaceNumber(this, IDE_REPLACE_WITH_NUMBER),
      Offset(this, IDE_REPLACE_OFFSET), OffsetUpDown(this, IDU_REPLACE_OFFSET),
      OffsetLabel(this, IDT_REPLACE_OFFSET), FindTags(this, IDC_REPLACE_FIND_TAG),
      ReplaceTags(this, IDC_REPLACE_WITH_TAG), TagsCheck(this, IDX_REPLACE_IN_TAGS),
      ObjectsCheck(this, IDX_REPLACE_IN_OBJECTS), EverywhereCheck(this, IDX_REPLACE_EVERYWHERE)
{
    // Each holds an entry for every item of an engine, or of all engines.
    FindTags.SetRouted(false);
    // Applies to both tag lists, each of which can grow to thousands of entries.
    ReplaceTags.SetRouted(false);
}

TReplaceTagDialog::~TReplaceTagDialog() = default;

int TReplaceTagDialog::GetHelpContextId(int) const { return HelpContext; }

void TReplaceTagDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    // The index is rebuilt only when it is empty, so a later opening of the dialog does not pay
    // for it again while the index is kept.
    if (TControllerList* engines = GetControllerList();
        engines != nullptr && engines->GetTagIndex().empty())
        RebuildTagIndexAndWait(*engines);
    // The two text fields are used through bare handles, as ReadText needs both the wide and the
    // narrow window calls. They start hidden because the first search is for a control engine.
    FindTextEdit = GetDlgItem(IDE_REPLACE_FIND_TEXT);
    ReplaceTextEdit = GetDlgItem(IDE_REPLACE_WITH_TEXT);
    // A text longer than the request holds cannot be typed, so none is cut.
    for (const HWND edit : {FindTextEdit, ReplaceTextEdit}) {
        ::SendMessageA(edit, EM_LIMITTEXT, MaxText, 0);
        ShowWindow(edit, SW_HIDE);
    }
    InTags = 0;
    InObjectText = 0;
    InEverywhere = 0;
    for (owl::TComboBox* list : {&FindEngines, &ReplaceEngines}) {
        AddProjectEngines(*list);
        list->SetSelIndex(0);
    }
    // Setting a radio button by code sends no click, so the matching handler is called by hand
    // each time; otherwise SearchScope and SearchFor would not follow the buttons.
    if (HasChosenGraphics()) {
        ChosenGraphics.Check();
        CmChosenGraphics();
    } else {
        EntireProject.Check();
        CmEntireProject();
    }
    // CheckRadioButton clears every id from the first to the last one given, so the ids of the
    // search kinds must be consecutive and those of the scope buttons must lie outside them.
    CheckRadioButton(Handle, IDR_REPLACE_ENGINE, IDR_REPLACE_EXACT_TEXT, IDR_REPLACE_ENGINE);
    CmControlEngine();
}

bool TReplaceTagDialog::HasChosenGraphics() const
{
    // MainWindow is null unless the dialog's parent is the main frame, so a dialog opened from
    // elsewhere starts with the entire project. The same happens without an active draw window or
    // a selection in it.
    const TEditorFrame* frame = MainWindow != nullptr ? EditorFrame() : nullptr;
    const TConDrawWindow* window = frame != nullptr ? frame->GetActiveDrawWindow() : nullptr;
    return window != nullptr && window->GetSelectionCount() > 0;
}

void TReplaceTagDialog::ShowControl(int id, bool shown) const
{
    ShowWindow(GetDlgItem(id), shown ? SW_SHOW : SW_HIDE);
}

void TReplaceTagDialog::EnableControl(int id, bool enabled) const
{
    EnableWindow(GetDlgItem(id), enabled ? TRUE : FALSE);
}

void TReplaceTagDialog::CmAllWindows()
{
    SearchScope = ScopeAllWindows;
    LeaveIndexSearches();
}

void TReplaceTagDialog::CmChosenGraphics()
{
    SearchScope = ScopeChosenGraphics;
    // The table and bit index searches are offered for chosen graphics only; the other two scopes
    // take them away through LeaveIndexSearches.
    for (const int id : {IDR_REPLACE_TABLE_INDEX, IDR_REPLACE_BIT_INDEX})
        EnableControl(id, true);
}

void TReplaceTagDialog::CmEntireProject()
{
    SearchScope = ScopeEntireProject;
    LeaveIndexSearches();
    UpdateControls();
}

void TReplaceTagDialog::LeaveIndexSearches()
{
    // Both buttons have to be disabled, so the loop notes whether one was chosen and runs on to
    // the end.
    bool indexChosen = false;
    for (const int id : {IDR_REPLACE_TABLE_INDEX, IDR_REPLACE_BIT_INDEX}) {
        EnableControl(id, false);
        indexChosen = indexChosen || IsDlgButtonChecked(Handle, id) == BST_CHECKED;
    }
    if (!indexChosen)
        return;
    // A disabled radio button keeps its check, and SearchFor would still name the index search.
    // The choice therefore falls back to the control engine; any other search is left as it is.
    CheckRadioButton(Handle, IDR_REPLACE_ENGINE, IDR_REPLACE_EXACT_TEXT, IDR_REPLACE_ENGINE);
    CmControlEngine();
}

void TReplaceTagDialog::CmControlEngine()
{
    SearchFor = SearchControlEngine;
    UpdateControls();
}

void TReplaceTagDialog::CmItemName()
{
    SearchFor = SearchItemName;
    // The tag lists are filled only when this search is chosen, since that visits every engine's
    // items, and they are filled anew at each choice.
    FillTagLists();
    UpdateControls();
}

void TReplaceTagDialog::CmTableIndex() { ChooseIndexSearch(SearchTableIndex, TableOffsetLimit); }

void TReplaceTagDialog::CmBitIndex() { ChooseIndexSearch(SearchBitIndex, BitOffsetLimit); }

// Shared by the two index searches, which differ only in their code and in how far the offset may
// go to either side of zero.
void TReplaceTagDialog::ChooseIndexSearch(int search, int offsetLimit)
{
    SearchFor = search;
    OffsetUpDown.SetRange(-offsetLimit, offsetLimit);
    // The position is reset because the searches share the control: an offset of 500 left from a
    // table search would lie outside the 64 of a bit search.
    OffsetUpDown.SetPos(0);
    UpdateControls();
}

void TReplaceTagDialog::CmRefreshGroup()
{
    SearchFor = SearchRefreshGroup;
    UpdateControls();
}

void TReplaceTagDialog::CmExactText()
{
    SearchFor = SearchExactText;
    // Starting values for this search; ReadExactText replaces them with the state of the check
    // boxes on OK.
    InTags = 0;
    InObjectText = 0;
    InEverywhere = 1;
    UpdateControls();
}

// Brings the controls in line with SearchFor. The optional ones are hidden first and then the
// current search shows its own, so the result does not depend on which search was chosen before.
void TReplaceTagDialog::UpdateControls()
{
    for (const int id : OffsetControls)
        ShowControl(id, false);
    for (const int id : TagLists)
        ShowControl(id, false);
    for (const int id : OptionChecks)
        ShowControl(id, false);
    // The old validators go first, so that a search without number fields is left with none.
    FindNumber.SetValidator(nullptr);
    ReplaceNumber.SetValidator(nullptr);
    for (const int id : TextFields)
        ShowControl(id, false);

    const bool engines = SearchFor == SearchControlEngine;
    const bool indexes = SearchFor == SearchTableIndex || SearchFor == SearchBitIndex;
    // The refresh group search shares the number fields with the index searches but has no offset
    // controls.
    const bool numbers = indexes || SearchFor == SearchRefreshGroup;
    for (const int id : EngineLists)
        ShowControl(id, engines);
    for (const int id : NumberFields)
        ShowControl(id, numbers);
    // The validator's bounds, 0 to 1000000, are the same for all three number searches. The
    // tighter limits, such as 63 for a bit and 13 for a refresh group, are applied when OK reads
    // the fields.
    if (numbers)
        for (owl::TEdit* field : {&FindNumber, &ReplaceNumber})
            field->SetValidator(std::make_unique<owl::TRangeValidator>(0, MaxNumber));
    switch (SearchFor) {
        case SearchItemName:
            for (const int id : TagLists)
                ShowControl(id, true);
            break;
        case SearchTableIndex:
        case SearchBitIndex:
            for (const int id : OffsetControls)
                ShowControl(id, true);
            OffsetLabel.SetText("Offset By:");
            break;
        case SearchExactText:
            for (const int id : TextFields)
                ShowControl(id, true);
            // The label of the offset field serves here as the heading of the three options, so it
            // gets a new text and is shown without the field.
            OffsetLabel.SetText("Where:");
            ShowControl(IDT_REPLACE_OFFSET, true);
            for (const int id : OptionChecks)
                ShowControl(id, true);
            // Checking the box by code sends no click, so its handler is called directly.
            EverywhereCheck.Check();
            ToggleEverywhere();
            EnableControl(IDX_REPLACE_IN_TAGS, true);
            EnableControl(IDX_REPLACE_IN_OBJECTS, true);
            break;
        default:
            break;
    }
}

// Everywhere takes the place of the two narrower options. With Tags checked and the other clear,
// checking Everywhere saves 1 and 0 and clears both; unchecking it puts the check back on Tags.
void TReplaceTagDialog::ToggleEverywhere()
{
    const bool everywhere = EverywhereCheck.IsChecked();
    if (everywhere) {
        SavedInTags = static_cast<std::uint16_t>(TagsCheck.GetCheck());
        SavedInObjectText = static_cast<std::uint16_t>(ObjectsCheck.GetCheck());
        TagsCheck.Uncheck();
        ObjectsCheck.Uncheck();
    } else {
        TagsCheck.SetCheck(SavedInTags);
        ObjectsCheck.SetCheck(SavedInObjectText);
    }
    EnableControl(IDX_REPLACE_IN_TAGS, !everywhere);
    EnableControl(IDX_REPLACE_IN_OBJECTS, !everywhere);
}

void TReplaceTagDialog::EnFindNumberChange() { EnableOffsetBy(FindNumber); }

void TReplaceTagDialog::EnReplaceNumberChange() { EnableOffsetBy(ReplaceNumber); }

// An index search works either with two numbers or with an offset. Text in the changed field
// disables the offset controls and an empty field enables them, and ReadIndexes later takes that
// enabled state as the choice between the two.
void TReplaceTagDialog::EnableOffsetBy(const owl::TEdit& field)
{
    // The refresh group search uses the same number fields with the offset controls hidden, and
    // then there is nothing to switch.
    if (!IsShown(OffsetUpDown.GetHandle()))
        return;
    // Only the first character matters, so it does no harm if a longer text is cut to 15.
    char text[16] = {};
    GetWindowTextA(field.GetHandle(), text, sizeof text);
    for (const int id : OffsetControls)
        EnableControl(id, text[0] == '\0');
}

void TReplaceTagDialog::FillTagLists()
{
    const TWaitCursor wait;
    // The entries hold pointers to the records, so both lists are emptied before the records are
    // freed.
    FindTags.ClearList();
    ReplaceTags.ClearList();
    ItemRecords.clear();
    const TControllerList* engines = GetControllerList();
    TStrategyMgr* strategies = GetStrategyMgr();
    std::vector<TTagEntry> entries;
    if (engines != nullptr && strategies != nullptr)
        for (int slot = 0; slot < TControllerList::SlotCount; ++slot) {
            const TController* engine = engines->At(slot);
            const TStrategyTypeLists* lists = engine != nullptr
                ? strategies->GetTypeLists(engine->GetId(), Handle, false, false)
                : nullptr;
            // An engine without type lists is passed over by the null test in the loop condition,
            // and so is an empty slot.
            for (int type = FirstItemType(); lists != nullptr && type <= LastItemType(); ++type)
                if (const TTagList* tags = lists->FindTypeList(type)) {
                    // Each record is allocated on its own, so its address stays valid in the
                    // entries when the vector grows. One record serves all the tags of one engine
                    // and item type.
                    ItemRecords.push_back(
                        std::make_unique<TItemRecord>(TItemRecord{engine->GetId(), type}));
                    CollectTagEntries(*engine, *tags, *ItemRecords.back(), entries);
                }
        }
    // The entries of all engines are gathered first and sorted as one list, so the engines' order
    // is not that of their slots.
    FillTagList(FindTags, entries);
    // A selection made by code sends no change message, so the replacement list stays empty until
    // the user picks a tag.
    FindTags.SetSelIndex(0);
}

// Offers as replacements only tags of the same engine and item type as the tag to find, which the
// selected entry's record names.
void TReplaceTagDialog::FillReplacementTags()
{
    // Without a selection there is no record to go by, and the replacement list keeps what it has.
    const int selected = FindTags.GetSelIndex();
    if (selected < 0)
        return;
    const auto* record = reinterpret_cast<const TItemRecord*>(FindTags.GetItemData(selected));
    ReplaceTags.ClearList();
    const TControllerList* engines = GetControllerList();
    TStrategyMgr* strategies = GetStrategyMgr();
    // The record holds an id and not a pointer, so the engine is looked up again; one that is no
    // longer found leaves the list empty.
    const TController* engine = engines != nullptr ? engines->FindById(record->EngineId) : nullptr;
    const TStrategyTypeLists* lists = engine != nullptr && strategies != nullptr
        ? strategies->GetTypeLists(engine->GetId(), Handle, false, false)
        : nullptr;
    if (const TTagList* tags = lists != nullptr ? lists->FindTypeList(record->ItemType) : nullptr) {
        std::vector<TTagEntry> entries;
        // The new entries share the record of the tag to find, which is right for them as well
        // because engine and type are the same.
        CollectTagEntries(*engine, *tags, *record, entries);
        FillTagList(ReplaceTags, entries);
    }
    ReplaceTags.SetSelIndex(0);
}

void TReplaceTagDialog::CollectTagEntries(const TController& engine, const TTagList& tags,
                                          const TItemRecord& record,
                                          std::vector<TTagEntry>& entries)
{
    // Appends to the entries, as FillTagLists calls this once for each type of each engine.
    entries.reserve(entries.size() + tags.Count());
    std::string entry = std::string(engine.GetName()) + ':';
    const std::size_t prefix = entry.size();
    wchar_t wide[TagEntrySize] = {};
    for (std::size_t i = 0; i < tags.Count(); ++i) {
        const auto* tag = dynamic_cast<const TQuelan200Tag*>(tags.At(i));
        if (tag == nullptr)
            continue;
        // The text is cut back to "engine:" and the next name is added, which avoids building the
        // prefix again for each tag.
        entry.resize(prefix);
        entry += tag->GetName();
        // At most 255 bytes are converted. As the length is given, no NUL is written or counted,
        // and the text is built from the returned length; a failed conversion gives an empty
        // entry.
        const int length = MultiByteToWideChar(
            CP_ACP, 0, entry.data(),
            static_cast<int>(std::min<std::size_t>(entry.size(), TagEntrySize - 1)), wide,
            TagEntrySize - 1);
        // The sort key stays empty here and is worked out in FillTagList.
        entries.push_back({std::wstring(wide, static_cast<std::size_t>(length)), {}, &record});
    }
}

// A sorted list orders its texts as CompareString does in the user's locale,
// not minding case, which is the order of their sort keys. The entries are
// sorted so and inserted at the end, which a sorted list takes as it is: an
// entry added to it is compared with a dozen others to find its place. The
// control is driven by its handle, as thousands of entries are added.
void TReplaceTagDialog::FillTagList(owl::TComboBox& list, std::vector<TTagEntry>& entries)
{
    std::size_t characters = 0;
    for (TTagEntry& entry : entries) {
        const int size = static_cast<int>(entry.Text.size());
        // The first call has no buffer and only returns the size. For a sort key that size is in
        // bytes and not in wide characters, which is why the key is a byte string and the second
        // call needs a cast.
        entry.Key.resize(static_cast<std::size_t>(
            LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, entry.Text.c_str(),
                         size, nullptr, 0)));
        LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, entry.Text.c_str(), size,
                     reinterpret_cast<LPWSTR>(entry.Key.data()),
                     static_cast<int>(entry.Key.size()));
        // One more for each text's closing NUL; the total is turned into bytes for CB_INITSTORAGE,
        // which lets the control reserve its memory once.
        characters += entry.Text.size() + 1;
    }
    // Stable, so entries with equal keys keep the order in which they were collected.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TTagEntry& a, const TTagEntry& b) { return a.Key < b.Key; });
    const HWND handle = list.GetHandle();
    const owl::TListFill fill(list);
    ::SendMessageW(handle, CB_INITSTORAGE, entries.size(), characters * sizeof(wchar_t));
    for (const TTagEntry& entry : entries) {
        const LRESULT index = ::SendMessageW(handle, CB_INSERTSTRING, WPARAM(-1),
                                             reinterpret_cast<LPARAM>(entry.Text.c_str()));
        // CB_ERR and CB_ERRSPACE are both negative. The entries added so far stay and the rest are
        // left out.
        if (index < 0)
            break;
        ::SendMessageW(handle, CB_SETITEMDATA, WPARAM(index),
                       reinterpret_cast<LPARAM>(entry.Record));
    }
}

// The number fields' validators filter what is typed; OK leaves the empty
// fields of offset mode to the readers, which check more closely.
bool TReplaceTagDialog::CanClose()
{
    // The fields are read first, so the question is put only for a request that can be carried
    // out. Answering No keeps the dialog open with everything as typed.
    if (!ReadSearch())
        return false;
    return SearchScope != ScopeEntireProject
        || ShowMessageBox(Handle, ProjectQuestion, "Replace", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Fills only the members that belong to the chosen search; the others keep their values, so a user
// of the request has to go by SearchFor. False means that a field was refused and the user has
// been told.
bool TReplaceTagDialog::ReadSearch()
{
    switch (SearchFor) {
        case SearchControlEngine:
            FindEngine = SelectedEngine(FindEngines);
            ReplaceEngine = SelectedEngine(ReplaceEngines);
            return true;
        case SearchItemName:
            ReadTagName(FindTags, FindString);
            ReadTagName(ReplaceTags, ReplaceString);
            return true;
        case SearchTableIndex:
            return ReadIndexes(FindTableIndex, ReplaceTableIndex, TableIndexOffset, MaxNumber,
                               "Find Table Index", "Replace Table Index");
        case SearchBitIndex:
            return ReadIndexes(FindBitIndex, ReplaceBitIndex, BitIndexOffset, MaxBitIndex,
                               "Find Bit Index", "Replace Bit Index");
        case SearchRefreshGroup:
            return ReadNumbers(FindRefreshGroup, ReplaceRefreshGroup, MaxRefreshGroup,
                               "Find Refresh Group", "Replace Refresh Group");
        case SearchExactText:
            return ReadExactText();
        default:
            return true;
    }
}

// Null when nothing is selected or the engine is no longer in the list, and ReadSearch accepts
// that without a message.
TController* TReplaceTagDialog::SelectedEngine(const owl::TComboBox& list) const
{
    const TControllerList* engines = GetControllerList();
    const int selected = list.GetSelIndex();
    return engines != nullptr && selected >= 0
        ? engines->FindById(static_cast<int>(list.GetItemData(selected)))
        : nullptr;
}

// The engine goes before the tag name is taken, not after the text is cut to
// the request's length: "engine:name" may pass 50 characters where the name
// does not, and a cut name may name another item.
void TReplaceTagDialog::ReadTagName(const owl::TComboBox& list, char (&name)[MaxText + 1])
{
    const int selected = list.GetSelIndex();
    // Without a selection the text in the control itself is taken, so a typed name works too.
    std::string text = selected >= 0 ? list.GetString(selected) : list.GetText();
    // "Line1:Pump" gives "Pump". The cut is at the first colon, so a later one stays in the name;
    // a text without a colon is taken whole.
    if (const std::size_t colon = text.find(':'); colon != std::string::npos)
        text.erase(0, colon + 1);
    // strncpy adds no NUL when the text fills all MaxText places, so the last element has to be
    // zero beforehand.
    std::memset(name, 0, sizeof name);
    std::strncpy(name, text.c_str(), MaxText);
}

bool TReplaceTagDialog::ReadIndexes(int& find, int& replace, int& offset, int maximum,
                                    const char* findTitle, const char* replaceTitle)
{
    // EnableOffsetBy disables the offset controls once a number has been typed, so a disabled one
    // means that the two numbers count.
    if (IsWindowEnabled(OffsetUpDown.GetHandle()) == FALSE)
        return ReadNumbers(find, replace, maximum, findTitle, replaceTitle);
    // In offset mode the numbers get fixed values. The -1 cannot come from ReadNumbers, whose
    // range starts at 0, so it tells the two modes apart.
    find = 0;
    replace = -1;
    offset = OffsetUpDown.GetPos();
    return true;
}

bool TReplaceTagDialog::ReadNumbers(int& find, int& replace, int maximum, const char* findTitle,
                                    const char* replaceTitle)
{
    // The second field is read only when the first is accepted, so the user gets one message at a
    // time.
    return ReadField(Handle, FindNumber, find,
                     TFieldRead<int>(NumberChars, findTitle).Required().Range(0, maximum))
        && ReadField(Handle, ReplaceNumber, replace,
                     TFieldRead<int>(NumberChars, replaceTitle).Required().Range(0, maximum));
}

bool TReplaceTagDialog::ReadExactText()
{
    // Clearing Everywhere can leave all three options off, and such a search would have nowhere to
    // look.
    if (!TagsCheck.IsChecked() && !ObjectsCheck.IsChecked() && !EverywhereCheck.IsChecked()) {
        ShowRefusal(EverywhereCheck.GetHandle(), "No Option Selected",
                    "Select an option or click Cancel");
        return false;
    }
    InTags = TagsCheck.IsChecked() ? 1 : 0;
    InObjectText = ObjectsCheck.IsChecked() ? 1 : 0;
    InEverywhere = EverywhereCheck.IsChecked() ? 1 : 0;
    // The options are stored before the texts are read, and the replacement is read only after the
    // text to find has been accepted. Neither may be empty.
    return ReadText(FindTextEdit, FindStringW, FindString, "Please enter text to find")
        && ReadText(ReplaceTextEdit, ReplaceStringW, ReplaceString, "Please enter text to replace");
}

bool TReplaceTagDialog::ReadText(HWND edit, wchar_t (&wide)[MaxText + 1],
                                 char (&narrow)[MaxText + 1], const char* missingText)
{
    std::wmemset(wide, L'\0', MaxText + 1);
    // The wide text is preferred because it keeps characters outside the system code page. The
    // narrow call is made only when this one yields nothing.
    if (GetWindowTextW(edit, wide, MaxText + 1) > 0)
        return true;
    std::memset(narrow, 0, sizeof narrow);
    if (GetWindowTextA(edit, narrow, MaxText + 1) == 0) {
        ShowRefusal(edit, "No Text Entered", missingText);
        // Puts the cursor in the empty field, ready for typing.
        FocusControl(GetDlgCtrlID(edit));
        return false;
    }
    // With a length of -1 the closing NUL is converted too. The line after it closes the buffer in
    // any case.
    MultiByteToWideChar(CP_ACP, 0, narrow, -1, wide, MaxText + 1);
    wide[MaxText] = L'\0';
    return true;
}

// Points a balloon at the control concerned. It only informs; the dialog stays open because the
// callers return false.
void TReplaceTagDialog::ShowRefusal(HWND control, const char* title, const char* text) const
{
    CXBalloonMsg::Show(title, text, control, Handle, owl::TModule::Program(), TTI_ERROR);
}
