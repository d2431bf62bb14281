#pragma once
// String-table ids of the draw window's dynamic-attribute commands: why an
// edit, a copy, a paste or a delete of dynamic attributes was refused
// (text), and the box's caption.

#define IDS_ONE_GRAPHIC_AT_A_TIME 3500
#define IDS_NO_DYNAMIC_ATTRIBUTES 3501
#define IDS_EDIT_ATTRIBUTES_ABORTED 3502
#define IDS_COPY_ATTRIBUTES_ABORTED 3503
#define IDS_PASTE_ATTRIBUTES_ABORTED 3504
#define IDS_DELETE_ATTRIBUTES_ABORTED 3505
#define IDS_GROUP_PRIMARY_GRAPHICS_ONLY 3506
#define IDS_ONLY_PRIMARY_GRAPHICS 3507
