/*
 * Answers the numbered device commands on a desktop and keeps the screen awake through the session
 * bus's screensaver service. Two independent wishes, the timed wake lock and the keep-awake flag,
 * meet in holdScreen(), which passes only changes of the combined wish to the inhibitor. The D-Bus
 * inhibitor works asynchronously: it notes what is wanted, has at most one request under way, and
 * decides when the reply comes whether to keep the cookie or give it back.
 */
#include "platform/desktop_device_layer.h"

#include <QApplication>
#include <QClipboard>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QXmlStreamWriter>

namespace ozlet {

namespace {

const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

// The service's name serves as the interface name too.
QDBusMessage screenSaverCall(const QString& method) {
    return QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath,
                                          kScreenSaverService, method);
}

// One line of the machine's DMI data, "" where the machine does not give it.
QString dmi(const char* name) {
    QFile f(QLatin1String("/sys/class/dmi/id/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("");
    // One short line is expected, so the read is capped at 256 bytes; trimming takes off the
    // newline at its end.
    return QString::fromUtf8(f.read(256)).trimmed();
}

} // namespace

DBusScreenInhibitor::DBusScreenInhibitor(const QDBusConnection& bus) : m_bus(bus) {}

void DBusScreenInhibitor::wake() {
    if (m_bus.isConnected())
        m_bus.send(screenSaverCall(QStringLiteral("SimulateUserActivity")));
}

void DBusScreenInhibitor::inhibit() {
    // Noted before the early return, so a call made while a request is under way still counts.
    // Inhibit, release, inhibit before the reply sends one request and keeps its cookie.
    m_wanted = true;
    if (!m_bus.isConnected() || m_inFlight || m_cookie != 0)
        return;
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("Ozlet") << QStringLiteral("A call");
    m_inFlight = true;
    // The watcher is a child of this object, which is also the context of the connection, so the
    // reply handler cannot run after the inhibitor is destroyed.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        m_inFlight = false;
        const QDBusPendingReply<uint> reply = *w;
        // After an error the cookie is still 0 and nothing is under way, so a later inhibit() asks
        // again.
        if (reply.isError())
            return;
        // A cookie that is no longer wanted is never stored, so holding() stays false while it
        // goes back.
        if (m_wanted && m_cookie == 0)
            m_cookie = reply.value();
        else
            uninhibit(reply.value());
    });
}

void DBusScreenInhibitor::release() {
    m_wanted = false;
    // With the request still under way there is no cookie yet; clearing m_wanted is then all that
    // happens, and the reply handler does the rest.
    if (m_cookie != 0)
        uninhibit(m_cookie);
    m_cookie = 0;
}

void DBusScreenInhibitor::uninhibit(uint cookie) {
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << cookie;
    m_bus.send(call);
}

DesktopDeviceLayer::DesktopDeviceLayer(Timers& timers, Settings& settings,
                                       ScreenInhibitor* inhibitor)
    : m_timers(timers), m_settings(settings), m_inhibitor(inhibitor) {
    // An inhibitor passed in stays the caller's and must outlive this object, whose destructor may
    // still release through it.
    if (m_inhibitor == nullptr) {
        m_ownInhibitor = std::make_unique<DBusScreenInhibitor>();
        m_inhibitor = m_ownInhibitor.get();
    }
}

DesktopDeviceLayer::~DesktopDeviceLayer() {
    // Cleared first, so that holdScreen() finds neither wish left and lets the screen go.
    // Releasing the wake lock also stops the timer, whose callback points to this object.
    m_keepAwake = false;
    releaseWakeLock();
}

