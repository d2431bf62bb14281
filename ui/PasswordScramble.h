#pragma once
// The scrambling of stored passwords. Each character is shifted by the entry
// of the scramble key at its position (positions from 18 on use entry 0): the
// 8-bit forms add the entry's low byte modulo 256, the wide forms the whole
// 16-bit entry modulo 65536; unscrambling subtracts.
//
// The key is a setting: the value "Password Key" of the configurator's
// "Start up" registry key, 18 hexadecimal numbers of up to four digits
// separated by blanks. Without that value, or with one that is not such a
// key, the built-in key applies, so passwords stored with it keep reading.
// A key that could turn a printable character into NUL (which would cut the
// stored text short) is not taken either.

class TVantikString;
class TVantikStringW;

// Only printable ASCII (32 to 126) can be scrambled: any other character is
// refused with a stop box owned by the focused window, and out stays as it
// was. Answers 1 when out holds the scrambled text, else 0.
int ScramblePassword(const char* plain, TVantikString& out);
// Answers 1.
int UnscramblePassword(const char* scrambled, TVantikString& out);
// No character check; each answers 1.
int ScramblePasswordW(const wchar_t* plain, TVantikStringW& out);
int UnscramblePasswordW(const wchar_t* scrambled, TVantikStringW& out);
