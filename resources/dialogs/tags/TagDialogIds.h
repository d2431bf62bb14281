#pragma once
// Resource ids of the tag picker (TTagDialog). Plain macros: the resource
// script includes this header as well as the code.

#define IDD_TAG_DIALOG "TagDialog"
#define IDL_TAG_ENGINES 101
#define IDL_TAG_ITEM_TYPES 102
#define IDL_TAG_ITEM_NAMES 103
#define IDT_TAG_REFRESH 104
#define IDC_TAG_REFRESH 105
#define IDE_TAG_BIT 106
#define IDE_TAG_ELEMENT 107
#define IDC_TAG_FIELD 108
#define IDE_TAG_START 109
#define IDE_TAG_COUNT 110
#define IDT_TAG_BIT 111
#define IDT_TAG_ELEMENT 112

// The picker's messages: what the strategy check on opening found, and the
// refusals on OK.
#define IDS_TAG_NAME_CHANGED 2000
#define IDS_TAG_CHANGED 2001
#define IDS_TAG_SELECT_TYPE_AND_NAME 2002
#define IDS_TAG_INVALID 2003
#define IDS_TAG_INVALID_ELEMENT 2005
#define IDS_TAG_INVALID_BIT 2006
#define IDS_TAG_NO_LONGER_EXISTS 2010
#define IDS_TAG_UNABLE_TO_LOCATE 2011
#define IDS_TAG_INVALID_START 2012
#define IDS_TAG_INVALID_COUNT 2013
#define IDS_TAG_TABLE_LENGTH_CHANGED 2014
#define IDS_TAG_OUTSIDE_TABLE 2015
