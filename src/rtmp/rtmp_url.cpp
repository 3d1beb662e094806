/*
 * Splits an rtmp or rtmps address into its parts, giving nullopt for one it cannot use.
 */
#include "rtmp/rtmp_url.h"

#include <QUrl>

namespace ozlet::rtmp {

std::optional<RtmpUrl> parseRtmpUrl(const QString& url) {
    const QString text = url.trimmed();
    const QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid())
        return std::nullopt;
    RtmpUrl out;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("rtmps"))
        out.secure = true;
    else if (scheme != QLatin1String("rtmp"))
        return std::nullopt;
    out.host = parsed.host();
    if (out.host.isEmpty())
        return std::nullopt;
    // The scheme's default applies only when no port is written; an explicit 0 is refused.
    const int port = parsed.port(out.secure ? RtmpsPort : RtmpPort);
    if (port <= 0 || port > 65535)
        return std::nullopt;
    out.port = quint16(port);
    const QStringList segments =
        parsed.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return std::nullopt;
    out.app = segments.first();
    out.tcUrl = text;
    return out;
}

} // namespace ozlet::rtmp
