#pragma once
// The OPC client's scanning flag: set while the client scans its servers,
// which it does from start-up. Models below the client read it before they
// write values to tags: nothing is written while scanning is off.

#include <atomic>
#include <cstdint>

extern std::atomic<std::uint8_t> opcScanning;
