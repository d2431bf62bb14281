/*
 * Holds the cursor table of the tools and passes changes of brush patterns and font faces on to
 * the tables kept elsewhere. A cursor is stored as a name or a number and looked up anew at each
 * LoadToolCursor call, so a change takes effect at the next load. The setters and GetCursorSlot
 * accept only the settable kinds, while loading covers the whole table.
 */
#include "graphics/port/PortTables.h"

#include "graphics/model/MMIBrush.h"
#include "graphics/model/TextPen.h"
#include "resources/graphics/CursorNames.h"

#include <array>
#include <string>

namespace {

// A cursor by resource name or number; neither names no cursor.
struct TCursorEntry {
    std::string Name;
    WORD Id = 0;

    // A name wins over the number. The pointer may lead into the entry's own string, so it holds
    // only until the entry is changed or destroyed.
    LPCSTR Resource() const { return Name.empty() ? MAKEINTRESOURCEA(Id) : Name.c_str(); }
    bool IsNone() const { return Name.empty() && Id == 0; }
};

constexpr int CursorKinds = 25;
// The kinds the draw windows set.
constexpr int FirstSettableCursor = 15;

// The IDC_ constants are resource numbers dressed as pointers; the low word gives the number back,
// and Resource() turns it into such a pointer again.
TCursorEntry SystemCursor(LPCSTR id) { return {{}, LOWORD(reinterpret_cast<ULONG_PTR>(id))}; }

TCursorEntry ProgramCursor(const char* name) { return {name, 0}; }

// Made on first use: windows may load cursors during static initialisation.
std::array<TCursorEntry, CursorKinds>& CursorTable()
{
    static std::array<TCursorEntry, CursorKinds> table = [] {
        std::array<TCursorEntry, CursorKinds> cursors;
        // The arrow is the start value, so kinds 1, 2 and 15 to 24 keep it unless set; kind 0 is
        // then emptied and names no cursor.
        cursors.fill(SystemCursor(IDC_ARROW));
        cursors[0] = {};
        cursors[3] = cursors[4] = SystemCursor(IDC_IBEAM);
        cursors[5] = cursors[6] = SystemCursor(IDC_WAIT);
        cursors[7] = cursors[8] = ProgramCursor(CURSOR_CROSSHAIRS);
        cursors[9] = cursors[10] = ProgramCursor(CURSOR_SPREAD);
        cursors[11] = cursors[12] = SystemCursor(IDC_SIZE);
        cursors[13] = cursors[14] = ProgramCursor(CURSOR_FINGER);
        return cursors;
    }();
    return table;
}

bool IsSettableCursor(int kind) { return kind >= FirstSettableCursor && kind < CursorKinds; }

} // namespace

void SetPatternBitmapName(int style, const char* name)
{
    if (name != nullptr)
        SetNamedPatternDefault(style, name);
}

void SetPatternBitmapId(int style, WORD id)
{
    // Windows reads a resource name of the form "#7" as the number 7, so numbers fit in a table of
    // names.
    SetNamedPatternDefault(style, '#' + std::to_string(id));
}

void SetFontFaceName(int kind, const char* face) { SetTableFaceName(kind, face); }

void SetCursorName(int kind, const char* name)
{
    if (IsSettableCursor(kind) && name != nullptr)
        CursorTable()[static_cast<std::size_t>(kind)] = ProgramCursor(name);
}

void SetCursorId(int kind, WORD id)
{
    if (IsSettableCursor(kind))
        CursorTable()[static_cast<std::size_t>(kind)] = {{}, id};
}

bool GetCursorSlot(int kind, std::string& name, WORD& id)
{
    if (!IsSettableCursor(kind))
        return false;
    const TCursorEntry& entry = CursorTable()[static_cast<std::size_t>(kind)];
    name = entry.Name;
    id = entry.Id;
    return true;
}

HCURSOR LoadToolCursor(int kind)
{
    if (kind < 0 || kind >= CursorKinds)
        return nullptr;
    const TCursorEntry& entry = CursorTable()[static_cast<std::size_t>(kind)];
    if (entry.IsNone())
        return nullptr;
    // The program's resources are asked first, so a cursor there with the same name or number
    // hides the system's. Cursors from LoadCursor are shared, and the caller must not destroy
    // them.
    const HCURSOR cursor = LoadCursorA(GetModuleHandleA(nullptr), entry.Resource());
    return cursor != nullptr ? cursor : LoadCursorA(nullptr, entry.Resource());
}
