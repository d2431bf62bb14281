#pragma once
// A network of the test's own in place of the Windows network, while the
// object lives: its domains and workgroups, each with its computers.

#include "dialogs/network/NetworkBrowsing.h"

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class NetworkFeed {
  public:
    using TGroups = std::vector<std::pair<std::string, std::vector<std::string>>>;

    explicit NetworkFeed(TGroups groups) : Groups(std::move(groups))
    {
        SetNetworkTestHook([this](const std::string& group) {
            std::vector<std::string> names;
            for (const auto& [name, computers] : Groups) {
                if (group.empty())
                    names.push_back(name);
                else if (name == group)
                    return computers;
            }
            return names;
        });
    }
    ~NetworkFeed() { SetNetworkTestHook({}); }
    NetworkFeed(const NetworkFeed&) = delete;
    NetworkFeed& operator=(const NetworkFeed&) = delete;

  private:
    TGroups Groups;
};

} // namespace testing_support
