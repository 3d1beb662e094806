// Calls operations that are not built yet: each only records its call.
#include "calls/calls.h"
#include "shell/app_state.h"

namespace ozlet {

} // namespace ozlet
