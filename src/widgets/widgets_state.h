#pragma once

namespace ozlet {

// Touch widgets keep their state in their own objects; nothing app-wide yet.
struct WidgetsState {
};

} // namespace ozlet
