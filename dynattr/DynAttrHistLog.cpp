/*
 * The registered attribute carries nothing over when cloned, and its streamer neither writes nor
 * reads any data of its own.
 */
#include "dynattr/DynAttrHistLog.h"

namespace {

const owl::TStreamRegistration<TDynAttrHistLog> DynAttrHistLogRegistration;

} // namespace

TDynAttrHistLog* TDynAttrHistLog::Clone() const { return new TDynAttrHistLog; }

void TDynAttrHistLog::Streamer::Read(owl::ipstream&, owl::uint32) const {}

void TDynAttrHistLog::Streamer::Write(owl::opstream&) const {}
