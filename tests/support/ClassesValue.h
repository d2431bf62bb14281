#pragma once
// The default value of a key of HKEY_CLASSES_ROOT (a file type's program id,
// or the command of a program id's verb), set while the object lives and put
// back afterwards: a value that did not exist is deleted again, and a key
// that did not exist goes with its sub-keys. The classes are shared by every
// process of the test prefix: a test that changes them holds the lock of
// that state, or runs alone.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace testing_support {

class ClassesValue {
  public:
    ClassesValue(std::string key, const std::string& text) : Key(std::move(key))
    {
        HKEY existing;
        KeyExisted =
            RegOpenKeyExA(HKEY_CLASSES_ROOT, Key.c_str(), 0, KEY_READ, &existing) == ERROR_SUCCESS;
        if (KeyExisted)
            RegCloseKey(existing);
        char previous[1024];
        DWORD size = sizeof previous;
        ValueExisted = RegGetValueA(HKEY_CLASSES_ROOT, Key.c_str(), nullptr, RRF_RT_REG_SZ,
                                    nullptr, previous, &size)
                       == ERROR_SUCCESS;
        if (ValueExisted)
            Previous = previous;
        Set(text.c_str());
    }
    ~ClassesValue()
    {
        if (ValueExisted)
            Set(Previous.c_str());
        else if (KeyExisted)
            RegDeleteKeyValueA(HKEY_CLASSES_ROOT, Key.c_str(), nullptr);
        else
            RegDeleteTreeA(HKEY_CLASSES_ROOT, Key.c_str());
    }
    ClassesValue(const ClassesValue&) = delete;
    ClassesValue& operator=(const ClassesValue&) = delete;

  private:
    void Set(const char* text)
    {
        EXPECT_EQ(RegSetKeyValueA(HKEY_CLASSES_ROOT, Key.c_str(), nullptr, REG_SZ, text,
                                  DWORD(std::strlen(text) + 1)),
                  ERROR_SUCCESS)
            << Key;
    }

    std::string Key;
    std::string Previous;
    bool KeyExisted = false;
    bool ValueExisted = false;
};

} // namespace testing_support
