#pragma once
// Resource ids of the About box (TAboutDialog). Plain macros: the resource
// script includes this header as well as the code.

#define IDD_ABOUT "AboutDialog"
#define IDT_ABOUT_EDITION 101
#define IDT_ABOUT_VERSION 102
#define IDI_ABOUT_RUNTIME 109
#define IDI_ABOUT_CONFIGURATOR 110
#define IDT_ABOUT_RELEASE_NOTE 111
#define IDT_ABOUT_BUILD_DATE 112
#define IDT_ABOUT_FIXED_LINE 113

#define IDS_ABOUT_PREFIX 2700
#define IDS_ABOUT_CONFIGURATOR 2701
#define IDS_ABOUT_RUNTIME 2702
