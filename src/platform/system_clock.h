#pragma once

#include "platform/platform.h"

namespace ozlet {

// The device clock in local time.
class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace ozlet
