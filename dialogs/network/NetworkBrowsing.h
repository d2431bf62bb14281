#pragma once
// Reading the Windows network through the networking functions of MPR: the
// domains and workgroups of the Microsoft Windows Network, and the
// computers of one of them. An enumeration that cannot be opened or read
// gives nothing and reports nothing. Tests feed a network of their own.

#include <functional>
#include <string>
#include <vector>

// The domains and workgroups, in the order the network gives them.
std::vector<std::string> NetworkGroups();
// The computers of a domain or workgroup, each as its remote name ("\\"
// and the computer's name).
std::vector<std::string> NetworkComputers(const std::string& group);

// While a hook is set, it answers in place of the network: for an empty
// group the domains and workgroups, else the computers of the group. An
// empty hook reads the network again.
using TNetworkTestHook = std::function<std::vector<std::string>(const std::string& group)>;
void SetNetworkTestHook(TNetworkTestHook hook);
