#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class QNetworkAccessManager;

namespace ozlet {

// Wall time. The desktop reads QDateTime; tests move a manual clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    qint64 nowMs() const { return now().toMSecsSinceEpoch(); }
};

// One-shot and repeating timers by handle; 0 is never a handle.
class Timers {
public:
    using Callback = std::function<void()>;
    virtual ~Timers() = default;
    virtual quint32 startOneShot(int ms, Callback fire) = 0;
    virtual quint32 startRepeating(int ms, Callback fire) = 0;
    virtual void stop(quint32 handle) = 0;
    virtual bool isActive(quint32 handle) const = 0;
};

struct FileEntry {
    QString name;
    QDateTime modified;
    bool isDir = false;
};

// The app's files. Paths are relative to one of three roots and use "/" between parts. A path
// that could leave its root (absolute, or with a ".." part, a "\\" or a NUL) is refused: every
// call then fails and absolutePath gives a null QString. Empty and "." parts are ignored, so
// "" (or ".") names the root itself.
class FileStore {
public:
    enum class Root {
        AppStorage,        // the storage folder ("Quomar/..." lives below it)
        ExternalApp,       // the app's own files folder in shared storage
        ExternalCompanion, // the companion app's files folder in shared storage
    };
    virtual ~FileStore() = default;
    virtual QString absolutePath(Root root, const QString& path) const = 0;
    // Whole-file read; a null QByteArray when the file is missing or unreadable, an empty
    // (not null) one for an empty file.
    virtual QByteArray read(Root root, const QString& path) const = 0;
    // Atomic write, creating parent folders; false leaves any old file as it was.
    virtual bool write(Root root, const QString& path, const QByteArray& data) = 0;
    // Adds data at the end of the file (made, with its folders, when missing) without rewriting
    // it; false leaves the file as it was (a short write is cut back).
    virtual bool append(Root root, const QString& path, const QByteArray& data) = 0;
    virtual bool exists(Root root, const QString& path) const = 0;
    // Removes a file or an empty folder; false when nothing was removed.
    virtual bool remove(Root root, const QString& path) = 0;
    // The folder's entries sorted by name; empty when the folder is missing.
    virtual QList<FileEntry> list(Root root, const QString& folder) const = 0;
    // Creates the folder and its parents; true when it exists afterwards.
    virtual bool makeDir(Root root, const QString& folder) = 0;
};

// A name taken from outside (user, peer or file name) may be one path component only: not
// empty, "." or "..", no "/", "\\" or NUL, at most 128 characters.
bool isSafePathComponent(const QString& name);
// A file name a peer or server gave, as the app may save it: control characters and
// bidirectional controls (which can hide a name's real ending) become "_", leading dots go (no
// hidden or dot files). Empty when nothing is left; isSafePathComponent still decides.
QString networkFileName(const QString& name);

// Values that are deployment settings rather than user options.
class Settings {
public:
    enum class Role { Web, Activity, Status, Media };
    virtual ~Settings() = default;
    virtual QString host(Role role) const = 0;
    // The plain and the secure port; for Media these are the rtmp and rtmps ports.
    virtual int httpPort(Role role) const = 0;
    virtual int httpsPort(Role role) const = 0;
    // A whole base URL that replaces a UrlTable field's default ("" when none is set);
    // field is the UrlTable field name, e.g. "homeurls".
    virtual QString baseOverride(const QString& field) const = 0;
    // Any other setting by key ("support/email", "cipher/defaultkey", ...).
    virtual QString value(const QString& key, const QString& fallback = QString()) const = 0;
    virtual void setValue(const QString& key, const QString& value) = 0;
};

// Ending the process; tests record the request instead of dying.
class AppProcess {
public:
    virtual ~AppProcess() = default;
    virtual void quit(int code) = 0;
};

class DeviceLayer;
class Notifier;
class Permissions;
class Alerts;
class Launcher;
class KeyStore;
class PhoneBook;
class Push;
class Position;
class CameraList;
class Microphone;
class AudioOut;
class Invocations;
class MediaPicker;

// The outside world as the app sees it. The services are owned by whoever builds the bundle
// (main.cpp or a test fixture). The clock, timers, files, settings, network and alerts always
// exist (the app state checks them once); any other service that is not built yet stays null.
struct Platform {
    Clock* clock = nullptr;
    Timers* timers = nullptr;
    FileStore* files = nullptr;
    Settings* settings = nullptr;
    QNetworkAccessManager* network = nullptr;
    AppProcess* process = nullptr;
    DeviceLayer* device = nullptr;
    Notifier* notifier = nullptr;
    Permissions* permissions = nullptr;
    Alerts* alerts = nullptr;
    Launcher* launcher = nullptr;
    KeyStore* keystore = nullptr;
    PhoneBook* phonebook = nullptr;
    Push* push = nullptr;
    Position* position = nullptr;
    CameraList* cameras = nullptr;
    Microphone* microphone = nullptr;
    AudioOut* audio = nullptr;
    Invocations* invocations = nullptr;
    MediaPicker* picker = nullptr;
};

} // namespace ozlet
