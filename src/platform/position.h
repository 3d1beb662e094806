#pragma once

#include <functional>

namespace ozlet {

// The device's own position, one fix per request.
class Position {
public:
    enum class Outcome {
        Pending,      // start only: the fix or a failure comes later
        Fix,          // answer only
        NoService,    // no position source on this device, or it went away
        AccessDenied, // the user or the system refused access
        Failed,       // no fix within the time limit, or another error of the source
    };
    struct Answer {
        Outcome outcome = Outcome::Failed;
        double latitude = 0;
        double longitude = 0;
    };
    using Callback = std::function<void(const Answer&)>;

    virtual ~Position() = default;
    // Starts one fix that ends within timeoutMs. Pending means done runs once, later, on the
    // app's thread; any other outcome means the request ended at once and done never runs.
    // A new start drops the request still pending, whose done then never runs.
    virtual Outcome start(int timeoutMs, Callback done) = 0;
    // Drops the pending request, if any; its done never runs.
    virtual void stop() = 0;
};

} // namespace ozlet
