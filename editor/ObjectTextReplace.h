#pragma once
// The text search's replacement of the texts shown on objects: button and
// PID-button captions, text objects, trend and XY plot titles, SuperTrend
// pen names, table column titles and combo-box entries. Each object that
// changed is shown anew.

class TGraphic;
class TPort;

// For a graphic of those kinds, names it in the failure report (a combo box
// as "TComboBox") and replaces the first occurrence of find in each of its
// texts; a graphic that changed is redrawn through port (a SuperTrend
// re-creates its toolbar, a table its list view, an XY plot also lays itself
// out again; a combo box's entries need nothing further). Other graphics are
// left alone.
void ReplaceGraphicText(TGraphic& graphic, TPort* port, const wchar_t* find,
                        const wchar_t* replacement);
