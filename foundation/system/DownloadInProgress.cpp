/*
 * Defines the download flag, clear at start and atomic for use across threads.
 */
#include "foundation/system/DownloadInProgress.h"

std::atomic<std::uint8_t> downloadInProgress{0};
