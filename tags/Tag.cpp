#include "tags/Tag.h"

namespace {

const owl::TStreamRegistration<TTag> Registration;

} // namespace
