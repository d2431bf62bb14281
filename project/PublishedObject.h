#pragma once
// A project-wide object that the project owns and publishes through the
// global accessor pair of its own folder, so that the layers below reach it.
// A new object is published the moment it is installed, before the one it
// replaces is freed: readers later in a project file use it at once, and
// the global never names a freed object. A project-wide list is first
// handed back by the editors open on it (ProjectListGate.h).

#include "project/ProjectListGate.h"

#include <memory>
#include <utility>

template <class T>
class TPublishedObject {
  public:
    using TGetter = T* (*)();
    using TSetter = void (*)(T*);

    TPublishedObject(TGetter getter, TSetter setter) : Getter(getter), Setter(setter) {}
    ~TPublishedObject() { Reset(); }
    TPublishedObject(const TPublishedObject&) = delete;
    TPublishedObject& operator=(const TPublishedObject&) = delete;

    T* get() const { return Object.get(); }
    T* operator->() const { return Object.get(); }
    T& operator*() const { return *Object; }
    explicit operator bool() const { return Object != nullptr; }

    // A list whose items the graphics link to directly (the alarm points)
    // takes those links over from the one it replaces, whoever installs
    // it: the graphics and the installed list agree.
    void Install(std::unique_ptr<T> object)
    {
        if constexpr (constexpr auto list = ProjectListOf<T>(); list.has_value())
            HandBackProjectList(*list);
        if constexpr (requires(T& next, T& installed) { next.TakeOverFrom(installed); })
            if (object != nullptr && Object != nullptr)
                object->TakeOverFrom(*Object);
        const std::unique_ptr<T> replaced = std::exchange(Object, std::move(object));
        Setter(Object.get());
    }

    // Frees the object; the global is cleared when it still names it.
    void Reset()
    {
        if (Object != nullptr && Getter() == Object.get())
            Setter(nullptr);
        Object.reset();
    }

  private:
    TGetter Getter;
    TSetter Setter;
    std::unique_ptr<T> Object;
};

// A published object is published as it is installed; a plain member just
// takes the object. Either way the former one is deleted.
template <class T>
void InstallObject(TPublishedObject<T>& member, std::unique_ptr<T> object)
{
    member.Install(std::move(object));
}
template <class T>
void InstallObject(std::unique_ptr<T>& member, std::unique_ptr<T> object)
{
    member = std::move(object);
}
