/*
 * Makes the class known to the object streams through a static registration, with a streamer that
 * leaves the stream untouched.
 */
#include "dynattr/DynAttrAlarm.h"

namespace {

const owl::TStreamRegistration<TDynAttrAlarm> DynAttrAlarmRegistration;

} // namespace

TDynAttrAlarm* TDynAttrAlarm::Clone() const { return new TDynAttrAlarm; }

void TDynAttrAlarm::Streamer::Read(owl::ipstream&, owl::uint32) const {}

void TDynAttrAlarm::Streamer::Write(owl::opstream&) const {}
