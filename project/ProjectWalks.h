#pragma once
// The walks that the save, the open and the regeneration of the I/O scanner
// tag names run over a project, and the small file helpers of those
// operations.
//
// The address walks rebuild the item address of every control-engine tag an
// object holds (TQuelan200Tag::BuildItemAddress). Each is a callback for the
// for-each operation of a list, group or container, the user value being
// what the table below says, and each first reads the open project's
// StopScannerRegeneration and does nothing while it is set: the Cancel of
// the progress box sets it while the walks let the thread's messages through.
// A configured tag whose address cannot be built is added to the project's
// scanner errors, naming the tag and its engine.

#include <cstddef>
#include <cstdint>
#include <string>

namespace daskel {
class TFile;
}
class TAlarmPoint;
class TApplicationManager;
class TController;
class TDynamicAttr;
class TDynamicObjectBase;
class TFileAccess;
class THistoricLog;
class TGraphic;
class TMMIDrawWindow;
class TQuelan200Tag;
class TRecipeManager;
class TScannerProgressBox;
class TSuperTrend;

// The attributes' own tags rebuilt (RebuildAttributeTagAddresses) since the
// count was last reset; a regeneration resets it when it starts.
std::uint32_t RebuiltTagCount();
void ResetRebuiltTagCount();

// Where a save may write: every target is taken.
bool CheckSaveTarget(const daskel::TFile& path, int value);
// Whether the file begins with the UTF-16 little-endian byte-order mark FF
// FE; false when it is missing, shorter or cannot be opened for reading.
bool FileHasUnicodeMark(const daskel::TFile& path);
// Whether the window file holds control-engine tags in their old stream
// form; a file that cannot be opened or mapped counts as holding them.
bool WindowFileHasOldTagRecords(const char* path);
// Whether the bytes hold an old control-engine tag record: at some byte
// position the tag class's stream name (its first three characters and its
// eighth, '2'), and ',' or '-' 29 bytes on. A position closer than 30 bytes
// to the end holds none.
bool ScanForOldTagRecords(const unsigned char* bytes, std::size_t length);
// Opens the error file in Notepad; a message when Notepad cannot start.
void OpenErrorFileInNotepad(const std::string& path);
// Empties the item-address builder's table of loaded strategies, one per
// engine id, that CheckEngineStrategy fills.
void ReleaseStrategyCache();

// The item-address walks. The user value is not used unless said.
//
// One attribute: its own tag when it is a control-engine tag with a name
// (counted in RebuiltTagCount); a Launch Application attribute's append tag,
// an upload recipe's name tags and a download recipe's name tag when their
// names come from the tags. A disabled attribute is left alone. Every 50th
// attribute visited lets the thread's messages through and pauses 1 ms.
void RebuildAttributeTagAddresses(TDynamicAttr* attr, void* user);
// Every object of the holder's attribute container: the walk of the
// holders that keep all their tags there (sound items with their triggers,
// window managers and the trend manager's trends).
void RebuildHolderAddresses(const TDynamicObjectBase* holder);
// A historic log's points, triggers and notification, then its log file's
// file-name tag when the file name comes from it.
void RebuildHistoricLogAddresses(const THistoricLog* log);
void RebuildAlarmPointAddresses(TAlarmPoint* point, void* user);
// Its attributes and its Launch Application attribute's append tag.
void RebuildApplicationManagerAddresses(TApplicationManager* manager, void* user);
// Its attributes, the name tags of its upload attribute whose names come
// from them, and its download attribute's name tag when its name comes from
// it.
void RebuildRecipeManagerAddresses(TRecipeManager* manager, void* user);
// The log's file-name tag when the file name comes from it.
void RebuildLogFileNameTag(const TFileAccess& log);
// A SuperTrend's pen tags (slots 0 to 16) with a name, then the objects of
// its log file's value holder (the rollover trigger).
void RebuildSuperTrendAddresses(const TSuperTrend* trend);
// Its attributes; a group's members at any depth; a SuperTrend's pen tags;
// an XY plot's configured pen tags; a table's columns' configured tags; a
// combo box's entries.
void RebuildGraphicAddresses(TGraphic* graphic, void* user);
// An editor draw window's top-level graphics, its caption shown in the box
// (when there is one), the contents loaded for the walk when they were not
// and let go again afterwards; then the messages let through and a pause.
void RebuildWindowAddresses(TMMIDrawWindow* window, TScannerProgressBox* box);
// The user value is a bool that is set, and stops further checks, when the
// engine's strategy cannot be loaded. A strategy that loads is kept in the
// item-address builder's table, so that the walks' builds use it.
void CheckEngineStrategy(TController* engine, void* failed);
