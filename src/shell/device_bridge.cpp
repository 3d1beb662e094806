#include "shell/device_bridge.h"

#include <QHostAddress>
#include <QXmlStreamReader>

#include "platform/notifier.h"
#include "screens/about_panel.h"
#include "shell/app_state.h"
#include "shell/utils.h"
#include "ui/label.h"

namespace ozlet {

namespace {

const QString kNoAddress = QStringLiteral("0.0.0.0");
const QString kInCall = QStringLiteral("INCALL");
const QString kMessageKind = QStringLiteral("message");

// The shared-storage names, for a state whose start-up has not named its files.
QString fileName(const QString& field, const char* fallback) {
    return field.isEmpty() ? QLatin1String(fallback) : field;
}

} // namespace

// Holds the null check for all coded commands, so the callers need none. An empty optional comes
// back without a device layer; otherwise the layer's own answer is passed on.
std::optional<QString> deviceCommand(AppState& s, qint32 code) {
    if (s.platform.device == nullptr)
        return std::nullopt;
    return s.platform.device->command(code);
}

void turnoffscreencapture(AppState& s) {
    deviceCommand(s, DeviceCommand::ScreenCaptureOff);
}

// The length has no effect: the command is a bare code with no room for ms.
void vibratedevice(AppState& s, qint32 ms) {
    Q_UNUSED(ms);
    deviceCommand(s, DeviceCommand::Vibrate);
}

void shortvibratedevice(AppState& s, qint32 ms) {
    Q_UNUSED(ms);
    deviceCommand(s, DeviceCommand::ShortVibrate);
}

// Only the exact text "INCALL" selects the call mode; any other text, "incall" included, selects
// media.
void setaudio(AppState& s, const QString& mode) {
    deviceCommand(s, mode == kInCall ? DeviceCommand::AudioInCall : DeviceCommand::AudioMedia);
}

void getwakelock(AppState& s) {
    deviceCommand(s, DeviceCommand::WakeLock);
}

// Calls the layer directly, because a command code could not carry the on/off value.
void setKeepAwake(AppState& s, bool on) {
    if (s.platform.device != nullptr)
        s.platform.device->keepScreenAwake(on);
}

// Takes the wake lock in every case, but brings the app forward only when it is not already
// active.
void wakeupdevice(AppState& s) {
    getwakelock(s);
    if (!s.active)
        bringtofront(s);
}

void bringtofront(AppState& s) {
    deviceCommand(s, DeviceCommand::BringToFront);
}

QString getconnectiontype(AppState& s) {
    const std::optional<QString> answer = deviceCommand(s, DeviceCommand::ConnectionType);
    // No answer and an empty answer both reach the caller as "".
    return answer ? *answer : QStringLiteral("");
}

void getmyinfo(AppState& s) {
    const QString name = fileName(s.myinfofile, "mfile.txt");
    const QByteArray raw = s.platform.files->read(FileStore::Root::ExternalApp, name);
    // A null array leaves the number as it was, while an empty but non-null one clears it.
    if (!raw.isNull())
        s.myphonenumber = QString::fromUtf8(raw);
    // Asked after the file is read, so an answer from the device replaces the stored number.
    const std::optional<QString> answer = deviceCommand(s, DeviceCommand::MyNumber);
    if (answer) {
        QString digits = numbersonly(*answer);
        // Drops a single leading 1: the digits 112 would become 12.
        if (digits.startsWith(QLatin1Char('1')))
            digits.remove(0, 1);
        s.myphonenumber = digits;
    }
    getdeviceinfo(s);
}

void getdeviceinfo(AppState& s) {
    const std::optional<QString> answer = deviceCommand(s, DeviceCommand::DeviceInfo);
    if (answer && !answer->isEmpty())
        gotdeviceinfo(s, *answer);
}

void gotdeviceinfo(AppState& s, const QString& answer) {
    struct Fields {
        QString os, device, manufacturer, brand, carrier;
    };
    // Stays empty until a device element is met; with several, the last one wins.
    std::optional<Fields> last;
    // The whole text is read before anything is kept, so a broken answer changes nothing.
    QXmlStreamReader xml(answer);
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            // Depth 2 means a direct child of the root element. A device element that is itself
            // the root, or is nested deeper, is passed over.
            if (depth == 2 && xml.name() == QLatin1String("device")) {
                const QXmlStreamAttributes a = xml.attributes();
                Fields f{a.value(QLatin1String("OS")).toString(),
                         a.value(QLatin1String("DEVICE")).toString(),
                         a.value(QLatin1String("MANUFACTURER")).toString(),
                         a.value(QLatin1String("BRAND")).toString(),
                         a.value(QLatin1String("CARRIER")).toString()};
                // A missing and an empty carrier both become "NA" here, which is why mycarrier
                // needs no null handling further down.
                if (f.carrier.isEmpty())
                    f.carrier = QStringLiteral("NA");
                last = f;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // The loop also ends on malformed text, since atEnd() turns true on an error; this check tells
    // that apart from a proper end.
    if (xml.hasError() || !last)
        return;
    // Texts that a device element lacks are "", never null.
    auto text = [](const QString& v) { return v.isNull() ? QStringLiteral("") : v; };
    s.myosversion = text(last->os);
    s.mydevice = text(last->device);
    s.mymanufacturer = text(last->manufacturer);
    s.mybrand = text(last->brand);
    s.mycarrier = last->carrier;
}

QString findIPAddress(const std::optional<DeviceLayer::InterfaceAddresses>& interfaces) {
    QString found = kNoAddress;
    if (!interfaces)
        return found;
    for (const QStringList& addresses : *interfaces) {
        for (const QString& text : addresses) {
            const QStringList parts = text.split(QLatin1Char('.'));
            // Drops loopback addresses and whatever lacks four dotted parts. The length test
            // catches "...", which splits into four empty parts.
            if (parts.size() != 4 || text.length() <= 3 || text.startsWith(QLatin1String("127")))
                continue;
            bool isNumber = false;
            if (parts.first().toInt(&isNumber) == 0 && isNumber)
                continue;
            // Only IPv4 counts: an IPv6 text with a dotted tail ("::ffff:1.2.3.4") splits
            // into four parts as well.
            if (QHostAddress(text).protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            found = text;
        }
    }
    return found;
}

QString findIPAddress(AppState& s) {
    if (s.platform.device == nullptr)
        return kNoAddress;
    return findIPAddress(s.platform.device->interfaceAddresses());
}

// Copies the current values once, so it has to be called again after an address or port changes.
// aboutTab and its labels must exist by then.
void updateNetworkInfo(AppState& s) {
    s.aboutTab->internalIP->setText(s.localIP);
    s.aboutTab->externalIP->setText(s.externalIP);
    s.aboutTab->internalPort->setText(QString::number(s.localPort));
}

void doNotification(AppState& s, const QString& ticker, const QString& title, const QString& body,
                    bool ongoing, const QString& kind, bool vibrate) {
    Notifier* notifier = s.platform.notifier;
    // When the notifier is absent or cannot be obtained, nothing is posted and the vibration at
    // the end is skipped as well.
    if (notifier == nullptr || !notifier->obtain())
        return;
    Notification n;
    n.kind = kind;
    n.ticker = ticker;
    n.title = title;
    n.body = body;
    n.ongoing = ongoing;
    n.vibrate = vibrate;
    // A message notification sets its own behaviour and icon; the other kinds keep the defaults of
    // Notification for autoCancel, sound and number.
    if (kind == kMessageKind) {
        n.autoCancel = false;
        n.sound = false;
        n.number = 0;
        n.icon = kMessageKind;
    } else {
        static const QStringList kinds = {QStringLiteral("info"), QStringLiteral("alert"),
                                          QStringLiteral("error"), QStringLiteral("document"),
                                          QStringLiteral("flag")};
        // A kind outside the list is still posted, with the default icon.
        if (kinds.contains(kind))
            n.icon = kind;
    }
    notifier->post(n);
    if (vibrate)
        vibratedevice(s);
}

void removenotifications(AppState& s) {
    if (s.platform.notifier == nullptr)
        return;
    // Cancels by kind and leaves "message" and "flag" notifications standing;
    // cancelAllNotifications takes those too.
    for (const char* kind : {"info", "alert", "error", "document"})
        s.platform.notifier->cancel(QLatin1String(kind));
}

void cancelAllNotifications(AppState& s) {
    if (s.platform.notifier != nullptr)
        s.platform.notifier->cancelAll();
}

// Media needs both files to agree. Without the app's own file the mode is Unchanged, and the
// companion's file is read only once the own one says "ON".
PlaybackMode playbackModeFromFiles(AppState& s) {
    const QByteArray own =
        s.platform.files->read(FileStore::Root::ExternalApp, fileName(s.btAfile, "btAfile.txt"));
    if (own.isNull())
        return PlaybackMode::Unchanged;
    // The bytes are compared exactly, so "on" or "ON" with a line break after it gives Voice.
    if (own != "ON")
        return PlaybackMode::Voice;
    const QByteArray companion = s.platform.files->read(FileStore::Root::ExternalCompanion,
                                                        fileName(s.btfile, "btfile.txt"));
    // A missing companion file counts as "OFF", but one with any other content, even none, counts
    // as on.
    if (companion.isNull() || companion == "OFF")
        return PlaybackMode::Voice;
    return PlaybackMode::Media;
}

} // namespace ozlet
