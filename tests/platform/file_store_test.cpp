/*
 * Exercises the disk file store against a fresh temporary folder per test, covering which paths it
 * accepts, where its roots lie, and what is left on disk after success or failure. The init slot
 * makes the folder and then a store over it; tests act through the store and check the result with
 * plain Qt file calls, so an error in the store's own reading cannot hide one in its writing.
 * Failures are provoked through folders in the way, a file size limit and a read-only folder.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

#include "platform/disk_file_store.h"
#include "support/file_checks.h"

using namespace ozlet;
using Root = FileStore::Root;

namespace {

// Gives an empty array for a file that cannot be opened as well as for an empty one, so it suits
// only checks that expect content.
QByteArray slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the parent folders first, since opening a file for writing does not. A QVERIFY that fails
// in here marks the test as failed but returns only from this helper, so the caller runs on.
void spit(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Leftover temporary files would show up as extra entries.
QStringList namesIn(const QString& folder) {
    // Hidden entries are asked for because temporary files often have names that start with a dot;
    // sorting by name gives a fixed order to compare with.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class FileStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so a row cannot see files
    // left by the one before.
    void init() {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        m_store.reset(new DiskFileStore(m_dir->path()));
    }

    void pathComponents_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("parent escape") << QStringLiteral("../x") << false;
        QTest::newRow("two parts") << QStringLiteral("a/b") << false;
        QTest::newRow("dot") << QStringLiteral(".") << false;
        QTest::newRow("dot dot") << QStringLiteral("..") << false;
        // A null QString and an empty one are distinct in Qt, so both get a row.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("empty text") << QStringLiteral("") << false;
        QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
        // The NUL sits in the middle of a three-character string. C file calls stop at it and
        // would see just "a", a different name from the one that was checked.
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << false;
        QTest::newRow("leading slash") << QStringLiteral("/etc") << false;
        QTest::newRow("user name") << QStringLiteral("alice") << true;
        QTest::newRow("file name") << QStringLiteral("photo 1.jpg") << true;
        QTest::newRow("dots inside") << QStringLiteral("a..b") << true;
        QTest::newRow("hidden file") << QStringLiteral(".profile") << true;
        // This row and the next pin the limit from both sides: 128 characters pass, 129 do not.
        QTest::newRow("128 characters") << QString(128, QLatin1Char('u')) << true;
        QTest::newRow("129 characters") << QString(129, QLatin1Char('u')) << false;
    }
    void pathComponents() {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(isSafePathComponent(name), safe);
    }

    void rootsLayout() {
        // Made absolute here because the store's answers are compared as text, not as resolved
        // locations.
        const QString base = QDir(m_dir->path()).absolutePath();
        QCOMPARE(m_store->absolutePath(Root::AppStorage, QStringLiteral("Quomar/lfile.log")),
                 base + QStringLiteral("/Quomar/lfile.log"));
        QCOMPARE(m_store->absolutePath(Root::ExternalApp, QStringLiteral("pfile.txt")),
                 base + QStringLiteral("/external/app/pfile.txt"));
        QCOMPARE(m_store->absolutePath(Root::ExternalCompanion, QStringLiteral("btfile.txt")),
                 base + QStringLiteral("/external/companion/btfile.txt"));
        // Tests run with a private OZLET_HOME; the default root follows it.
        QCOMPARE(DiskFileStore::defaultStorageRoot(), qEnvironmentVariable("OZLET_HOME"));
    }

    void writeThenRead() {
        // The length is given because the array holds a zero byte: 3 + 1 + 3 = 7. Without it the
        // constructor would stop at the zero and keep only "one", and the test would no longer
        // cover binary data.
        const QByteArray data("one\0two", 7);
        // None of the folders exist yet, so this also shows that a write creates the missing
        // parents.
        QVERIFY(m_store->write(Root::AppStorage, QStringLiteral("Quomar/logs/bob/x.log"), data));
        QCOMPARE(slurp(m_dir->path() + QStringLiteral("/Quomar/logs/bob/x.log")), data);
        QCOMPARE(m_store->read(Root::AppStorage, QStringLiteral("Quomar/logs/bob/x.log")), data);
        QVERIFY(m_store->exists(Root::AppStorage, QStringLiteral("Quomar/logs/bob/x.log")));
        // A folder counts as existing too, although it cannot be read as a file.
        QVERIFY(m_store->exists(Root::AppStorage, QStringLiteral("Quomar/logs")));

        // Roots are separate folders.
        QVERIFY(!m_store->exists(Root::ExternalApp, QStringLiteral("Quomar/logs/bob/x.log")));
        QVERIFY(m_store->write(Root::ExternalApp, QStringLiteral("mfile.txt"), "555"));
        QCOMPARE(slurp(m_dir->path() + QStringLiteral("/external/app/mfile.txt")),
                 QByteArray("555"));

        // Overwrite replaces the whole file and leaves no temporary behind.
        QVERIFY(m_store->write(Root::AppStorage, QStringLiteral("Quomar/logs/bob/x.log"), "z"));
        QCOMPARE(m_store->read(Root::AppStorage, QStringLiteral("Quomar/logs/bob/x.log")),
                 QByteArray("z"));
        QCOMPARE(namesIn(m_dir->path() + QStringLiteral("/Quomar/logs/bob")),
                 QStringList{QStringLiteral("x.log")});
    }

    void missingAndEmptyFilesDiffer() {
        // A null array means there was no file to read, while an empty file gives an array that is
        // empty but not null. Callers can tell the two apart only with isNull, since isEmpty is
        // true for both.
        QVERIFY(m_store->read(Root::AppStorage, QStringLiteral("nothing.txt")).isNull());
        QVERIFY(m_store->write(Root::AppStorage, QStringLiteral("empty.txt"), QByteArray()));
        const QByteArray empty = m_store->read(Root::AppStorage, QStringLiteral("empty.txt"));
        QVERIFY(!empty.isNull());
        QVERIFY(empty.isEmpty());
        // A folder is not a file to read.
        QVERIFY(m_store->makeDir(Root::AppStorage, QStringLiteral("folder")));
        QVERIFY(m_store->read(Root::AppStorage, QStringLiteral("folder")).isNull());
    }

    // Fails for root too: the target is a folder, or a parent is a regular file.
    void failedWriteKeepsOldContent_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("target is a folder") << QStringLiteral("Quomar/ofile.xml");
        QTest::newRow("parent is a file") << QStringLiteral("Quomar/ofile.xml/inner.txt");
    }
    // The path chooses the obstacle. For "inner.txt" the would-be parent ofile.xml is a regular
    // file, so no folder can be made there; otherwise ofile.xml is itself a folder and cannot be
    // replaced by a file.
    void failedWriteKeepsOldContent() {
        QFETCH(QString, path);
        const QString quomar = m_dir->path() + QStringLiteral("/Quomar");
        if (path.endsWith(QLatin1String("inner.txt"))) {
            spit(quomar + QStringLiteral("/ofile.xml"), "old options");
        } else {
            QVERIFY(QDir().mkpath(quomar + QStringLiteral("/ofile.xml")));
            // The file inside makes the folder non-empty, so its loss would show if the store
            // cleared the target away before writing.
            spit(quomar + QStringLiteral("/ofile.xml/keep.txt"), "old options");
        }
        QVERIFY(!m_store->write(Root::AppStorage, path, "new"));
        if (path.endsWith(QLatin1String("inner.txt"))) {
            QCOMPARE(slurp(quomar + QStringLiteral("/ofile.xml")), QByteArray("old options"));
        } else {
            QVERIFY(QFileInfo(quomar + QStringLiteral("/ofile.xml")).isDir());
            QCOMPARE(slurp(quomar + QStringLiteral("/ofile.xml/keep.txt")),
                     QByteArray("old options"));
        }
        // A temporary file abandoned beside the target would appear here as a second name.
        QCOMPARE(namesIn(quomar), QStringList{QStringLiteral("ofile.xml")});
    }

    // A write that fails half-way (file size limit; root is not exempt) keeps the old file whole.
    void writeFailingMidwayKeepsOldFile() {
        const QString path = QStringLiteral("Quomar/chfile.xml");
        QVERIFY(m_store->write(Root::AppStorage, path, "old history"));

        bool ok = true;
        {
            // The data is 256 * 1024 = 262144 bytes, 64 times the limit of 4096, so the write can
            // begin but not finish. The limit object lives in this block only, and the result is
            // carried out in ok and checked after the block.
            test::FileSizeLimit limit(4096);
            QVERIFY(limit.active());
            ok = m_store->write(Root::AppStorage, path, QByteArray(256 * 1024, 'n'));
        }

        QVERIFY(!ok);
        QCOMPARE(m_store->read(Root::AppStorage, path), QByteArray("old history"));
        QCOMPARE(namesIn(m_dir->path() + QStringLiteral("/Quomar")),
                 QStringList{QStringLiteral("chfile.xml")});
    }

    void appendAddsAtTheEnd() {
        const QString path = QStringLiteral("Quomar/logs/me/bob.log");
        // The first append finds neither the file nor its folders and creates them.
        QVERIFY(m_store->append(Root::AppStorage, path, "one"));
        QVERIFY(m_store->append(Root::AppStorage, path, "\ntwo"));
        QCOMPARE(m_store->read(Root::AppStorage, path), QByteArray("one\ntwo"));
        // The path is now a folder holding bob.log, so there is no file to add to.
        QVERIFY(!m_store->append(Root::AppStorage, QStringLiteral("Quomar/logs/me"), "x"));
    }

    // An append cut short by the file size limit takes back what got through.
    void appendFailingMidwayKeepsOldFile_data() {
        QTest::addColumn<bool>("existed");
        QTest::newRow("existing file") << true;
        QTest::newRow("new file") << false;
    }
    // What counts as restored depends on the start: an existing file goes back to its 11 bytes,
    // while a file that the append itself created must be gone, not left behind empty.
    void appendFailingMidwayKeepsOldFile() {
        QFETCH(bool, existed);
        const QString path = QStringLiteral("Quomar/logs/me/bob.log");
        if (existed)
            QVERIFY(m_store->write(Root::AppStorage, path, "old history"));
        bool ok = true;
        {
            test::FileSizeLimit limit(4096);
            QVERIFY(limit.active());
            ok = m_store->append(Root::AppStorage, path, QByteArray(256 * 1024, 'n'));
        }
        QVERIFY(!ok);
        if (existed)
            QCOMPARE(m_store->read(Root::AppStorage, path), QByteArray("old history"));
        else
            QVERIFY(!m_store->exists(Root::AppStorage, path));
    }

    void writeIntoReadOnlyFolderKeepsOldFile() {
        const QString folder = m_dir->path() + QStringLiteral("/Quomar");
        QVERIFY(m_store->write(Root::AppStorage, QStringLiteral("Quomar/lfile.log"), "old"));
        // Only the folder loses its write permission; lfile.log keeps its own. Writing straight
        // into that file would still succeed, so the expected failure shows that a write needs to
        // create an entry in the folder.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Root bypasses permission bits, so the folder is tested for real instead of trusting the
        // call above. The test then skips, because the write would succeed.
        if (::access(QFile::encodeName(folder).constData(), W_OK) == 0) {
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
            QSKIP("running as root: a read-only folder is still writable");
        }
        const bool ok = m_store->write(Root::AppStorage, QStringLiteral("Quomar/lfile.log"), "new");
        // Permissions come back before the checks, because a failing QVERIFY returns at once and
        // the temporary folder could then not delete its contents.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        QVERIFY(!ok);
        QCOMPARE(slurp(folder + QStringLiteral("/lfile.log")), QByteArray("old"));
    }

    void escapingPathsAreRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("parent") << QStringLiteral("../outside.txt");
        // From storage this goes down one level and up two, ending at outside.txt in m_dir.
        // Looking only at the start of the path would miss it.
        QTest::newRow("parent inside") << QStringLiteral("Quomar/../../outside.txt");
        QTest::newRow("absolute") << QStringLiteral("/tmp/outside.txt");
        // On Linux a backslash is an ordinary character in a file name, yet it is refused here
        // just as in a single path component.
        QTest::newRow("backslash") << QStringLiteral("..\\outside.txt");
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral(".txt");
    }
    // Runs each bad path through every store call made below and expects the same kind of refusal:
    // a null path or array, false, or an empty list. The file outside must keep its bytes.
    void escapingPathsAreRefused() {
        QFETCH(QString, path);
        // The storage root sits one level down so that an escape would land in m_dir.
        DiskFileStore store(m_dir->path() + QStringLiteral("/storage"));
        spit(m_dir->path() + QStringLiteral("/outside.txt"), "secret");

        QVERIFY(store.absolutePath(Root::AppStorage, path).isNull());
        QVERIFY(store.read(Root::AppStorage, path).isNull());
        QVERIFY(!store.exists(Root::AppStorage, path));
        QVERIFY(!store.write(Root::AppStorage, path, "overwritten"));
        QVERIFY(!store.append(Root::AppStorage, path, "added"));
        QVERIFY(!store.remove(Root::AppStorage, path));
        QVERIFY(!store.makeDir(Root::AppStorage, path));
        QVERIFY(store.list(Root::AppStorage, path).isEmpty());
        QCOMPARE(slurp(m_dir->path() + QStringLiteral("/outside.txt")), QByteArray("secret"));
        // The storage folder was not there at the start, so its absence shows that a refused
        // write, append or makeDir creates no folders on the way.
        QVERIFY(!QFileInfo::exists(m_dir->path() + QStringLiteral("/storage")));
    }

    void listingGivesNamesKindsAndDates() {
        // Written as b before a, and b is later given the older date, so neither creation order
        // nor date order would produce the listing expected below.
        QVERIFY(m_store->write(Root::AppStorage, QStringLiteral("cache/b.jpg"), "bb"));
        QVERIFY(m_store->write(Root::AppStorage, QStringLiteral("cache/a.jpg"), "a"));
        QVERIFY(m_store->makeDir(Root::AppStorage, QStringLiteral("cache/sub")));
        const QDateTime older(QDate(2023, 1, 2), QTime(3, 4, 5), Qt::LocalTime);
        const QDateTime newer(QDate(2024, 6, 7), QTime(8, 9, 10), Qt::LocalTime);
        {
            QFile a(m_store->absolutePath(Root::AppStorage, QStringLiteral("cache/a.jpg")));
            // Qt sets a file time only on an open file, and ReadWrite opens it without cutting its
            // content. Both files are closed at the end of this block, before the listing reads
            // their dates.
            QVERIFY(a.open(QIODevice::ReadWrite));
            QVERIFY(a.setFileTime(newer, QFileDevice::FileModificationTime));
            QFile b(m_store->absolutePath(Root::AppStorage, QStringLiteral("cache/b.jpg")));
            QVERIFY(b.open(QIODevice::ReadWrite));
            QVERIFY(b.setFileTime(older, QFileDevice::FileModificationTime));
        }
        const QList<FileEntry> entries = m_store->list(Root::AppStorage, QStringLiteral("cache"));
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0].name, QStringLiteral("a.jpg"));
        QCOMPARE(entries[0].modified, newer);
        QVERIFY(!entries[0].isDir);
        QCOMPARE(entries[1].name, QStringLiteral("b.jpg"));
        QCOMPARE(entries[1].modified, older);
        QCOMPARE(entries[2].name, QStringLiteral("sub"));
        QVERIFY(entries[2].isDir);

        // A missing folder gives the same empty list as an empty one; exists is the call that
        // tells them apart.
        QVERIFY(m_store->list(Root::AppStorage, QStringLiteral("missing")).isEmpty());
        // "" is the root itself.
        const QList<FileEntry> top = m_store->list(Root::AppStorage, QString());
        QCOMPARE(top.size(), 1);
        QCOMPARE(top[0].name, QStringLiteral("cache"));
    }

    void removeFilesAndEmptyFolders() {
        QVERIFY(m_store->write(Root::AppStorage, QStringLiteral("Quomar/chfile.xml"), "x"));
        QVERIFY(m_store->remove(Root::AppStorage, QStringLiteral("Quomar/chfile.xml")));
        QVERIFY(!m_store->exists(Root::AppStorage, QStringLiteral("Quomar/chfile.xml")));
        // Removing something already gone reports failure, not success.
        QVERIFY(!m_store->remove(Root::AppStorage, QStringLiteral("Quomar/chfile.xml")));

        QVERIFY(m_store->write(Root::AppStorage, QStringLiteral("Quomar/bob/confile.log"), "c"));
        // Removal does not descend into folders: bob is refused while confile.log is in it and
        // goes once it is empty.
        QVERIFY(!m_store->remove(Root::AppStorage, QStringLiteral("Quomar/bob")));
        QVERIFY(m_store->exists(Root::AppStorage, QStringLiteral("Quomar/bob/confile.log")));
        QVERIFY(m_store->remove(Root::AppStorage, QStringLiteral("Quomar/bob/confile.log")));
        QVERIFY(m_store->remove(Root::AppStorage, QStringLiteral("Quomar/bob")));
        QVERIFY(!m_store->exists(Root::AppStorage, QStringLiteral("Quomar/bob")));
        // The root itself is never removed.
        QVERIFY(!m_store->remove(Root::AppStorage, QString()));
        QVERIFY(QFileInfo(m_dir->path()).isDir());
    }

private:
    // Declared before the store, so it is destroyed after it: members go in reverse order, and the
    // folder outlives the store that points into it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DiskFileStore> m_store;
};

QTEST_GUILESS_MAIN(FileStoreTest)
#include "file_store_test.moc"