// An empty optional means there is no text to answer with; commands that only act return it as
// well.
std::optional<QString> DesktopDeviceLayer::command(qint32 code) {
    switch (code) {
    case DeviceCommand::ConnectionType:
        return connectionType();
    case DeviceCommand::DeviceInfo:
        return deviceInfoXml(thisMachine());
    case DeviceCommand::MyNumber: {
        const QString number = m_settings.value(QStringLiteral("device/phonenumber"));
        if (number.isEmpty())
            return std::nullopt;
        return number;
    }
    case DeviceCommand::BringToFront:
        if (QWidget* w = window()) {
            // Only the minimized flag is removed, so a window that was maximized before comes back
            // maximized.
            w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
            w->show();
            w->raise();
            w->activateWindow();
        }
        return std::nullopt;
    case DeviceCommand::SendToBack:
        if (QWidget* w = window())
            w->showMinimized();
        return std::nullopt;
    case DeviceCommand::ShareText:
        shareText();
        return std::nullopt;
    case DeviceCommand::WakeLock:
        takeWakeLock();
        return std::nullopt;
    // Ends the wake lock only; a wish set through keepScreenAwake() goes on holding the screen.
    case DeviceCommand::AudioMedia:
        // The call is over: nothing needs the screen awake any more.
        releaseWakeLock();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<DeviceLayer::InterfaceAddresses> DesktopDeviceLayer::interfaceAddresses() const {
    InterfaceAddresses all;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        QStringList texts;
        const QList<QNetworkAddressEntry> entries = iface.addressEntries();
        for (const QNetworkAddressEntry& e : entries)
            texts.append(e.ip().toString());
        // An interface without addresses adds an empty list, so the result has one entry per
        // interface.
        all.append(texts);
    }
    return all;
}

QString DesktopDeviceLayer::connectionTypeText(bool haveBackend,
                                               QNetworkInformation::Reachability reach,
                                               QNetworkInformation::TransportMedium medium) {
    using R = QNetworkInformation::Reachability;
    using M = QNetworkInformation::TransportMedium;
    // Reachability is judged before the medium: a disconnected machine gives "unknown" even if the
    // medium is WiFi. Any other known reachability, a merely local one included, names the medium,
    // and a medium not listed below gives "Network".
    if (!haveBackend || reach == R::Unknown)
        return QStringLiteral("");
    if (reach == R::Disconnected)
        return QStringLiteral("unknown");
    switch (medium) {
    case M::WiFi:
        return QStringLiteral("WiFi");
    case M::Ethernet:
        return QStringLiteral("Ethernet");
    case M::Cellular:
        return QStringLiteral("Mobile");
    case M::Bluetooth:
        return QStringLiteral("Bluetooth");
    default:
        return QStringLiteral("Network");
    }
}

QString DesktopDeviceLayer::connectionType() {
    // Loading is tried once, at the first query, and not repeated if it fails. If the default
    // backend does not load, one that can at least report reachability is asked for.
    if (!m_backendTried) {
        m_backendTried = true;
        if (!QNetworkInformation::loadDefaultBackend())
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    }
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (info == nullptr)
        return connectionTypeText(false, {}, {});
    return connectionTypeText(true, info->reachability(), info->transportMedium());
}

DesktopDeviceLayer::MachineInfo DesktopDeviceLayer::thisMachine() {
    MachineInfo m;
    m.os = QSysInfo::prettyProductName();
    m.device = dmi("product_name");
    if (m.device.isEmpty())
        m.device = QSysInfo::currentCpuArchitecture();
    m.manufacturer = dmi("sys_vendor");
    m.brand = dmi("product_family");
    m.carrier = QStringLiteral(""); // no mobile operator on a desktop
    return m;
}

QString DesktopDeviceLayer::deviceInfoXml(const MachineInfo& info) {
    // The writer escapes attribute values, so a quote or ampersand in a machine name keeps the XML
    // well formed. The result is a bare element with no XML declaration.
    QString out;
    QXmlStreamWriter xml(&out);
    xml.writeStartElement(QStringLiteral("deviceinfo"));
    xml.writeStartElement(QStringLiteral("device"));
    xml.writeAttribute(QStringLiteral("OS"), info.os);
    xml.writeAttribute(QStringLiteral("DEVICE"), info.device);
    xml.writeAttribute(QStringLiteral("MANUFACTURER"), info.manufacturer);
    xml.writeAttribute(QStringLiteral("BRAND"), info.brand);
    xml.writeAttribute(QStringLiteral("CARRIER"), info.carrier);
    xml.writeEndElement();
    xml.writeEndElement();
    return out;
}

// A desktop has no share sheet: the text goes to the clipboard, from where any program takes it.
void DesktopDeviceLayer::shareText() {
    if (m_files == nullptr)
        return;
    const QByteArray text =
        m_files->read(FileStore::Root::AppStorage, QStringLiteral("sharefile.txt"));
    // Only a null result stops here; an empty one that is not null goes on and sets an empty
    // clipboard text.
    if (text.isNull())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromUtf8(text));
}

QWidget* DesktopDeviceLayer::window() const {
    // The guarded pointer turns null when the window is deleted, and the search below takes over.
    if (m_window)
        return m_window;
    const QList<QWidget*> tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops) {
        if (w->isWindow() && w->isVisible())
            return w;
    }
    return nullptr;
}

void DesktopDeviceLayer::takeWakeLock() {
    // Done on every call, even while the inhibit is already held.
    m_inhibitor->wake();
    m_wakeLock = true;
    holdScreen();
    // A newer wake lock gives the full time again.
    if (m_wakeTimer != 0)
        m_timers.stop(m_wakeTimer);
    // A lock taken at 0 s and again at 40 s ends at 100 s.
    m_wakeTimer = m_timers.startOneShot(WakeLockMs, [this] {
        // The one-shot timer is spent, so its id is cleared before releaseWakeLock() could try to
        // stop it.
        m_wakeTimer = 0;
        releaseWakeLock();
    });
}

void DesktopDeviceLayer::releaseWakeLock() {
    if (m_wakeTimer != 0)
        m_timers.stop(m_wakeTimer);
    m_wakeTimer = 0;
    m_wakeLock = false;
    holdScreen();
}

void DesktopDeviceLayer::keepScreenAwake(bool on) {
    m_keepAwake = on;
    holdScreen();
}

void DesktopDeviceLayer::holdScreen() {
    const bool wanted = m_wakeLock || m_keepAwake;
    // Keeps inhibit and release in pairs. If the wake lock ends while keep-awake is on, the
    // combined wish is unchanged and nothing is sent; the release follows when the second wish
    // ends.
    if (wanted == m_inhibiting)
        return;
    m_inhibiting = wanted;
    if (wanted)
        m_inhibitor->inhibit();
    else
        m_inhibitor->release();
}

} // namespace ozlet
