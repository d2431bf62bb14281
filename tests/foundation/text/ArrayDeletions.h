#pragma once
// Watches blocks made with new[]. While a log is alive, operator delete[] of
// a watched block is counted instead of carried out, so a test sees which
// blocks the code under test freed, how often, and which it never freed,
// without a double free reaching the heap. The log frees each watched block
// once when it ends. One log at a time.

#include <initializer_list>
#include <map>

class ArrayDeletionLog {
  public:
    explicit ArrayDeletionLog(std::initializer_list<const void*> blocks);
    ~ArrayDeletionLog();
    ArrayDeletionLog(const ArrayDeletionLog&) = delete;
    ArrayDeletionLog& operator=(const ArrayDeletionLog&) = delete;

    // How often operator delete[] was asked to free the block.
    int Deletions(const void* block) const;
    // Counts a deletion of a watched block; false for any other block.
    bool Count(const void* block);

  private:
    std::map<const void*, int> Counts;
};
