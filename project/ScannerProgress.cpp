/*
 * Keeps one program-wide pointer that callers must test for null.
 */
#include "project/ScannerProgress.h"

namespace {

TScannerProgressMaker Maker = nullptr;

} // namespace

// A later call replaces the earlier maker.
void SetScannerProgressMaker(TScannerProgressMaker maker) { Maker = maker; }

TScannerProgressMaker GetScannerProgressMaker() { return Maker; }
