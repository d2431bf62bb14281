#pragma once
// String ids of the metafile picture.

// A file that is neither an enhanced nor a well-formed Windows metafile.
#define IDS_METAFILE_NOT_WMF 15300
// Captions of the system's error text, naming the step that failed.
#define IDS_METAFILE_CONVERT_FAILED 15301
#define IDS_METAFILE_GET_SIZE_FAILED 15302
#define IDS_METAFILE_GET_BITS_FAILED 15303
#define IDS_METAFILE_COPY_FAILED 15304
#define IDS_METAFILE_WRITE_FAILED 15305
// The save error log's line for a picture without a usable metafile:
// its position and, in the first, the caption of its window.
#define IDS_METAFILE_INVALID_IN_WINDOW 15306
#define IDS_METAFILE_INVALID 15307
