#include "widgets/widgets_start.h"

#include "shell/app_state.h"

namespace ozlet {

void setWidgetsStartValues(AppState& s) {
    // The list widgets and the keyboard are made by their owners; none has a start value yet.
    Q_UNUSED(s);
}

} // namespace ozlet
