#pragma once

#include <QString>

namespace ozlet {

struct AppState;

namespace rtmp {
class MediaStream;
}

// The media-server connection.

namespace fixedtext {
// A secure call whose media server offers no secure connection is not connected.
inline const QString mediaNotSecure =
    QStringLiteral("The call was not connected: the media server offers no secure connection.");
} // namespace fixedtext

// Where a connect goes and what it carries: the URL after defaulting and the secure-call
// rules, whether the five connect arguments go with it, or that it may not be made at all (the
// arguments would travel in clear to a host that is not this machine).
struct MediaTarget {
    QString url;
    bool withArguments = false;
    bool refused = false;
};
MediaTarget mediaTarget(const AppState& s, const QString& url);

// Ends the connection there is (up or still connecting), then connects anew: an empty url
// takes the settings' media server. The outcome arrives later through netStatusHandler; every
// event of an earlier connection is dropped.
void connectnc(AppState& s, const QString& url = QString());
// Ends the connection there is, up or still connecting; nothing of it is reported later.
void closenc(AppState& s);

// The status handler of the connection and of the call streams made by newCallStream; stream
// is the stream that reported the code, null for the connection itself.
void netStatusHandler(AppState& s, const QString& code, rtmp::MediaStream* stream = nullptr);
// The asynchronous-error handler of the connection and of the call streams.
void asyncErrorHandler(AppState& s);

// A stream on the current connection whose status codes, asynchronous errors and data
// messages go to netStatusHandler, asyncErrorHandler and onMetaData; null while there is no
// connection that is up. The caller holds it and lets it go with dropStream.
rtmp::MediaStream* newCallStream(AppState& s);
// Closes a stream (closeStream, deleteStream) and lets it go; the field becomes null.
void dropStream(rtmp::MediaStream*& stream);

} // namespace ozlet
