#pragma once
// Templates of the set-up focus tests: block 61600-61699.

#define IDD_FOCUS_DIALOG 61600
#define IDD_FOCUS_PAGE 61610
#define IDE_FOCUS_FIRST 61601
#define IDE_FOCUS_SECOND 61602
