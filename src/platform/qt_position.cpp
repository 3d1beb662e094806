#include "platform/qt_position.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGeoCoordinate>
#include <QGeoPositionInfoSource>

namespace ozlet {

namespace {

const QString kGeoclueService = QStringLiteral("org.freedesktop.GeoClue2");

Position::Outcome outcomeOf(QGeoPositionInfoSource::Error error) {
    switch (error) {
    case QGeoPositionInfoSource::AccessError:
        return Position::Outcome::AccessDenied;
    case QGeoPositionInfoSource::ClosedError:
        return Position::Outcome::NoService;
    default:
        return Position::Outcome::Failed;
    }
}

// geoclue2 reports a missing service as an access error; the system bus tells the two apart.
bool geoclueReachable() {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    if (bus.interface()->isServiceRegistered(kGeoclueService))
        return true;
    const QDBusReply<QStringList> names = bus.interface()->activatableServiceNames();
    return names.isValid() && names.value().contains(kGeoclueService);
}

} // namespace

QtPosition::QtPosition()
    : QtPosition([]() -> QGeoPositionInfoSource* {
          QGeoPositionInfoSource* source = QGeoPositionInfoSource::createDefaultSource(nullptr);
          if (source && source->sourceName() == QLatin1String("geoclue2") && !geoclueReachable()) {
              delete source;
              return nullptr;
          }
          return source;
      }) {}

QtPosition::QtPosition(SourceFactory makeSource) : m_makeSource(std::move(makeSource)) {}

QtPosition::~QtPosition() {
    stop();
}

Position::Outcome QtPosition::start(int timeoutMs, Callback done) {
    stop();
    ++m_request;
    QGeoPositionInfoSource* source = m_makeSource ? m_makeSource() : nullptr;
    if (!source)
        return Outcome::NoService;
    m_source = source;
    m_done = std::move(done);
    // A failure raised while the request is being made ends it at once; the caller hears it
    // from start, never through done.
    std::optional<Outcome> refused;
    m_refused = &refused;
    QObject::connect(source, &QGeoPositionInfoSource::positionUpdated, source,
                     [this](const QGeoPositionInfo& info) {
                         const QGeoCoordinate c = info.coordinate();
                         if (!c.isValid()) {
                             finish({Outcome::Failed});
                             return;
                         }
                         finish({Outcome::Fix, c.latitude(), c.longitude()});
                     });
    QObject::connect(source, &QGeoPositionInfoSource::errorOccurred, source,
                     [this](QGeoPositionInfoSource::Error error) {
                         if (error != QGeoPositionInfoSource::NoError)
                             finish({outcomeOf(error)});
                     });
    source->requestUpdate(timeoutMs);
    m_refused = nullptr;
    return refused.value_or(Outcome::Pending);
}

void QtPosition::stop() {
    m_done = nullptr;
    if (QGeoPositionInfoSource* source = m_source.data()) {
        m_source = nullptr;
        source->disconnect();
        // Deleted later: stop may run inside one of the source's own signals.
        source->deleteLater();
    }
}

void QtPosition::finish(const Answer& answer) {
    if (m_refused && answer.outcome == Outcome::Fix) {
        // A fix read while the request is being made (a replayed log) still comes later.
        QGeoPositionInfoSource* source = m_source.data();
        const quint64 request = m_request;
        m_source->disconnect();
        QMetaObject::invokeMethod(
            source,
            [this, source, request, answer] {
                if (m_request == request && m_source.data() == source)
                    finish(answer);
            },
            Qt::QueuedConnection);
        return;
    }
    if (m_refused) {
        *m_refused = answer.outcome;
        stop();
        return;
    }
    Callback done = std::move(m_done);
    stop();
    if (done)
        done(answer);
}

} // namespace ozlet
