#pragma once
// The message boxes of a bench run, while the object lives: none is shown,
// each is printed on the error output, answered OK and counted.

#include "foundation/ui/MessageBox.h"

#include <cstdio>

class TCountedMessages {
  public:
    TCountedMessages()
    {
        SetMessageBoxTestHook([this](const TMessageBoxCall& call) {
            ++Count;
            std::fprintf(stderr, "message: %ls\n", call.Text.c_str());
            return IDOK;
        });
    }
    ~TCountedMessages() { SetMessageBoxTestHook({}); }
    TCountedMessages(const TCountedMessages&) = delete;
    TCountedMessages& operator=(const TCountedMessages&) = delete;

    int Count = 0;
};
