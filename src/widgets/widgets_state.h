#pragma once

#include <memory>

namespace ozlet {

class VirtualKeyBoard;

// Touch widgets keep their state in their own objects; the state holds the private keyboard's
// single instance once something asks for it.
struct WidgetsState {
    WidgetsState();
    ~WidgetsState();
    WidgetsState(const WidgetsState&) = delete;
    WidgetsState& operator=(const WidgetsState&) = delete;

    std::unique_ptr<VirtualKeyBoard> virtualKeyBoard;
};

} // namespace ozlet
