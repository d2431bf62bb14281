#pragma once
// Test-only string-table entry: the title of the strategy-stamp INI files the
// tests write. Its id lies in a string block of its own (ids come in blocks
// of 16), apart from the other test texts.

#define IDS_TEST_STAMP_TITLE 64100
