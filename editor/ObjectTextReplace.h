#pragma once
// The text search's replacement of the texts shown on objects: button and
// PID-button captions, text objects, trend and XY plot titles, SuperTrend
// pen names and table column titles. Each object that changed is shown
// anew. Combo-box entries are the caller's: the combo's header brings in
// the common dialogs' ReplaceText macro, which this file's callees are
// named after, so the two stay in separate files.

class TGraphic;
class TPort;

// For a graphic of those kinds, names it in the failure report and replaces
// the first occurrence of find in each of its texts; a graphic that changed
// is redrawn through port (a SuperTrend re-creates its toolbar, a table its
// list view, an XY plot also lays itself out again). Other graphics are left
// alone.
void ReplaceGraphicText(TGraphic& graphic, TPort* port, const wchar_t* find,
                        const wchar_t* replacement);
