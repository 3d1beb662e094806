/*
 * Looks settings up in the INI file first and in the built-in table second, with keys of the form
 * "section/name" in both. Hosts and ports fall back to the table when the stored text is blank or
 * unusable, while value() takes a stored text as it is. Base URL overrides bypass both and come
 * from the environment. Changes are written to the file at once.
 */
#include "platform/ini_settings.h"

#include <QStandardPaths>

namespace ozlet {

namespace {

struct Default {
    const char* key;
    const char* value;
};

// Every built-in setting, in one place. The hosts are the operator's; the cipher's default key
// is a setting so that no key is built into the code that uses it.
constexpr Default kDefaults[] = {
    {"web/host", "www.quomar.com"},
    {"web/port", "80"},
    {"web/secureport", "443"},
    {"activity/host", "activity.quomar.com"},
    {"activity/port", "80"},
    {"activity/secureport", "443"},
    {"status/host", "status.quomar.com"},
    {"status/port", "80"},
    {"status/secureport", "443"},
    {"media/host", "media.quomar.com"},
    {"media/port", "1935"},
    {"media/secureport", "8443"},
    {"support/email", "support@quomar.com"},
    {"push/sender", ""},
    {"cipher/defaultkey", "#qzv!"},
    {"device/phonenumber", ""},
    {"phonebook/file", ""},
    {"invite/tellfriend", "https://www.quomar.com/tellfriend/"},
    {"invite/product", "https://www.quomar.com/ozlet"},
    {"invite/facebook", "https://www.facebook.com/sharer/sharer.php"},
    {"invite/twitter", "https://twitter.com/intent/tweet"},
    {"invite/twitteraccount", "quomar"},
    {"invite/linkedin", "https://www.linkedin.com/shareArticle"},
};

// The name is both the INI section and the key prefix in kDefaults, so a new role needs entries
// there under the same name.
QString group(Settings::Role role) {
    switch (role) {
    case Settings::Role::Web:
        return QStringLiteral("web");
    case Settings::Role::Activity:
        return QStringLiteral("activity");
    case Settings::Role::Status:
        return QStringLiteral("status");
    case Settings::Role::Media:
        return QStringLiteral("media");
    }
    return QStringLiteral("web");
}

bool isFieldName(const QString& field) {
    if (field.isEmpty())
        return false;
    for (QChar c : field) {
        // The field becomes part of an environment variable's name, so only ASCII letters and
        // digits pass.
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            return false;
    }
    return true;
}

} // namespace

IniSettings::IniSettings(const QString& iniPath) : m_ini(iniPath, QSettings::IniFormat) {}

QString IniSettings::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QLatin1String("/ozlet.ini");
}

QString IniSettings::defaultValue(const QString& key) {
    for (const Default& d : kDefaults) {
        // An entry with an empty text still gives a non-null string; value() relies on this to
        // tell it from a key that is not in the table.
        if (key == QLatin1String(d.key))
            return QString::fromUtf8(d.value);
    }
    return QString();
}

QString IniSettings::host(Role role) const {
    const QString key = group(role) + QLatin1String("/host");
    const QString stored = m_ini.value(key).toString().trimmed();
    // A host left blank in the file, or made of spaces, counts as not set.
    return stored.isEmpty() ? defaultValue(key) : stored;
}

int IniSettings::port(Role role, const char* name) const {
    const QString key = group(role) + QLatin1Char('/') + QLatin1String(name);
    bool ok = false;
    const int stored = m_ini.value(key).toString().trimmed().toInt(&ok);
    // A stored " 8080 " is taken as 8080, but "abc", "0" and "70000" are passed over, which for
    // "web/port" gives 80.
    if (ok && stored > 0 && stored <= 65535)
        return stored;
    // A key without an entry would give 0; every role has entries for both names passed in below.
    return defaultValue(key).toInt();
}

int IniSettings::httpPort(Role role) const {
    return port(role, "port");
}

int IniSettings::httpsPort(Role role) const {
    return port(role, "secureport");
}

QString IniSettings::baseOverride(const QString& field) const {
    // A null result means no override, the same as for a variable that is not set.
    if (!isFieldName(field))
        return QString();
    // The field "web1" reads OZLET_BASE_WEB1.
    const QByteArray name = "OZLET_BASE_" + field.toUpper().toLatin1();
    return qEnvironmentVariable(name.constData());
}

QString IniSettings::value(const QString& key, const QString& fallback) const {
    // Tests for presence, not content: a key stored as empty gives an empty string and hides the
    // built-in default, unlike in host().
    if (m_ini.contains(key))
        return m_ini.value(key).toString();
    const QString builtIn = defaultValue(key);
    return builtIn.isNull() ? fallback : builtIn;
}

void IniSettings::setValue(const QString& key, const QString& value) {
    m_ini.setValue(key, value);
    // Writes the file now instead of at some later turn of the event loop, and takes in changes
    // other programs made to it.
    m_ini.sync();
}

} // namespace ozlet
