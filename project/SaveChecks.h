#pragma once
// What the configurator checks before it saves, exports or archives a
// project, and the registry's request for a regeneration of the I/O scanner
// tag names at the next save.

#include <string>
#include <vector>

// The question of the pre-save engine check: the engines named (string
// 309), or, when the check named none, string 310; with ask set it ends by
// asking whether to export, archive or save anyway, as the running command
// says.
std::string EngineCheckQuestion(const std::vector<std::string>& names, bool ask);

// The machine-wide key and value through which other programs ask for a
// regeneration at the next save (the key's name ends in a blank).
inline constexpr const char* ScannerRegenerationKey = "SOFTWARE\\Vantik\\Vantik PelDisplay ";
inline constexpr const char* ScannerRegenerationValue = "SP";
