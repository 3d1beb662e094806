#pragma once

#include <QTimer>

#include "net/request_slot.h"

namespace ozlet::test {

// The most answer bytes a slot held at any turn of the event loop while this lived.
class HeldPeak {
public:
    explicit HeldPeak(const RequestSlot& slot) {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer,
                         [this, &slot] { m_peak = qMax(m_peak, slot.heldBytes()); });
        m_timer.start(0);
    }
    qint64 peak() const { return m_peak; }

private:
    QTimer m_timer;
    qint64 m_peak = 0;
};

} // namespace ozlet::test
