// Media sharing and location operations that are not built yet: each only records its call.
#include "media/media.h"
#include "shell/app_state.h"

namespace ozlet {

} // namespace ozlet
