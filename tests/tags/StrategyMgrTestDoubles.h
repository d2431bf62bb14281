#pragma once
// Strategy managers for tests: they give the type lists and date stamps that
// a test sets up, in place of strategies read from files, and are published
// as the project's manager while they exist; the manager published before
// (an open project's) is published again when they end.

#include "foundation/text/TimeDate.h"
#include "tags/StrategyMgr.h"

#include <map>
#include <memory>
#include <vector>

class TestStrategyMgr : public TStrategyMgr {
  public:
    TestStrategyMgr() : Previous(GetStrategyMgr()) { SetStrategyMgr(this); }
    ~TestStrategyMgr() override { SetStrategyMgr(Previous); }

    // The lists of an engine, created on first use.
    TStrategyTypeLists& ListsOf(int engineId)
    {
        auto& lists = Lists[engineId];
        if (!lists)
            lists = std::make_unique<TStrategyTypeLists>();
        return *lists;
    }

    TStrategyTypeLists* GetTypeLists(int engineId, HWND, bool prompt, bool) override
    {
        Prompts.push_back(prompt);
        const auto found = Lists.find(engineId);
        return found != Lists.end() ? found->second.get() : nullptr;
    }

    bool StampStrategyFile(const daskel::TFile&, TTimeDate& stamp, bool prompt) override
    {
        Prompts.push_back(prompt);
        if (StampAnswer)
            stamp = Stamp;
        return StampAnswer;
    }

    std::map<int, std::unique_ptr<TStrategyTypeLists>> Lists;
    // Whether each request allowed prompting, in order.
    std::vector<bool> Prompts;
    bool StampAnswer = false;
    TTimeDate Stamp;

  private:
    TStrategyMgr* Previous;
};
