#pragma once
// Test-only string-table entries around the first load limit of 512
// characters: each text is the digits 0 to 9 repeated to its length.

#define IDS_TEST_TEXT_510 64000
#define IDS_TEST_TEXT_511 64001
#define IDS_TEST_TEXT_600 64002
#define IDS_TEST_TEXT_1100 64003
