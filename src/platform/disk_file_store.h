#pragma once

#include "platform/platform.h"

namespace ozlet {

// The app's files on disk. All three roots sit in one folder:
//   <storage>/                     AppStorage ("Quomar/...", "sharefile.txt")
//   <storage>/external/app/        ExternalApp (the native layer's "pfile.txt", "mfile.txt", ...)
//   <storage>/external/companion/  ExternalCompanion ("btfile.txt")
// The storage folder is OZLET_HOME when set, else Qt's application data folder.
class DiskFileStore : public FileStore {
public:
    explicit DiskFileStore(const QString& storageRoot = defaultStorageRoot());

    static QString defaultStorageRoot();
    QString rootPath(Root root) const;

    QString absolutePath(Root root, const QString& path) const override;
    QByteArray read(Root root, const QString& path) const override;
    bool write(Root root, const QString& path, const QByteArray& data) override;
    bool append(Root root, const QString& path, const QByteArray& data) override;
    bool exists(Root root, const QString& path) const override;
    bool remove(Root root, const QString& path) override;
    QList<FileEntry> list(Root root, const QString& folder) const override;
    bool makeDir(Root root, const QString& folder) override;

private:
    QString m_storage;
};

} // namespace ozlet
