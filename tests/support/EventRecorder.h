#pragma once
// An event manager that records every event posted while it exists, and the
// subscriptions made and ended. Events may arrive from other threads (the
// scanner's callbacks), so the record is locked; read it once the posting
// has ended.

#include "foundation/system/EventHub.h"
#include "tags/EventTag.h"

#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

struct RecordedEvent {
    int Category;
    int Code;
    int Value;
    std::wstring Text1;
    std::wstring Text2;
};

// One subscription or unsubscription, with its four arguments.
struct RecordedSubscription {
    int Id;
    TTag* Key;
    TDynamicObjectBase* Observer;
    int Kind;

    bool operator==(const RecordedSubscription&) const = default;
};

class EventRecorder : public TEventHub {
  public:
    EventRecorder() { SetEventHub(this); }
    ~EventRecorder() override { SetEventHub(nullptr); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    void Notify(TTag* source, TValue) override
    {
        const auto& event = dynamic_cast<const TEventTag&>(*source);
        std::lock_guard<std::mutex> hold(Lock);
        Events.push_back({event.GetCategory(), event.GetCode(), event.GetValue(),
                          event.GetPrimaryText(), event.GetSecondaryText()});
    }
    void Subscribe(int id, TTag* key, TDynamicObjectBase* observer, int kind) override
    {
        std::lock_guard<std::mutex> hold(Lock);
        Subscriptions.push_back({id, key, observer, kind});
    }
    void Unsubscribe(int id, TTag* key, TDynamicObjectBase* observer, int kind) override
    {
        std::lock_guard<std::mutex> hold(Lock);
        Unsubscriptions.push_back({id, key, observer, kind});
    }
    // The events of that category and value.
    int Count(int category, int value) const
    {
        int count = 0;
        for (const RecordedEvent& event : Events)
            count += event.Category == category && event.Value == value ? 1 : 0;
        return count;
    }
    // The first event of that category and value, or null.
    const RecordedEvent* Find(int category, int value) const
    {
        for (const RecordedEvent& event : Events)
            if (event.Category == category && event.Value == value)
                return &event;
        return nullptr;
    }

    std::vector<RecordedEvent> Events;
    std::vector<RecordedSubscription> Subscriptions;
    std::vector<RecordedSubscription> Unsubscriptions;

  private:
    std::mutex Lock;
};

} // namespace testing_support
