#pragma once

#include <QStringList>
#include <functional>

namespace ozlet {

// The platform invoking the app: at launch, and each time the app is started again (for
// example with an "ozlet://" URL). An invocation carries the start's arguments; the first, when
// there is one, is the URL.
class Invocations {
public:
    using Handler = std::function<void(const QStringList& arguments)>;
    virtual ~Invocations() = default;
    // Installs the handler. Invocations that came before it (the launch's own) reach it later,
    // from the event loop, never inside this call.
    virtual void setHandler(Handler handler) = 0;
};

} // namespace ozlet
