/*
 * Raises push events through the handlers kept from the last startManual(); each method checks its
 * own handler first, so one that was not supplied gives false.
 */
#include "fake_push.h"

namespace ozlet {

bool FakePush::deliverToken(const QString& token) {
    if (!m_events.registered)
        return false;
    m_events.registered(token);
    return true;
}

bool FakePush::failRegistration(const QString& error) {
    if (!m_events.registrationFailed)
        return false;
    m_events.registrationFailed(error);
    return true;
}

bool FakePush::resumeFromNotification(const QString& message) {
    if (!m_events.resumedFromNotification)
        return false;
    m_events.resumedFromNotification(message);
    return true;
}

} // namespace ozlet
