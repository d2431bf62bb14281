#pragma once
// Makes an object the project-wide one of its kind, reached through its
// global accessor pair, for the life of the guard, as an open project would;
// then puts back whatever was set before.

namespace testing_support {

template <class T, T* (*Get)(), void (*Set)(T*)>
class ScopedSingleton {
  public:
    explicit ScopedSingleton(T& object) : Previous(Get()) { Set(&object); }
    ~ScopedSingleton() { Set(Previous); }
    ScopedSingleton(const ScopedSingleton&) = delete;
    ScopedSingleton& operator=(const ScopedSingleton&) = delete;

  private:
    T* Previous;
};

} // namespace testing_support
