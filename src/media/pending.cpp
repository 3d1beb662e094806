// Media sharing and location operations that are not built yet: each only records its call.
#include "media/attachments.h"
#include "media/location.h"
#include "media/nearby_map.h"
#include "media/received_files.h"
#include "media/upload.h"
#include "media/voice_recorder.h"
#include "shell/app_state.h"

namespace ozlet {} // namespace ozlet
