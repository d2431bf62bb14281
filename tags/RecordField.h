#pragma once
// Fields of the fixed-size records of strategy files, read and written at
// their byte offsets whatever the offset's alignment.

#include <cstdint>
#include <cstring>

template <class T>
T ReadAt(const std::uint8_t* record, int offset)
{
    T value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

template <class T>
void WriteAt(std::uint8_t* record, int offset, T value)
{
    std::memcpy(record + offset, &value, sizeof value);
}
