#include "link/media_link.h"

#include <QLoggingCategory>

#include "calls/call_devices.h"
#include "calls/call_flow.h"
#include "calls/conference_media.h"
#include "calls/phone_calls.h"
#include "contacts/contact_store.h"
#include "link/link_start.h"
#include "net/request_slot.h"
#include "rtmp/media_connection.h"
#include "rtmp/media_stream.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "shell/message_box.h"
#include "shell/router.h"
#include "shell/texts.h"

namespace ozlet {

namespace {

Q_LOGGING_CATEGORY(lcMediaLink, "ozlet.link.media")

using rtmp::MediaConnection;
using Value = rtmp::amf0::Value;

// The callState texts that end a call to a phone number.
const QStringList callEndStates{
    QStringLiteral("onUaCallClosed"), QStringLiteral("onUaCallCancelled"),
    QStringLiteral("onUaCallFailed"), QStringLiteral("onUaCallRefused"),
    QStringLiteral("onCallRefused"),
};

// The host of a media URL as written: after "//", up to the next ":" or "/" (a bracketed IPv6
// address up to its "]").
QString hostText(const QString& url) {
    const qsizetype start = url.indexOf(QLatin1String("//"));
    if (start < 0)
        return QString();
    const qsizetype from = start + 2;
    if (url.mid(from, 1) == QLatin1String("[")) {
        const qsizetype close = url.indexOf(QLatin1Char(']'), from);
        return close < 0 ? url.mid(from) : url.mid(from, close - from + 1);
    }
    qsizetype end = from;
    while (end < url.size() && url.at(end) != QLatin1Char(':') && url.at(end) != QLatin1Char('/'))
        ++end;
    return url.mid(from, end - from);
}

bool hasScheme(const QString& url, QLatin1String scheme) {
    return url.startsWith(scheme, Qt::CaseInsensitive);
}

QString networkMessage(const AppState& s) {
    return s.errornetwork.isEmpty() ? englishMessage(&TextTable::errornetwork) : s.errornetwork;
}

// The object of a data message or of the server's onMetaData call, as the call code reads it.
CallDataMessage callData(const Value& info) {
    const auto text = [&info](const char* name) {
        const Value v = info.property(QLatin1String(name));
        return v.isString() ? v.toString() : QString();
    };
    return {text("user"), text("type"), text("data")};
}

bool allTexts(const QList<Value>& args, int count) {
    if (args.size() < count)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!args[i].isString())
            return false;
    }
    return true;
}

// The only calls the server may make; arguments of other kinds run nothing.
QHash<QString, MediaConnection::Handler> clientCalls(AppState& s, MediaConnection* self) {
    const auto current = [&s, self] { return s.nc == self; };
    QHash<QString, MediaConnection::Handler> calls;
    calls.insert(QStringLiteral("connected"), [&s, current](const QList<Value>& args) {
        if (current() && allTexts(args, 2))
            connected(s, args[0].toString(), args[1].toString());
    });
    calls.insert(QStringLiteral("callState"), [&s, current](const QList<Value>& args) {
        if (current() && allTexts(args, 1) && callEndStates.contains(args[0].toString()))
            closecall(s);
    });
    const auto nothing = [](const QList<Value>&) {};
    calls.insert(QStringLiteral("incoming"), nothing);
    calls.insert(QStringLiteral("registrationSucess"), nothing);
    calls.insert(QStringLiteral("registrationFailure"), nothing);
    calls.insert(QStringLiteral("onMetaData"), [&s, current](const QList<Value>& args) {
        if (current() && !args.isEmpty() && args[0].hasProperties())
            onMetaData(s, callData(args[0]));
    });
    return calls;
}

void replaceConnection(AppState& s, MediaConnection* next) {
    if (MediaConnection* old = std::exchange(s.nc, next)) {
        // Up or still connecting, it ends here: nothing of it can come late.
        old->close();
        old->setStatusHandler({});
        old->setAsyncErrorHandler({});
        old->setServerCalls({});
        old->deleteLater();
    }
}

} // namespace

