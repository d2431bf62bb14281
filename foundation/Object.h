#pragma once
// Root of the value and model classes. Every derived class answers its type
// id and class name; the class name is a display text, never what a stream
// stores (streams store the registered stream name).

class Object {
  public:
    virtual ~Object() = default;

    virtual int IsA() const = 0;
    virtual const char* NameOf() const = 0;
    virtual int HashValue() const { return 0; }
    virtual bool IsEqual(const Object& other) const = 0;
    // Kept empty in every class; present so the six root operations stay
    // the same in every derived class.
    virtual void Hook(void*) {}
    virtual const char* StreamableName() const { return NameOf(); }
};
