#pragma once
// A strategy file that exists, for benches whose engines need one but whose
// figures do not depend on what it holds: one integer variable, written by
// the tests' strategy fixture into a folder of the bench's own, removed with
// the object.

#include "support/StrategyFixture.h"
#include "support/TempFiles.h"

#include <string>

namespace bench {

class TOneVariableStrategy {
  public:
    explicit TOneVariableStrategy(const std::string& folderName) : Folder(folderName)
    {
        testing_support::StrategyFixture strategy;
        strategy.AddObject(testing_support::strategy_category::NumericVariables, "Speed", 1)
            .Int32(testing_support::strategy_record::VariableKind,
                   testing_support::strategy_kind::Integer);
        File = strategy.WriteIn(Folder.Path(), "Line");
    }
    TOneVariableStrategy(const TOneVariableStrategy&) = delete;
    TOneVariableStrategy& operator=(const TOneVariableStrategy&) = delete;

    const std::string& Path() const { return File; }

  private:
    testing_support::TempFolder Folder;
    std::string File;
};

} // namespace bench
