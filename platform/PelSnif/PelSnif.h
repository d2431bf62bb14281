#pragma once
// PELSNIF: stand-in for the maker's trace library, a DLL that the program
// imports by ordinal only (see PELSNIF.def). A trace channel is opened under
// a name, receives text lines and is closed; the stand-in keeps, for each
// channel it opened, the journal of the calls made on it, which the test
// hook reads.
//
// Ordinal  Operation
//   106    PelSnifOpenChannel   opens a channel under a name
//   107    PelSnifCloseChannel  closes it
//   110    PelSnifMarkChannel   puts a mark into it
//   112    PelSnifWriteLine     records one text line in it
//
// Texts are 8-bit and NUL-terminated. Every call is safe on any thread.

#include <stdint.h>

#ifdef PELSNIF_BUILD
#define PELSNIF_API extern "C"
#else
#define PELSNIF_API extern "C" __declspec(dllimport)
#endif

// 106: opens a new channel under the name and writes its handle (1 for the
// first channel the process opens, then 2, ...; never 0) to *handle.
// Non-zero on success; 0, with nothing opened, for a null handle or name.
PELSNIF_API int PelSnifOpenChannel(int32_t* handle, const char* name);

// 107: closes the open channel *handle, which must have been opened under
// the same name, and sets *handle to 0. Non-zero on success; 0, with nothing
// changed, for a null argument, an unknown or closed channel or another name.
PELSNIF_API int PelSnifCloseChannel(int32_t* handle, const char* name);

// 110: records a mark, a journal entry without text, in the open channel.
// 0 for an unknown or closed channel.
PELSNIF_API int PelSnifMarkChannel(int32_t handle);

// 112: records the text as one line of the open channel. 0, with nothing
// recorded, for an unknown or closed channel or a null text.
PELSNIF_API int PelSnifWriteLine(int32_t handle, const char* text);

// ---- Test hook ----------------------------------------------------------

// Forgets every channel; handles count from 1 again.
PELSNIF_API void PelSnifTestReset();

// The number of journal entries of the channel with that handle, open or
// closed, or -1 when the stand-in never opened it. The journal holds, in
// call order, the opening (106, with the name), every line (112, with its
// text), every mark (110, no text) and the closing (107, with the name).
PELSNIF_API int PelSnifTestEntryCount(int32_t handle);

// Entry index (0 first) of the channel's journal: its ordinal in *ordinal
// and its text in text, cut to size - 1 characters (nothing written when
// size < 1 or text is null). Answers the whole length of the text, or -1,
// with nothing written, for an unknown channel or an index out of range.
PELSNIF_API int PelSnifTestGetEntry(int32_t handle, int index, int* ordinal, char* text, int size);
