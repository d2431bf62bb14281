#pragma once
// The value subscriptions of a source object, in subscription order.
//
// Delivery walks the list while observers may subscribe and unsubscribe on
// the same source: a record removed during a walk is only marked and is
// erased when the outermost walk ends, so the walk's cursor never dangles;
// a marked record receives nothing more, and a record appended during a
// walk is reached by that walk. Walks may run on several threads at once (an
// event hub notifies on each publisher's thread) while nobody subscribes or
// unsubscribes: the count of walks is atomic.

#include <atomic>
#include <list>

class TDynamicObjectBase;
class TTag;

// Who is told what: the observer is called with the kind for notifications
// whose source matches the key. Neither observer nor key is owned.
struct TSubscription {
    int Id;
    TDynamicObjectBase* Observer;
    TTag* Key;
    int Kind;

    bool operator==(const TSubscription&) const = default;
};

class TSubscriptionList {
  public:
    TSubscriptionList() = default;
    TSubscriptionList(const TSubscriptionList&) = delete;
    TSubscriptionList& operator=(const TSubscriptionList&) = delete;

    // Duplicates are kept.
    void Append(const TSubscription& record);
    // The first record equal to the probe in all four fields, or null.
    TSubscription* Find(const TSubscription& probe);
    // Removes the first record equal to the probe; false when there is none.
    bool Remove(const TSubscription& probe);
    int Count() const;

    // Calls visit with each record in list order.
    template <class Visit>
    void ForEach(Visit visit)
    {
        TWalk walk(*this);
        for (auto node = Nodes.begin(); node != Nodes.end(); ++node)
            if (!node->Removed)
                visit(node->Record);
    }

  private:
    struct TNode {
        TSubscription Record;
        bool Removed = false;
    };

    // Counts the walks in progress (notifications may nest) and erases the
    // marked records when the last one ends.
    class TWalk {
      public:
        explicit TWalk(TSubscriptionList& list) : List(list) { ++List.Walks; }
        ~TWalk();
        TWalk(const TWalk&) = delete;
        TWalk& operator=(const TWalk&) = delete;

      private:
        TSubscriptionList& List;
    };

    // The first record not marked removed that equals the probe.
    std::list<TNode>::iterator FindNode(const TSubscription& probe);

    std::list<TNode> Nodes;
    std::atomic<int> Walks{0};
};
