#pragma once
// String ids of the event manager.

// The name of the event manager's trace channel.
#define IDS_EVENT_TRACE_CHANNEL 2751
