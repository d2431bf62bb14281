#pragma once
// The kinds of the window cursor table that the editor's draw window shows
// for its tools and handles.

namespace draw_cursors {

constexpr int IBeam = 4;
constexpr int Crosshairs = 8;
constexpr int Finger = 14;
// The sizing cursors and the point-editing cursor, which every draw window
// writes into the settable slots of the table.
constexpr int SizeWestEast = 15;
constexpr int SizeNorthSouth = 16;
constexpr int SizeAll = 17;
constexpr int PointEdit = 18;

// A sizing cursor says the mouse is over a resize handle.
constexpr bool IsSizing(int id) { return id >= SizeWestEast && id <= SizeAll; }

} // namespace draw_cursors
