/*
 * Defines the shared scanning flag, which starts out set.
 */
#include "tags/OpcScanning.h"

std::atomic<std::uint8_t> opcScanning{1};
