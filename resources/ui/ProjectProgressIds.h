#pragma once
// Resource ids of the "Project Load Status" box (TRTProjectProgressDialog).
// Plain macros: the resource script includes this header as well as the
// code.

#define IDD_PROJECT_PROGRESS "RuntimeProjectProgressDialog"
#define IDT_PROJECT_PROGRESS_STATUS 101
