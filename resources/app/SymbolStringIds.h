#pragma once
// String ids of the symbol-file commands, the Symbol Factory launcher and
// the picture import commands of the main frame.

// The symbol files' save and open dialogs and the overwrite question.
#define IDS_FILE_EXISTS 1606
#define IDS_COPY_SYMBOL_TITLE 3200
#define IDS_PASTE_SYMBOL_TITLE 3201
#define IDS_SYMBOL_EXTENSION 3202
#define IDS_SYMBOL_FILTER 3203
#define IDS_COPY_SYMBOL_CAPTION 3204

// The picture import dialogs: filter, title and default extension of each
// kind.
#define IDS_METAFILE_IMPORT_FILTER 3207
#define IDS_METAFILE_IMPORT_TITLE 3209
#define IDS_METAFILE_IMPORT_EXTENSION 3210
#define IDS_JPEG_IMPORT_FILTER 3211
#define IDS_JPEG_IMPORT_TITLE 3212
#define IDS_JPEG_IMPORT_EXTENSION 3213
#define IDS_GIF_IMPORT_FILTER 3216
#define IDS_GIF_IMPORT_TITLE 3217
#define IDS_GIF_IMPORT_EXTENSION 3218
#define IDS_PNG_IMPORT_FILTER 3219
#define IDS_PNG_IMPORT_TITLE 3220
#define IDS_PNG_IMPORT_EXTENSION 3221

// What the commands tell when a file cannot be read or written: each names
// the file.
#define IDS_SYMBOL_FILE_UNREADABLE 3222
#define IDS_SYMBOL_FILE_NOT_WRITTEN 3223
#define IDS_PICTURE_NOT_IMPORTED 3224
