// The host-name check: which texts name a computer, and the reason given
// for each refusal.

#include "dialogs/engines/HostNameCheck.h"

#include <gtest/gtest.h>

#include <string>

// Runs a table of texts through CheckHostName and compares both its verdict and the reason it
// writes. A null reason in a row means the text must be accepted, so one column drives both
// expectations. Rows that break two rules at once, such as "_ab", pin the order in which the rules
// apply.
TEST(HostNameCheck, AcceptsHostNamesAndNamesTheFirstRuleBroken)
{
    // These two lengths straddle the limit: 63 letters pass, 64 are refused.
    const std::string letters63(63, 'h');
    const std::string letters64(64, 'h');
    const std::string twoBackslashes = "\\\\";
    const struct {
        std::string Text;
        const char* Reason; // null: valid
    } cases[] = {
        {"This Computer", nullptr},
        {"", nullptr},
        {"plant-7", nullptr},
        {letters63, nullptr},
        {twoBackslashes + "plant-7", nullptr},
        {"\\", "Host Name must start with alphabetic character after \"\\\\\""},
        {twoBackslashes, "Host Name must start with alphabetic character after \"\\\\\""},
        {"a", "Host Name can not be one character"},
        {twoBackslashes + "a", "Host Name can not be one character"},
        {letters64, "Host Name must be no more than 63 characters"},
        {"1abc", "First character in Host Name must be alphabetic"},
        {"-abc", "First character in Host Name must be alphabetic"},
        {"abc-", "Last character in Host Name must not be -"},
        {"a_b", "Invalid character in Host Name"},
        // The character rule comes before the first-character rule.
        {"_ab", "Invalid character in Host Name"},
        {"this computer", "Invalid character in Host Name"},
        {"pl\xC4nt", "Invalid character in Host Name"},
    };
    // The reason is reset on each pass, so text left by an earlier refusal cannot satisfy a later
    // row.
    for (const auto& c : cases) {
        std::string reason = "unchanged";
        const bool valid = CheckHostName(c.Text.c_str(), reason);
        EXPECT_EQ(valid, c.Reason == nullptr) << c.Text;
        // An accepted name must leave the caller's string alone: "plant-7" still reads
        // "unchanged", while "a" has it replaced.
        EXPECT_EQ(reason, c.Reason != nullptr ? c.Reason : "unchanged") << c.Text;
    }
}
