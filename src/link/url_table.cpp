/*
 * Fills the app state's table of server addresses and answers questions about it. seturls has to
 * run first, as geturls builds its request from homeurl; goturls then replaces the values, field
 * by field, with what the server sent. One static array, kFields, ties each field to its
 * attribute, role and default, and the functions that fill or list the fields walk it.
 * isOperatorMediaUrl and securePort read the fields at the time of the call, so they follow a
 * refresh.
 */
#include "link/url_table.h"

#include <QUrl>
#include <QXmlStreamReader>
#include <optional>

#include "net/answers.h"
#include "platform/platform.h"
#include "shell/app_state.h"

namespace ozlet {

namespace {

struct UrlField {
    QString LinkState::*field;
    const char* name;      // the field's name, also the key of its settings override
    const char* attribute; // its attribute in urls.php
    bool secure;           // https by default
    Settings::Role role;
    const char* path;    // path of the default base, or the bare script name (script == true)
    bool script = false; // a bare script name handed to the media server, not a base URL
};

// The order carries meaning: urlFields and urlFieldNames return it, and securePortForUrl takes the
// first row whose role has the host, so Web wins over Activity and Status on a shared host.
const UrlField kFields[] = {
    {&LinkState::homeurl, "homeurl", "home", false, Settings::Role::Web, "/client/"},
    {&LinkState::homeurls, "homeurls", "homes", true, Settings::Role::Web, "/client/"},
    {&LinkState::imurl, "imurl", "im", true, Settings::Role::Web, "/client/"},
    {&LinkState::confurl, "confurl", "conf", true, Settings::Role::Web, "/client/"},
    {&LinkState::activityurl, "activityurl", "activity", false, Settings::Role::Activity,
     "/client/"},
    {&LinkState::statusurl, "statusurl", "status", false, Settings::Role::Status, "/client/"},
    {&LinkState::imageurl, "imageurl", "image", false, Settings::Role::Web, "/client/images/"},
    {&LinkState::avatarurl, "avatarurl", "avatar", false, Settings::Role::Web, "/images/users/"},
    {&LinkState::avatarurlR, "avatarurlR", "avatarR", false, Settings::Role::Web,
     "/images/imgavatars/"},
    {&LinkState::uploadurl, "uploadurl", "upload", true, Settings::Role::Web, "/client/files/"},
    {&LinkState::avmurl, "avmurl", "avm", true, Settings::Role::Web, "/avmedia/"},
    {&LinkState::authurl, "authurl", "auth", false, Settings::Role::Web, "auth.php", true},
    {&LinkState::authidurl, "authidurl", "authid", false, Settings::Role::Web, "authid.php", true},
};

QString defaultBase(const Settings& settings, const UrlField& f) {
    QUrl url;
    url.setScheme(f.secure ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(settings.host(f.role));
    // A secure Web field with https port 8443 gets :8443 before its path; with 443, 0 or a
    // negative port none is written.
    const int port = f.secure ? settings.httpsPort(f.role) : settings.httpPort(f.role);
    const int standard = f.secure ? 443 : 80;
    if (port > 0 && port != standard)
        url.setPort(port);
    url.setPath(QString::fromLatin1(f.path));
    return url.toString(QUrl::FullyEncoded);
}

// What a field takes from one url element's attribute: "" empties it (a missing attribute
// too); a base that could send requests somewhere unsafe keeps the field as it was.
QString acceptedValue(const UrlField& f, const QString& current, const QString& value) {
    // A script name is no URL with a host and would fail the checks below, so it is taken as sent.
    if (f.script || value.isEmpty())
        return value;
    const QUrl url(value, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return current;
    // The secure roles carry passwords and hashes: never let the server move them to http.
    if (f.secure && scheme == QLatin1String("http") && !isLoopbackHost(url.host()))
        return current;
    return value;
}

bool onRoleHost(const Settings& settings, Settings::Role role, const QString& host) {
    // An empty host, as a bare script name gives, must not match a role whose configured host is
    // empty.
    return !host.isEmpty() && host.compare(settings.host(role), Qt::CaseInsensitive) == 0;
}

} // namespace

void seturls(AppState& s) {
    for (const UrlField& f : kFields) {
        QString value = s.platform.settings->baseOverride(QString::fromLatin1(f.name));
        if (value.isEmpty())
            value = f.script ? QString::fromLatin1(f.path) : defaultBase(*s.platform.settings, f);
        s.*(f.field) = value;
    }
}

QList<QString LinkState::*> urlFields(bool basesOnly) {
    QList<QString LinkState::*> out;
    for (const UrlField& f : kFields) {
        if (!basesOnly || !f.script)
            out.append(f.field);
    }
    return out;
}

QStringList urlFieldNames(bool basesOnly) {
    QStringList out;
    for (const UrlField& f : kFields) {
        if (!basesOnly || !f.script)
            out.append(QString::fromLatin1(f.name));
    }
    return out;
}

QStringList urlBases(const AppState& s) {
    QStringList out;
    for (QString LinkState::*field : urlFields(true))
        out.append(s.*field);
    return out;
}

int securePort(const AppState& s, QString LinkState::*base) {
    const Settings* settings = s.platform.settings;
    const QString host = QUrl(s.*base).host();
    for (const UrlField& f : kFields) {
        // The field's own role goes first because roles can share a host. With Web on https port
        // 443 and Status on 8443 there, statusurl gets 8443, where securePortForUrl would give
        // 443.
        if (f.field == base && onRoleHost(*settings, f.role, host))
            return settings->httpsPort(f.role);
    }
    return securePortForUrl(s, s.*base);
}

int securePortForUrl(const AppState& s, const QString& url) {
    const Settings* settings = s.platform.settings;
    const QString host = QUrl(url).host();
    for (const UrlField& f : kFields) {
        if (!f.script && onRoleHost(*settings, f.role, host))
            return settings->httpsPort(f.role);
    }
    return -1;
}

namespace {

// Scheme, host and port, the port spelled out for the scheme's default.
struct Origin {
    QString scheme;
    QString host;
    int port = -1;
    bool operator==(const Origin&) const = default;
};

// Empty for text that is not an http or https URL with a host. Otherwise lower case and the
// filled-in port make equal origins compare equal: https without a port and with :443 both hold
// 443.
std::optional<Origin> originOf(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return Origin{scheme, url.host().toLower(),
                  url.port(scheme == QLatin1String("https") ? 443 : 80)};
}

} // namespace

bool isOperatorMediaUrl(const AppState& s, const QString& url) {
    const auto origin = originOf(url);
    // Needed before the loop: a base that does not parse gives an empty optional too, and two
    // empty ones would compare equal.
    if (!origin)
        return false;
    for (const QString& base : {s.uploadurl, s.homeurls}) {
        if (originOf(base) == origin)
            return true;
    }
    return false;
}

QString secureBase(const AppState& s, const QString& base) {
    const QUrl url(base);
    if (url.scheme() != QLatin1String("http") || isLoopbackHost(url.host()))
        return base;
    QUrl upgraded = url;
    upgraded.setScheme(QStringLiteral("https"));
    const int port = securePortForUrl(s, base);
    // Setting -1 removes the port, so an http base on 8080 does not carry 8080 over to https. With
    // a role port of 8443 the result has :8443; with 443 or no matching role it has none.
    upgraded.setPort(port > 0 && port != 443 ? port : -1);
    return upgraded.toString(QUrl::FullyEncoded);
}

void geturls(AppState& s) {
    // homeurl must end in a slash, since the script name is appended as it is. The handlers hold s
    // by reference, so it must outlive the request.
    if (!s.netconnected)
        return;
    // The table decides where the password goes next, so it is only taken over TLS.
    const QString url = secureBase(s, s.homeurl) + QLatin1String("urls.php");
    sendFresh(
        s.platform.network, url, Method::Get, RequestVars(),
        [&s](const QString& answer) { goturls(s, answer); },
        [&s](TransportError failure) { goturlsIO(s, failure); });
}

void goturls(AppState& s, const QString& answer) {
    QXmlStreamReader xml(xmlFromFirstLt(answer));
    // Collected first and applied after the loop, because the reader finds an error near the end
    // of the document after earlier elements have already been read.
    QList<QXmlStreamAttributes> elements;
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 2 && xml.name() == QLatin1String("url"))
                elements.append(xml.attributes());
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // Only a whole, well-formed document is applied.
    if (xml.hasError())
        return;
    for (const QXmlStreamAttributes& attributes : elements) {
        for (const UrlField& f : kFields) {
            // Later elements work on what earlier ones left. If the first url gives homes an https
            // base and the second a remote http one, the first's value stays; if the second has no
            // homes, homeurls ends up empty.
            const QString value = attributes.value(QLatin1String(f.attribute)).toString();
            s.*(f.field) = acceptedValue(f, s.*(f.field), value);
        }
    }
}

void goturlsIO(AppState& s, TransportError failure) {
    Q_UNUSED(s);
    Q_UNUSED(failure);
}

} // namespace ozlet
