#include "StreamedItems.h"

namespace {

const owl::TStreamRegistration<TestHistoricLog> LogRegistration;
const owl::TStreamRegistration<TestSnapshot> SnapshotRegistration;

} // namespace
