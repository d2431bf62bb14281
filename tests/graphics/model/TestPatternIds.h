#pragma once
// The resource number of the test's numbered pattern bitmap.

#define IDB_TEST_PATTERN 4005
