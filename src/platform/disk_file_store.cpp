/*
 * Turns a root and a relative path into a place on disk and does the file work there. The file
 * operations all start with absolutePath(), which gives a null string for a path that could leave
 * its root, and they give up on null. An empty path means the root itself, which can be listed or
 * created but not written, appended to or removed. Failures come back as false, a null array or an
 * empty list. Two free functions deal with single file names rather than paths.
 */
#include "platform/disk_file_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace ozlet {

namespace {

// Counted in UTF-16 units and applied by isSafePathComponent() only; the parts of a store path
// have no such limit.
constexpr qsizetype kMaxOutsideName = 128;

// One part of a path that stays below its folder.
bool isPathPart(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Either slash could split the name into more parts, and a zero character ends a C string
    // early.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

// The parts of a relative path below its root, or false when the path could leave the root.
bool splitRelative(const QString& path, QStringList& parts) {
    parts.clear();
    if (path.startsWith(QLatin1Char('/')))
        return false;
    const QStringList raw = path.split(QLatin1Char('/'));
    for (const QString& part : raw) {
        // Doubled, trailing and "." parts are harmless and skipped: "a//./b/" gives "a" and "b".
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        // A ".." fails the whole path wherever it stands, so "a/../b" is refused although it would
        // stay below the root.
        if (!isPathPart(part))
            return false;
        parts.append(part);
    }
    return true;
}

} // namespace

bool isSafePathComponent(const QString& name) {
    return isPathPart(name) && name.size() <= kMaxOutsideName;
}

QString networkFileName(const QString& name) {
    QString out = name;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // These invisible marks change the direction in which text is shown. "photo", U+202E,
        // "gpj.exe" would read as "photoexe.jpg"; here it becomes "photo_gpj.exe".
        const bool bidi = u == 0x061C || u == 0x200E || u == 0x200F ||
                          (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        if (bidi || c.category() == QChar::Other_Control)
            c = u'_';
    }
    // Leading dots go, so the file is not hidden: "..a" becomes "a". A name of dots alone comes
    // out empty, and slashes stay, so the result is not always a valid path part.
    qsizetype dots = 0;
    while (dots < out.size() && out.at(dots) == u'.')
        ++dots;
    return out.mid(dots);
}

// Made absolute once, so a later change of the working folder does not move the store. Cleaning
// also drops a trailing slash, which the joins below add themselves.
DiskFileStore::DiskFileStore(const QString& storageRoot)
    : m_storage(QDir::cleanPath(QDir(storageRoot).absolutePath())) {}

QString DiskFileStore::defaultStorageRoot() {
    const QString home = qEnvironmentVariable("OZLET_HOME");
    if (!home.isEmpty())
        return home;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString DiskFileStore::rootPath(Root root) const {
    switch (root) {
    case Root::AppStorage:
        return m_storage;
    case Root::ExternalApp:
        return m_storage + QLatin1String("/external/app");
    case Root::ExternalCompanion:
        return m_storage + QLatin1String("/external/companion");
    }
    // Reached only by a value outside the enum; absolutePath() then fails on the empty root.
    return QString();
}

QString DiskFileStore::absolutePath(Root root, const QString& path) const {
    QStringList parts;
    if (!splitRelative(path, parts))
        return QString();
    QString full = rootPath(root);
    if (full.isEmpty())
        return QString();
    // With the storage at "/data", AppStorage and "Quomar//a.txt" give "/data/Quomar/a.txt".
    for (const QString& part : parts)
        full += QLatin1Char('/') + part;
    return full;
}

QByteArray DiskFileStore::read(Root root, const QString& path) const {
    const QString full = absolutePath(root, path);
    if (full.isNull())
        return QByteArray();
    QFile file(full);
    if (!QFileInfo(full).isFile() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray data = file.readAll();
    // A read that broke off midway counts as a failure; the part that was read is not returned.
    if (file.error() != QFileDevice::NoError)
        return QByteArray();
    if (data.isNull())
        data = QByteArray(""); // an empty file is there, unlike a missing one
    return data;
}

bool DiskFileStore::write(Root root, const QString& path, const QByteArray& data) {
    const QString full = absolutePath(root, path);
    if (full.isNull() || full == rootPath(root))
        return false;
    const QFileInfo info(full);
    if (info.isDir())
        return false;
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and renames it on commit, so the old content stays
    // whole until the new is complete.
    QSaveFile file(full);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size())
        file.cancelWriting();
    return file.commit(); // false after a failed write, and the temporary file is dropped
}

bool DiskFileStore::append(Root root, const QString& path, const QByteArray& data) {
    const QString full = absolutePath(root, path);
    if (full.isNull() || full == rootPath(root))
        return false;
    const QFileInfo info(full);
    if (info.isDir())
        return false;
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // Must be asked before the open, which creates a missing file; the clean-up below depends on
    // the answer.
    const bool existed = info.exists();
    QFile file(full);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const qint64 before = file.size();
    // write() may only fill a buffer, so an error such as a full disk can first show in flush().
    if (file.write(data) == data.size() && file.flush())
        return true;
    // Cut back whatever part of the data got through, so the file stays as it was.
    file.close();
    // If 30 of 50 new bytes reached a file of 100, it is cut back to 100; a file this call created
    // is removed.
    if (existed)
        QFile::resize(full, before);
    else
        QFile::remove(full);
    return false;
}

bool DiskFileStore::exists(Root root, const QString& path) const {
    const QString full = absolutePath(root, path);
    // Folders count as well, while a link whose target is gone does not.
    return !full.isNull() && QFileInfo::exists(full);
}

bool DiskFileStore::remove(Root root, const QString& path) {
    const QString full = absolutePath(root, path);
    if (full.isNull() || full == rootPath(root))
        return false;
    const QFileInfo info(full);
    // rmdir removes only an empty folder. A link to a folder goes on to the file branch, so the
    // link is removed and its target stays.
    if (info.isDir() && !info.isSymLink())
        return QDir().rmdir(full);
    // A link with a missing target reports exists() as false, yet it can still be removed.
    if (!info.exists() && !info.isSymLink())
        return false;
    return QFile::remove(full);
}

QList<FileEntry> DiskFileStore::list(Root root, const QString& folder) const {
    QList<FileEntry> entries;
    const QString full = absolutePath(root, folder);
    if (full.isNull())
        return entries;
    const QDir dir(full);
    // Hidden takes in dot files, and System takes in entries such as broken links, so the listing
    // leaves out only "." and "..".
    const QFileInfoList infos = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : infos)
        entries.append(FileEntry{info.fileName(), info.lastModified(), info.isDir()});
    return entries;
}

bool DiskFileStore::makeDir(Root root, const QString& folder) {
    const QString full = absolutePath(root, folder);
    // Creates missing parents too and succeeds when the folder is already there.
    return !full.isNull() && QDir().mkpath(full);
}

} // namespace ozlet
