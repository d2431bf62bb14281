#pragma once
// The window kit's exception classes. Every exception the program throws
// derives from TXBase.

#include <exception>
#include <string>
#include <typeinfo>

namespace owl {

class TXBase : public std::exception {
  public:
    explicit TXBase(std::string message);

    const std::string& why() const noexcept { return Message; }
    const char* what() const noexcept override { return Message.c_str(); }

  private:
    std::string Message;
};

class TXOutOfMemory : public TXBase {
  public:
    TXOutOfMemory();
};

// A GDI object (font, pen, brush ...) could not be created.
class TXGdi : public TXBase {
  public:
    explicit TXGdi(std::string message);
};

class TStreamableBase;

// An object of a class that has no stream form was to be written: the
// registry's text, and the object, so that its writer can name what could
// not be written.
class TXUnstreamable : public TXBase {
  public:
    TXUnstreamable(std::string message, const TStreamableBase* object);

    const TStreamableBase* Object() const noexcept { return Unstreamable; }

  private:
    const TStreamableBase* Unstreamable;
};

// The name of a type as its source writes it, for the texts of failures.
std::string TypeNameOf(const std::type_info& type);

} // namespace owl
