#include "fake_device.h"

namespace ozlet {

std::optional<QString> FakeDeviceLayer::command(qint32 code) {
    commands.append(code);
    const auto it = answers.constFind(code);
    // A code without an entry gives no value, which differs from an answer set to empty text.
    if (it == answers.constEnd())
        return std::nullopt;
    return *it;
}

void FakeNotifier::post(const Notification& n) {
    posts.append(n);
    // A later post of the same kind replaces the one on screen, while posts keeps both.
    shown.insert(n.kind, n);
}

void FakeNotifier::cancel(const QString& kind) {
    cancels.append(kind);
    shown.remove(kind);
}

void FakeNotifier::cancelAll() {
    cancels.append(QStringLiteral("*"));
    shown.clear();
}

void FakePermissions::request(Permission p, Answered answered) {
    requests.append(p);
    m_asked = p;
    m_answered = std::move(answered);
}

bool FakePermissions::answer(bool granted) {
    if (!m_answered || !m_asked)
        return false;
    // The request is taken out and cleared before its handler runs, so a new request made by the
    // handler is not wiped. The explicit null is needed since a moved-from handler need not be
    // empty.
    Answered answered = std::move(m_answered);
    const Permission p = *m_asked;
    m_answered = nullptr;
    m_asked.reset();
    // Granted before the handler runs, so state() already agrees there; a refusal leaves the
    // stored state as it was.
    if (granted)
        grant(p);
    answered(p, granted);
    return true;
}

void FakeCameraList::add(const QString& id, const QString& position, QSize size) {
    devices.append({id, position});
    sizes.insert(id, size);
}

QString FakeCameraList::defaultCamera() const {
    if (!defaultId.isEmpty())
        return defaultId;
    return devices.isEmpty() ? QStringLiteral("") : devices.first().id;
}

QSize FakeCameraList::currentSize(const QString& id) const {
    // A capture mode set for the camera overrides its listed size; an unknown camera gives an
    // invalid QSize.
    const auto it = modes.constFind(id);
    if (it != modes.constEnd())
        return QSize(it->width, it->height);
    return sizes.value(id);
}

void FakeCameraList::setCaptureMode(const QString& id, const CaptureMode& mode) {
    modes.insert(id, mode);
}

quint32 FakeCameraList::watchFrames(const QString& id, CameraFrameHandler onFrame) {
    // Noted before the checks, so refused watches are recorded too; those return handle 0.
    watched.append(id);
    if (timers == nullptr || !sizes.contains(id))
        return 0;
    if (!m_frames) {
        // The callback looks the mode up when called, so it reports the current size, and 15
        // frames per second when no positive rate is set.
        m_frames = std::make_unique<SyntheticFrames>(*timers, [this](const QString& camera) {
            CaptureMode m = modes.value(camera);
            const QSize size = currentSize(camera);
            m.width = size.width();
            m.height = size.height();
            if (m.fps <= 0)
                m.fps = 15;
            return m;
        });
    }
    // Each listed camera gets a colour of its own by its place in the list.
    int index = 0;
    while (index < devices.size() && devices[index].id != id)
        ++index;
    const QRgb colours[] = {qRgb(60, 60, 160), qRgb(60, 140, 60), qRgb(160, 60, 60)};
    // The three colours repeat: the fourth camera has index 3, and 3 % 3 = 0 picks the first
    // again.
    return m_frames->watch(id, colours[index % 3], std::move(onFrame));
}

void FakeCameraList::unwatchFrames(quint32 handle) {
    if (m_frames)
        m_frames->unwatch(handle);
}

} // namespace ozlet
