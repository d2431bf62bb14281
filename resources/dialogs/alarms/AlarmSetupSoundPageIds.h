#pragma once
// Resource ids of the alarming setup's Sound page (TAlarmSetupSoundPage).
// Plain macros: the resource script includes this header as well as the
// code. The sound browser's title (3602) and "WAV" (3612) are the alarm-point
// Setup page's strings.

#define IDD_ALARM_SETUP_SOUND 1104
#define IDB_ALARM_SOUND_BROWSE 301
#define IDX_ALARM_SOUND_PROJECT_DIRECTORY 302
#define IDG_ALARM_SOUND_OPTIONS 303
#define IDR_ALARM_SOUND_CONTINUOUSLY 304
#define IDR_ALARM_SOUND_ONCE 305
#define IDE_ALARM_SOUND_FILE 306
#define IDR_ALARM_SOUND_UNTIL_ACKNOWLEDGED 307
#define IDX_ALARM_SOUND_RELATIVE 308

// The default extension of a MIDI sound, and the two notices about the
// alarm points that play the default sound.
#define IDS_ALARM_SOUND_MIDI_EXTENSION 3613
#define IDS_ALARM_SOUND_CLEAR_QUESTION 7053
#define IDS_ALARM_SOUND_SET_NOTICE 7054
