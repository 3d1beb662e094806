#pragma once

#include <QList>

#include "platform/position.h"

namespace ozlet {

// A position service the test answers on cue: start answers `startOutcome`; a pending request
// gets its fix or failure when the test says.
class FakePosition : public Position {
public:
    Outcome startOutcome = Outcome::Pending;
    QList<int> starts; // the time limit of each start
    int stops = 0;

    Outcome start(int timeoutMs, Callback done) override {
        starts.append(timeoutMs);
        m_done = nullptr;
        if (startOutcome == Outcome::Pending) {
            m_every.append(done);
            m_done = std::move(done);
        }
        return startOutcome;
    }
    void stop() override {
        ++stops;
        m_done = nullptr;
    }
    bool pending() const { return bool(m_done); }

    // Each answers the pending request; false when none is pending.
    bool deliver(double latitude, double longitude) {
        return answer({Outcome::Fix, latitude, longitude});
    }
    bool fail(Outcome outcome = Outcome::Failed) { return answer({outcome}); }
    // A service that answers although it was stopped or replaced: the fix goes to the handler
    // of the pending start numbered `start` (from 0), whatever happened since.
    bool deliverLate(int start, double latitude, double longitude) {
        if (start < 0 || start >= m_every.size())
            return false;
        m_every.at(start)({Outcome::Fix, latitude, longitude});
        return true;
    }

private:
    bool answer(const Answer& a) {
        Callback done = std::move(m_done);
        m_done = nullptr;
        if (!done)
            return false;
        done(a);
        return true;
    }
    Callback m_done;
    QList<Callback> m_every;
};

} // namespace ozlet
