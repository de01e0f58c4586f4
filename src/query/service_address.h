#pragma once
#include "base/text.h"

namespace namer {

// "http://" and the naming service's host, fixed when the program is built (NAMER_SERVICE_BASE).
extern const Text service_base;

} // namespace namer
