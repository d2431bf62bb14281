#pragma once
// The display's size, from which the standard coordinate spaces are built.

class TMMIPoint;

// pixels = (HORZRES, VERTRES), millimetres = (HORZSIZE, VERTSIZE) of an
// information context on the display, and the default text height of new
// text pens = the height of the context's font. All stay as they are when
// no context can be had.
void ReadDisplayMetrics(TMMIPoint* pixels, TMMIPoint* millimetres);
