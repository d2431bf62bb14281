#pragma once
// The private clipboard format of graphics: an object stream behind a fixed
// 134-byte header. A clipboard block holds 4 reserved bytes, then the
// stream: its version prefix, the header (raw bytes), the coordinate space
// of the source window (object pointer) and the group of the copied
// graphics (object pointer); spare bytes may follow. A program resource of
// type "OGC" holds the same stream without the reserved bytes.

#include "owl/ObjStream.h"

#include <cstddef>

namespace owl {
class TWindow;
}

class TDrawWindowRef;
class TGraphic;
class TGraphSpace;
class TPicture;

inline constexpr std::size_t ClipboardHeaderSize = 134;
// The bytes a clipboard block holds before the stream.
inline constexpr std::size_t ClipboardReservedBytes = 4;
inline constexpr unsigned ClipboardFormatVersion = 0x0110;

// The header: "OGC_FILE" padded to 10 bytes, the format version, 256, 2, 0
// and 112 zero bytes.
void WriteClipboardHeader(owl::opstream& os);
// Reads the 134 header bytes into header: 1 when the signature reads
// "OGC_FILE" in any case and the format version is the current one, else 0
// (a short stream included).
int ReadClipboardHeader(owl::ipstream& is, char* header);
// The length of a fresh stream holding just the object as an object
// pointer, version prefix included.
std::size_t MeasureStreamSize(const owl::TStreamableBase* object);

// What reading a stream of the format gave: the coordinate space and the
// group of the graphics, both the caller's; both null when the stream was
// refused or could not be read whole.
struct TClipboardObjects {
    TGraphSpace* Space = nullptr;
    TPicture* Group = nullptr;
};
// Reads the header, the space and the group from a stream of the format,
// as data of the current format version and with point lists in the
// object form. A refused header, a stream that fails, and an object the
// stream cannot build (a class name not registered, say) all give nothing:
// whatever was read is freed.
TClipboardObjects ReadClipboardObjects(owl::ipstream& is);

// A member of pasted graphics joins the target and the draw window: a
// label is measured on the display, its controls and pictures are bound to
// the window (below), alarm windows, tables and SuperTrends attach to it, a
// SuperTrend under a new id.
void AdoptPastedMember(TGraphic* member, owl::TWindow* window, const TGraphSpace* space,
                       TPicture* target);
// The graphic, or a group's members at any depth, bound to the draw window:
// buttons, combo boxes and URL controls take it as their owner, PNG,
// GIF and metafile pictures and XY plots as the window that shows them (a picture read
// from a stream is still bound to the window it was copied from).
void BindControlsToWindow(TGraphic* graphic, owl::TWindow* window);
void BindPicturesToWindow(TGraphic* graphic, TDrawWindowRef* window);

// Reads the "OGC" resource of the program module: space takes the read
// coordinate space's values and the read graphics are added to target.
// Nothing happens when the resource is missing, unreadable or refused.
void LoadGraphicsResource(const char* name, TGraphSpace* space, TPicture* target);
void LoadGraphicsResourceById(int id, TGraphSpace* space, TPicture* target);
