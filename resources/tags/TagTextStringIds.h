#pragma once
// String ids of the control-engine tag's text: the CSV import messages, the
// refusal of a tag text that cannot be taken, and the messages of a typed
// tag-text syntax (a refresh group in brackets after the engine) that the
// string table keeps and no reader of the program shows.

#define IDS_TAG_UNEXPECTED_END 8801
#define IDS_TAG_ENGINE_NAME_MISSING 8831
#define IDS_TAG_NO_SUCH_ENGINE 8832
#define IDS_TAG_NAME_MISSING 8833
#define IDS_TAG_FIELD_UNKNOWN 8834
#define IDS_TAG_NUMBERS_UNREADABLE 8835
#define IDS_TAG_ID_OR_TYPE_UNKNOWN 8836

#define IDS_INVALID_TAG_CHANGE 9825

// 25 messages, IDS_TYPED_TAG_SYNTAX_BASE + 0 .. + 24.
#define IDS_TYPED_TAG_SYNTAX_BASE 15100
