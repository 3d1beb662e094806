#pragma once

#include <QPointer>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "platform/position.h"

class QGeoPositionInfoSource;
class QObject;

namespace ozlet {

// One fix from a Qt Positioning source: by default the system's default source (geoclue2 on a
// desktop), made afresh for each request and dropped after it.
class QtPosition : public Position {
public:
    using SourceFactory = std::function<QGeoPositionInfoSource*()>;
    QtPosition();
    explicit QtPosition(SourceFactory makeSource);
    ~QtPosition() override;
    QtPosition(const QtPosition&) = delete;
    QtPosition& operator=(const QtPosition&) = delete;

    Outcome start(int timeoutMs, Callback done) override;
    void stop() override;

private:
    void finish(const Answer& answer);

    SourceFactory m_makeSource;
    QPointer<QGeoPositionInfoSource> m_source;
    Callback m_done;
    quint64 m_request = 0;
    std::optional<Outcome>* m_refused = nullptr; // set while a request is being made
};

} // namespace ozlet
