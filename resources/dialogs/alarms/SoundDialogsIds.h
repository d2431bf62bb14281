#pragma once
// Resource ids of the sound configuration dialog (TSoundConfigDialog) and
// the sound list dialog (TSoundListDialog). Plain macros: the resource
// script includes this header as well as the code.

#define IDD_SOUND_CONFIG "SoundConfigurationDialog"
#define IDE_SOUND_NAME 101
#define IDG_SOUND_START_TRIGGER 102
#define IDR_SOUND_PLAY_COUNT 106
#define IDR_SOUND_STOP_TRIGGER 107
#define IDE_SOUND_REPEAT_COUNT 108
#define IDG_SOUND_STOP_TRIGGER 110
#define IDB_SOUND_BROWSE 111
#define IDB_SOUND_START_TRIGGER 114
#define IDB_SOUND_STOP_TRIGGER 115
#define IDE_SOUND_START_TRIGGER 118
#define IDE_SOUND_STOP_TRIGGER 119
#define IDX_SOUND_PROJECT_DIRECTORY 120
#define IDE_SOUND_FILE 121
#define IDX_SOUND_RELATIVE 122

#define IDD_SOUND_LIST "SoundListDialog"
#define IDL_SOUNDS 203
#define IDB_SOUND_ADD 205
#define IDB_SOUND_MODIFY 285
#define IDB_SOUND_DELETE 295
