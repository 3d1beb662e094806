#include "link/media_link.h"

#include <QLoggingCategory>

#include "calls/call_devices.h"
#include "calls/call_flow.h"
#include "calls/conference_media.h"
#include "calls/phone_calls.h"
#include "contacts/contact_store.h"
#include "link/link_start.h"
#include "link/stream_connections.h"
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
        if (StreamConnections* extra = StreamConnections::of(old))
            extra->closeAll();
        old->close();
        old->setStatusHandler({});
        old->setAsyncErrorHandler({});
        old->setServerCalls({});
        old->deleteLater();
    }
}

// A connection of the media link with its handlers: status codes are the caller's.
MediaConnection* linkConnection(AppState& s, MediaConnection* main, QObject* parent) {
    auto* nc = new MediaConnection(*s.platform.timers, parent);
    Clock* clock = s.platform.clock;
    nc->setTimeSource([clock] { return clock->nowMs(); });
    const MediaConnection* current = main != nullptr ? main : nc;
    nc->setAsyncErrorHandler([&s, current] {
        if (s.nc == current)
            asyncErrorHandler(s);
    });
    nc->setServerCalls(clientCalls(s, main != nullptr ? main : nc));
    return nc;
}

// A call stream that could not be made ends the call or conference as a lost media connection
// does: nothing goes on over streams that are not there.
void callStreamFailed(AppState& s, rtmp::MediaStream* stream) {
    const QList<rtmp::MediaStream*> held{s.ns, s.nsout, s.ns1, s.ns2, s.ns3, s.ns4};
    if (stream == nullptr || !held.contains(stream))
        return;
    if (s.injjconf)
        endconcall(s);
    else if (s.invcall || s.injjcall)
        endvideocall(s);
    else
        return;
    showmsg(s, networkMessage(s));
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
    // A plain URL the server named goes secure on the same host, at the secure media port.
    if (hasScheme(target.url, QLatin1String("rtmp:")) && !isLoopbackHost(host)) {
        const int securePort = s.platform.settings->httpsPort(Settings::Role::Media);
        if (securePort > 0 && !host.isEmpty()) {
            const qsizetype path =
                target.url.indexOf(QLatin1Char('/'), target.url.indexOf(QLatin1String("//")) + 2);
            target.url = QStringLiteral("rtmps://%1:%2").arg(host).arg(securePort) +
                         (path < 0 ? QString() : target.url.mid(path));
        }
    }
    // Off this machine the credentials go over TLS only.
    target.refused = !isLoopbackHost(host) && !hasScheme(target.url, QLatin1String("rtmps:"));
    return target;
}

void closenc(AppState& s) {
    replaceConnection(s, nullptr);
}

void connectnc(AppState& s, const QString& url) {
    MediaConnection* nc = linkConnection(s, nullptr, nullptr);
    replaceConnection(s, nc);

    const MediaTarget target = mediaTarget(s, url);
    s.ncin = target.url;
    nc->setStatusHandler([&s, nc](const QString& code) {
        if (s.nc != nc)
            return;
        // The streams' own connections end with this one.
        if (code == rtmp::ConnectClosed) {
            if (StreamConnections* extra = StreamConnections::of(nc))
                extra->closeAll();
        }
        netStatusHandler(s, code);
    });

    if (target.refused) {
        qCInfo(lcMediaLink) << "a secure call's credentials would go in clear to"
                            << hostText(target.url) << "- not connecting";
        // Told from the event loop, as any other outcome of a connect, in words of its own.
        QMetaObject::invokeMethod(
            nc,
            [&s, nc] {
                if (s.nc == nc)
                    showmsg(s, fixedtext::mediaNotSecure);
            },
            Qt::QueuedConnection);
        return;
    }
    QList<Value> args;
    if (target.withArguments) {
        for (const QString* text : {&s.user, &s.epwd, &s.wuser, &s.authurl, &s.authidurl})
            args << Value::string(*text);
    }
    auto* extra =
        new StreamConnections(*nc, rtmp::TimerHooks::of(*s.platform.timers), target.url, args,
                              [&s, nc](QObject* parent) { return linkConnection(s, nc, parent); });
    extra->setFailedHandler([&s, nc](rtmp::MediaStream* stream) {
        if (s.nc == nc)
            callStreamFailed(s, stream);
    });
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
    // connectnc gives every connection its stream places.
    rtmp::MediaStream* stream = StreamConnections::of(nc)->open();
    if (stream == nullptr)
        return nullptr;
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
    StreamConnections::release(gone);
    gone->deleteLater();
}

} // namespace ozlet
