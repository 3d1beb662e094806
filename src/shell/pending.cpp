// Operations of the shell that wait for screens not built yet: each only records its call.
#include "shell/app_state.h"
#include "shell/camera_choice.h"
#include "shell/device_bridge.h"
#include "shell/permissions.h"
#include "shell/texts.h"

namespace ozlet {} // namespace ozlet
