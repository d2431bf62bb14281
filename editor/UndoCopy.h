#pragma once
// The complete copy an undo record keeps of what it restores: any lack of
// memory while copying is the window kit's out-of-memory failure, which the
// recorders and the history's steps answer.

#include "owl/Except.h"

#include <memory>
#include <new>

// A copy made by the object's own Clone; null for none.
template <class T>
std::unique_ptr<T> UndoCopyOf(const T* object)
{
    if (object == nullptr)
        return nullptr;
    try {
        return std::unique_ptr<T>(static_cast<T*>(object->Clone()));
    } catch (const std::bad_alloc&) {
        throw owl::TXOutOfMemory();
    }
}
