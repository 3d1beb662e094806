#pragma once

#include <QString>
#include <optional>

namespace ozlet::rtmp {

inline constexpr quint16 RtmpPort = 1935;
inline constexpr quint16 RtmpsPort = 443;

// Where a media URL leads: rtmp or rtmps, a host, an optional port, the application as the
// first path segment.
struct RtmpUrl {
    bool secure = false;
    QString host;
    quint16 port = RtmpPort;
    QString app;
    QString tcUrl; // the URL as the server is told it
};

// Nothing for another scheme, a missing host or application, or a bad port.
std::optional<RtmpUrl> parseRtmpUrl(const QString& url);

} // namespace ozlet::rtmp
