#pragma once
// Templates and controls of the control tests: block 61100-61499.

#define IDD_CTL_VALIDATE 61100
#define IDE_CTL_RANGE 61101
#define IDE_CTL_FILTER 61102
#define IDE_CTL_OTHER 61103

#define IDD_CTL_BUTTONS 61120
#define IDG_CTL_GROUP 61121
#define IDR_CTL_FIRST 61122
#define IDR_CTL_SECOND 61123
#define IDX_CTL_A 61124
#define IDX_CTL_B 61125
#define IDX_CTL_C 61126

#define IDD_CTL_LISTS 61140
#define IDC_CTL_COMBO 61141
#define IDC_CTL_DROPLIST 61142
#define IDL_CTL_SINGLE 61143
#define IDL_CTL_MULTI 61144
#define IDL_CTL_VIEW 61145
#define IDC_CTL_TREE 61146
#define IDT_CTL_LABEL 61147

#define IDD_CTL_OWNERDRAW 61160
#define IDL_CTL_OWNERDRAW 61161
#define IDB_CTL_OWNERDRAW 61162

#define IDD_CTL_SLIDER 61180
#define IDC_CTL_SLIDER 61181

// Controls the tests create as child windows; no template holds them.
#define IDC_CTL_CREATED 61200
