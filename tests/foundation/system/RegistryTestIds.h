#pragma once
// Test-only string-table names of a registry key and its values.

#define IDS_TEST_REG_KEY 64100
#define IDS_TEST_REG_TEXT_VALUE 64101
#define IDS_TEST_REG_NUMBER_VALUE 64102
