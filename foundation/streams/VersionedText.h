#pragma once
// A text field whose records changed from 8-bit to wide text at one file
// version: files from that version on hold a wide string object, older files
// an 8-bit one.

#include "owl/ObjStream.h"

#include <memory>

class TVantikStringW;

// The text as the version of the file being read holds it, an 8-bit one
// widened in the ANSI code page; null when the file holds none. The string
// is read as an owned pointer.
std::unique_ptr<TVantikStringW> ReadVersionedText(owl::ipstream& is, const char* wideVersion);
