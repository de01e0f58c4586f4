/*
 * Holds the service's base address, set from the NAMER_SERVICE_BASE build macro.
 */
#include "query/service_address.h"

namespace namer {

const Text service_base = NAMER_SERVICE_BASE;

} // namespace namer
