/*
 * Runs an object's subscriptions and the lifetime of the interface object that stores them. A
 * container has to exist before Subscribe, through GetOrCreateInterface or one of the calls that
 * copy or adopt one. Copying, deleting and adopting end in OnInterfaceChanged, so a derived class
 * sees the new state.
 */
#include "dynattr/DynamicObjectBase.h"

#include "dynattr/DynObjInterface.h"
#include "tags/Tag.h"

#include <utility>

// A virtual call in a constructor runs this class's Enable, even when a derived class overrides
// it.
TDynamicObjectBase::TDynamicObjectBase() { Enable(); }

TDynamicObjectBase::~TDynamicObjectBase() = default;

void TDynamicObjectBase::Enable() { SetFlags(EnabledFlag); }

void TDynamicObjectBase::Disable() { ClearFlags(EnabledFlag); }

void TDynamicObjectBase::Subscribe(int id, TTag* key, TDynamicObjectBase* observer, int kind)
{
    if (Interface)
        Interface->Subscriptions().Append({id, observer, key, kind});
}

TSubscription* TDynamicObjectBase::FindSubscription(int id, TTag* key, TDynamicObjectBase* observer,
                                                    int kind)
{
    return Interface ? Interface->Subscriptions().Find({id, observer, key, kind}) : nullptr;
}

void TDynamicObjectBase::Unsubscribe(int id, TTag* key, TDynamicObjectBase* observer, int kind)
{
    if (Interface)
        Interface->Subscriptions().Remove({id, observer, key, kind});
}

void TDynamicObjectBase::Notify(TTag* source, TValue value)
{
    if (!Interface)
        return;
    // Records match by tag equality here, but FindSubscription and Unsubscribe go by the key's
    // identity: an equal but distinct tag triggers a record and cannot remove it.
    Interface->Subscriptions().ForEach([&](const TSubscription& record) {
        if (Matches(source, record.Key) != 0)
            record.Observer->OnTagValue(source, value, record.Kind, -1, nullptr);
    });
}

int TDynamicObjectBase::Matches(TTag* source, TTag* key)
{
    return source != nullptr && key != nullptr && source->IsEqual(*key) ? 1 : 0;
}

void TDynamicObjectBase::CopyFrom(const TDynamicObjectBase* source)
{
    if (source == nullptr)
        return;
    Flags = source->Flags;
    Extra = 0;
    // Copying refills the own container, which keeps its subscriptions; a source without one
    // deletes the container and the subscriptions with it.
    if (source->Interface)
        CopyInterfaceFrom(*source->Interface);
    else
        DeleteInterface();
}

TDynObjInterface& TDynamicObjectBase::GetOrCreateInterface()
{
    if (!Interface)
        Interface = std::make_unique<TDynObjInterface>();
    return *Interface;
}

void TDynamicObjectBase::CopyInterfaceFrom(const TDynObjInterface& source)
{
    GetOrCreateInterface().CopyFrom(&source);
    OnInterfaceChanged();
}

void TDynamicObjectBase::DeleteInterface()
{
    Interface.reset();
    OnInterfaceChanged();
}

void TDynamicObjectBase::AdoptInterface(std::unique_ptr<TDynObjInterface> container)
{
    Interface = std::move(container);
    OnInterfaceChanged();
}
