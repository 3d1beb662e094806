// Touch-widget operations that are not built yet: each only records its call.
#include "shell/app_state.h"

namespace ozlet {} // namespace ozlet
