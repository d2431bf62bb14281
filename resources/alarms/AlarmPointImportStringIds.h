#pragma once
// String ids of the alarm-point CSV import: the caption of its messages and
// one message per part of the record that cannot be read. The message of a
// record that ends too early (8801) is the tag import's
// IDS_TAG_UNEXPECTED_END.

#define IDS_IMPORT_FAILURE 8800
#define IDS_POINT_DEADBAND 8802
#define IDS_POINT_SETUP_BY_MISSING 8803
#define IDS_POINT_SETUP_BY_INVALID 8804
#define IDS_POINT_ACK_NOTIFICATION 8805
#define IDS_POINT_ALARM_NOTIFICATION 8806
#define IDS_POINT_CLEAR_NOTIFICATION 8807
#define IDS_POINT_DISPLAY_DIALOG 8808
#define IDS_POINT_SHOW_WARNING 8809
#define IDS_POINT_ALWAYS_ENABLED 8810
#define IDS_POINT_CONDITION_TAG 8811
#define IDS_POINT_CONDITION 8812
#define IDS_POINT_PLAY_SOUND 8813
#define IDS_POINT_DISCRETE_PRIORITY 8814
#define IDS_POINT_DISCRETE_NORMAL 8815
#define IDS_POINT_DISCRETE_TIMES 8816
// Per limit HiHi, Hi, Lo, LoLo: its numbers, its tag, its adjustable flag
// and times. The Normal level's numbers stand between Hi and Lo.
#define IDS_POINT_HIHI_NUMBERS 8817
#define IDS_POINT_HIHI_TAG 8818
#define IDS_POINT_HIHI_TIMES 8819
#define IDS_POINT_HI_NUMBERS 8820
#define IDS_POINT_HI_TAG 8821
#define IDS_POINT_HI_TIMES 8822
#define IDS_POINT_NORMAL 8823
#define IDS_POINT_LO_NUMBERS 8824
#define IDS_POINT_LO_TAG 8825
#define IDS_POINT_LO_TIMES 8826
#define IDS_POINT_LOLO_NUMBERS 8827
#define IDS_POINT_LOLO_TAG 8828
#define IDS_POINT_LOLO_TIMES 8829
#define IDS_POINT_CONTROLLER_PRIORITIES 8830
