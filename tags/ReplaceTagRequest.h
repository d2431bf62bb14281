#pragma once
// A Replace Tags request: what the user asked the Replace Tag dialog to
// change, read by every party of the run (each draw window's replace, the
// project-wide lists' replace walkers, the undo record of the run). The
// dialog fills it; code that needs a request without the dialog fills one
// directly.
//
// Offset mode exists for the table and bit index searches only: the find
// value 0 and the replace value -1, with the amount in the matching offset
// field.

#include "tags/ReplaceTagReport.h"

#include <cwchar>

class TController;
class TQuelan200Tag;
class TVantikStringW;

struct TReplaceTagRequest {
    enum TScope : int { ScopeAllWindows = 0, ScopeChosenGraphics = 1, ScopeEntireProject = 2 };
    enum TSearch : int {
        SearchControlEngine = 0,
        SearchItemName = 1,
        SearchTableIndex = 2,
        SearchBitIndex = 3,
        SearchRefreshGroup = 4,
        SearchExactText = 5,
    };
    // The texts hold at most this many characters and a NUL.
    static constexpr int MaxText = 50;

    int SearchScope = ScopeAllWindows;
    int SearchFor = SearchControlEngine;
    // Not owned; null when none was chosen.
    const TController* FindEngine = nullptr;
    const TController* ReplaceEngine = nullptr;
    int FindTableIndex = -1;
    int ReplaceTableIndex = -1;
    int FindBitIndex = -1;
    int ReplaceBitIndex = -1;
    int FindRefreshGroup = -1;
    int ReplaceRefreshGroup = -1;
    // Offset mode's signed amounts: -64..64 for bits, -32767..32767 for
    // table elements.
    int BitIndexOffset = 0;
    int TableIndexOffset = 0;
    // The item name (item-name search) or the text in tag names (exact
    // text), in the ANSI code page. (The four texts are named apart from the
    // common-dialog macros FindText and ReplaceText.)
    char FindString[MaxText + 1] = {};
    char ReplaceString[MaxText + 1] = {};
    // The exact text as typed, for object names and texts.
    wchar_t FindStringW[MaxText + 1] = {};
    wchar_t ReplaceStringW[MaxText + 1] = {};
    // Exact text: change tag names, object names and texts, or both.
    int InTags = 0;
    int InObjectText = 0;
    int InEverywhere = 0;

    // Whether the exact-text search changes tag names, and object texts.
    bool ChangesTagNames() const { return InTags != 0 || InEverywhere != 0; }
    bool ChangesObjectText() const { return InObjectText != 0 || InEverywhere != 0; }
    // Offset mode of the table or bit index search.
    bool IsTableOffset() const { return FindTableIndex == 0 && ReplaceTableIndex == -1; }
    bool IsBitOffset() const { return FindBitIndex == 0 && ReplaceBitIndex == -1; }
    // Whether the search reaches an attribute's further tags (the file-name
    // tags of recipe attributes, the appended tag of an application
    // attribute) besides its bound tag: every search but the refresh group,
    // which only says how often the scanner reads the bound tag.
    bool ReachesFurtherTags() const { return SearchFor != SearchRefreshGroup; }
};

// The exact-text search on one tag: the first occurrence of FindString in
// the item name (case-sensitive) becomes ReplaceString when the name so
// changed resolves in the engine's strategy; the tag then gets the new
// object id and item addresses and is counted as replaced. An unbound tag
// (object id -1) and a name without the text are left alone. False only
// when the changed name does not resolve; the caller records the failure.
bool ReplaceTagNameText(const TReplaceTagRequest& request, TQuelan200Tag& tag);

// The exact-text search on one wide name: the first occurrence of FindStringW
// becomes ReplaceStringW. Names are neither counted nor failures.
void ReplaceNameText(const TReplaceTagRequest& request, TVantikStringW& name);

// How the project-wide lists apply a request to one control-engine tag
// reference: the engine, whole item name, element index, bit index or
// refresh group that the request finds is replaced (the index and group
// searches only when find and replace differ), the exact-text search only
// when it changes tag names. Offset mode is the selection replace's own
// and changes nothing here. A failed exact-text change is recorded under
// textFailureKind (the report's object kind; by default the kind being
// walked); the tag's own replace operations record their failures under the
// kind being walked.
//
// Every change that these and ReplaceTagNameText make is counted in
// TQuelan200Tag::ReplacedTagCount, the lists' count of changed tags that the
// Replace Tags command resets before a run and adds to its total after it.
void ReplaceTagByRequest(const TReplaceTagRequest& request, TQuelan200Tag& tag,
                         int textFailureKind = TReplaceTagReport::CurrentKind);
