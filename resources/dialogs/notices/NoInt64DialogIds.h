#pragma once
// Resource ids of the notice that discrete Integer 64 tags are not
// supported (TNoInt64Dialog). Plain macros: the resource script includes
// this header as well as the code.

#define IDD_NO_INT64 "NoInt64Dialog"
#define IDX_NO_INT64_DONT_SHOW 101
