#pragma once
// String-table ids of the draw window's attribute clipboard: why a copy or
// a paste of dynamic attributes was refused (text), and the box's caption.

#define IDS_NO_DYNAMIC_ATTRIBUTES 3501
#define IDS_COPY_ATTRIBUTES_ABORTED 3503
#define IDS_PASTE_ATTRIBUTES_ABORTED 3504
#define IDS_ONLY_PRIMARY_GRAPHICS 3507
