#pragma once
// Engine definitions of a test's own in the registry that the
// engine-definition library reads: engine names that no other test process
// uses, removed with the object.

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

class TestEngines {
  public:
    TestEngines() = default;
    // Removes the definitions of every name handed out.
    ~TestEngines();
    TestEngines(const TestEngines&) = delete;
    TestEngines& operator=(const TestEngines&) = delete;

    // A new name, unique in the process, with no definition.
    std::string Name();
    // A new name whose definition holds the values given.
    std::string Define(const std::string& address, const std::string& secondAddress,
                       std::uint32_t port, std::uint32_t retry, std::uint32_t timeout);
    // Writes the values given as the definition of a name.
    static void Store(const std::string& name, const std::string& address,
                      const std::string& secondAddress, std::uint32_t port, std::uint32_t retry,
                      std::uint32_t timeout);
    // Removes the definition of a name.
    static void Remove(const std::string& name);

    // The registry's texts and numbers of a name ("" and -1 when absent).
    static std::string Text(const std::string& name, const char* value);
    static std::int64_t Number(const std::string& name, const char* value);

  private:
    std::vector<std::string> Names;
};

} // namespace testing_support
