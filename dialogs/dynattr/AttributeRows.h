#pragma once
// The rows of the attribute lists that both graphic attribute dialogs show:
// what a row holds and says, the kinds that have rows, the stale status
// attributes dropped before the lists are filled, a moved instance row, and
// the tips of the rows.
//
// Row data: (instance << 16) | kind. Instance 0 is a kind's first
// attribute (the kind's own row), instance n its n-th extra instance, whose
// row is indented below the kind's row.

#include "owl/ListViewCtrl.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

class TDynObjInterface;
class TDynamicAttr;
class TGraphic;

inline int RowKind(LPARAM data) { return int(data & 0xFFFF); }
inline int RowInstance(LPARAM data) { return int(data >> 16); }
inline LPARAM AttributeRowData(int kind, int instance) { return (LPARAM(instance) << 16) | kind; }

// The operator list's small images: none, a boxed plus (a kind with
// instances, collapsed) and a boxed minus (expanded).
inline constexpr int NoRowImage = 0;
inline constexpr int CollapsedRowImage = 1;
inline constexpr int ExpandedRowImage = 2;

// Send Value, Send Discrete and Send String may have several instances.
bool IsInstanceKind(int kind);
// An attribute that exists and is enabled.
bool IsEnabledAttribute(const TDynamicAttr* attr);

// Text In has a row unless the graphic is a button whose caption has no '#'
// to show the value in.
bool ListsTextIn(const TGraphic* graphic);
// A text label whose text has no '#' for a Read and Clear's value.
bool IsLabelWithoutPlaceholder(const TGraphic* graphic);

// Deletes a Control Engine Status attribute none of whose engines exists
// (an empty list included), and a Display Control Engine Status attribute
// whose engine does not.
void RemoveStaleEngineStatus(TDynObjInterface& attributes);

// A row with its text, row data, small image (none when negative) and indent.
void InsertAttributeRow(owl::TListViewCtrl& list, int row, const std::string& text, LPARAM data,
                        int image, int indent);
int RowSmallImage(const owl::TListViewCtrl& list, int row);
void SetRowSmallImage(owl::TListViewCtrl& list, int row, int image);

// The display name of the attribute's control-engine tag; empty for none.
std::string AttributeTagName(const TDynamicAttr* attr);
// The text of an instance row: its instance's tag name, or "<available>"
// when it has none or does not exist (the place for a new instance).
std::string InstanceRowText(const TDynObjInterface& attributes, int kind, int instance);
// The tag names of the kind's enabled instances in order, each after the
// first preceded by the separator.
std::string EnabledInstanceNames(const TDynObjInterface& attributes, int kind,
                                 const char* separator);

// Moves the row at source to the place of target, keeping its text, row
// data and indent, with a ticked box unless it had an empty one; the moved
// row is selected and focused. Only the list changes.
void MoveInstanceRow(owl::TListViewCtrl& list, int source, int target);

// The text as the tip of the notice's row, cut to the notice's buffer.
void CopyInfoTip(NMLVGETINFOTIPA& tip, const std::string& text);