MediaTarget mediaTarget(const AppState& s, const QString& url) {
    MediaTarget target;
    target.url = url.isEmpty() ? defaultMediaServer(s) : url;
    if (!s.securecall)
        return target;
    target.withArguments = true;
    const QString host = hostText(target.url);
    // Without secure media the server takes plain RTMP, but the credentials go in clear only
    // to this machine.
    if (!s.andsec && target.url.startsWith(QLatin1String("rtmps:")) && isLoopbackHost(host)) {
        const qsizetype last = target.url.lastIndexOf(QLatin1Char('/'));
        target.url = QLatin1String("rtmp://") + host + target.url.mid(last);
    }
    if (hasScheme(target.url, QLatin1String("rtmp:")) && !isLoopbackHost(host)) {
        const Settings& settings = *s.platform.settings;
        const QString mediaHost = settings.host(Settings::Role::Media);
        const int securePort = settings.httpsPort(Settings::Role::Media);
        if (securePort > 0 && host.compare(mediaHost, Qt::CaseInsensitive) == 0) {
            const qsizetype path =
                target.url.indexOf(QLatin1Char('/'), target.url.indexOf(QLatin1String("//")) + 2);
            target.url = QStringLiteral("rtmps://%1:%2").arg(host).arg(securePort) +
                         (path < 0 ? QString() : target.url.mid(path));
        } else {
            target.refused = true;
        }
    }
    return target;
}

void closenc(AppState& s) {
    replaceConnection(s, nullptr);
}

void connectnc(AppState& s, const QString& url) {
    auto* nc = new MediaConnection(*s.platform.timers);
    Clock* clock = s.platform.clock;
    nc->setTimeSource([clock] { return clock->nowMs(); });
    replaceConnection(s, nc);

    const MediaTarget target = mediaTarget(s, url);
    s.ncin = target.url;
    nc->setStatusHandler([&s, nc](const QString& code) {
        if (s.nc == nc)
            netStatusHandler(s, code);
    });
    nc->setAsyncErrorHandler([&s, nc] {
        if (s.nc == nc)
            asyncErrorHandler(s);
    });
    nc->setServerCalls(clientCalls(s, nc));

    if (target.refused) {
        qCInfo(lcMediaLink) << "a secure call's credentials would go in clear to"
                            << hostText(target.url) << "- not connecting";
        // Reported from the event loop, as any other outcome of a connect.
        QMetaObject::invokeMethod(
            nc,
            [&s, nc] {
                if (s.nc == nc)
                    netStatusHandler(s, rtmp::ConnectFailed);
            },
            Qt::QueuedConnection);
        return;
    }
    QList<Value> args;
    if (target.withArguments) {
        for (const QString* text : {&s.user, &s.epwd, &s.wuser, &s.authurl, &s.authidurl})
            args << Value::string(*text);
    }
    nc->connect(target.url, args);
}

void netStatusHandler(AppState& s, const QString& code, rtmp::MediaStream* stream) {
    const bool twoPartyCall = s.invcall || s.injjcall;
    if (code == rtmp::ConnectSuccess) {
        if (s.injjconf)
            redrawconference(s, s.contype);
        else if (twoPartyCall)
            startvideocall(s);
        else
            navigateto(s, QStringLiteral("home"));
    } else if (code == rtmp::ConnectFailed || code == rtmp::ConnectRejected) {
        showmsg(s, networkMessage(s));
    } else if (code == rtmp::PublishNotify && twoPartyCall) {
        s.jjdialing = false;
        stopSndch(s);
        s.dialingjj = false;
        s.callcounter = 0;
        if (s.injjcall)
            setKeepAwake(s, false);
    } else if (code == rtmp::UnpublishNotify && twoPartyCall) {
        endvideocall(s);
    } else if (code == rtmp::PlayStop && twoPartyCall && s.ns != nullptr &&
               (stream == nullptr || stream == s.ns)) {
        s.ns->play(getuserid(s, s.wuser));
    }
}

void asyncErrorHandler(AppState& s) {
    if (s.nc == nullptr || !s.nc->isConnected())
        showmsg(s, networkMessage(s));
}

rtmp::MediaStream* newCallStream(AppState& s) {
    MediaConnection* nc = s.nc;
    if (nc == nullptr || !nc->isConnected())
        return nullptr;
    auto* stream = new rtmp::MediaStream(*nc);
    stream->setStatusHandler([&s, nc, stream](const QString& code) {
        if (s.nc == nc)
            netStatusHandler(s, code, stream);
    });
    stream->setAsyncErrorHandler([&s, nc] {
        if (s.nc == nc)
            asyncErrorHandler(s);
    });
    stream->setDataHandler([&s, nc](const Value& info) {
        if (s.nc == nc)
            onMetaData(s, callData(info));
    });
    return stream;
}

void dropStream(rtmp::MediaStream*& stream) {
    if (stream == nullptr)
        return;
    rtmp::MediaStream* gone = std::exchange(stream, nullptr);
    gone->close();
    gone->deleteLater();
}

} // namespace ozlet
