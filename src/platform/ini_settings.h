#pragma once

#include <QSettings>

#include "platform/platform.h"

namespace ozlet {

// Deployment settings from an INI file ("ozlet.ini" in the user's config folder):
//   [web] [activity] [status] [media]   host=, port= (http; rtmp for media),
//                                       secureport= (https; rtmps for media)
//   [support] email=   [push] sender=   [cipher] defaultkey=   [device] phonenumber=
// A key the file lacks takes its built-in default. Base URL overrides come from the
// environment only: OZLET_BASE_<UrlTable field in capitals>.
class IniSettings : public Settings {
public:
    explicit IniSettings(const QString& iniPath = defaultPath());

    static QString defaultPath();
    // The built-in value of a key; a null QString when the key has none.
    static QString defaultValue(const QString& key);

    QString host(Role role) const override;
    int httpPort(Role role) const override;
    int httpsPort(Role role) const override;
    QString baseOverride(const QString& field) const override;
    // The stored value, else the built-in default, else fallback.
    QString value(const QString& key, const QString& fallback = QString()) const override;
    void setValue(const QString& key, const QString& value) override;

    QString fileName() const { return m_ini.fileName(); }

private:
    int port(Role role, const char* name) const;

    mutable QSettings m_ini;
};

} // namespace ozlet
