/*
 * Plays the receiving side of a file offer against a fake server: a location is put into the
 * shared state, loadReceiveFile opens the window, and the tests look at the requests, the window,
 * the alerts and the download folder. A name that counts as a picture is fetched as soon as it is
 * offered, while other files wait for a click on downloadFile, so replies are queued before the
 * offer. Each test builds its own ReceiveFixture and so starts with an emptied download folder.
 * Fetches, reports and folder openings arrive through the event loop, which is why most checks on
 * them wait.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include "media/received_files.h"
#include "media/upload.h"
#include "screens/receivefile_panel.h"
#include "shell/texts.h"
#include "support/chat_fixture.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/visibility.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

const QString kScript = QStringLiteral("getmedia.php");

// Encodes a single-colour picture in memory. The dimensions are what a test recognises after
// decoding, so a 30 by 20 picture must come out of the window's image as 30 by 20.
QByteArray pngBytes(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 60));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Labels every body as plain bytes, pictures included, so the picture tests also show that a
// picture is accepted without an image content type.
FakeReply bytesReply(const QByteArray& body) {
    FakeReply r;
    r.body = body;
    r.contentType = QByteArrayLiteral("application/octet-stream");
    return r;
}

// "me" with every window set up, offered a file by bob on the upload host.
struct ReceiveFixture : ChatFixture {
    ReceiveFixture() {
        setStartupTexts(s);
        setupFileScreens(s);
        // Removes the folder itself along with its contents. A file left by an earlier test would
        // otherwise turn report.pdf into a numbered name or add an entry to the folder listing.
        QDir(downloads()).removeRecursively();
    }
    static QString downloads() {
        return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    }
    // Offers the stored name from bob and opens the window.
    void offer(const QString& name, const QString& id = QStringLiteral("77")) {
        const QUrl up(s.uploadurl);
        s.receivefileID = id;
        // The location has no scheme, just host:port/path. Host and port come from uploadurl
        // because a location on another host is refused before any request is made.
        s.receivefile = up.host() + QLatin1Char(':') + QString::number(up.port()) +
                        QStringLiteral("/client/getmedia.php?mname=") + name;
        loadReceiveFile(s, QStringLiteral("bob"));
    }
    ReceivefilePanel* w() const { return s.receivefileTab; }
    QList<FakeRequest> fetches() const { return server.requestsTo(kScript); }
    QList<FakeRequest> reports() const {
        return server.requestsTo(QStringLiteral("updfilerec.php"));
    }
    // Returns all alert texts in order, so comparing the list with one expected text also proves
    // that no second alert appeared.
    QStringList shownTexts() const {
        QStringList out;
        for (const auto& a : fp.alerts.shown)
            out.append(a.alert.text);
        return out;
    }
};

} // namespace

class ReceivedFilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aPictureIsFetchedAndShown() {
        ReceiveFixture f;
        f.server.enqueue(kScript, bytesReply(pngBytes(30, 20)));
        // The upper-case extension checks that the picture test ignores case.
        f.offer(QStringLiteral("me_bob_shot.PNG"));
        QVERIFY(ui::isShown(f.w()));
        QCOMPARE(f.w()->receiveFrom->text(), QStringLiteral("bob"));
        QTRY_COMPARE(f.w()->receiveFileName->text(), QStringLiteral("Viewing File"));
        QCOMPARE(f.fetches().size(), 1);
        const FakeRequest r = f.fetches().first();
        QCOMPARE(r.method, QByteArray("POST"));
        // The form is compared as an ordered list, so the order user, id, mname is fixed too.
        QCOMPARE(r.form, (QList<QPair<QString, QString>>{
                             {"user", "me"}, {"id", "77"}, {"mname", "me_bob_shot.PNG"}}));
        // The offered location carries mname in its query, but the request must move it into the
        // POST body.
        QCOMPARE(r.query.size(), 0);
        QCOMPARE(f.w()->immc->image().size(), QSize(30, 20));
        // The view keeps its 480 by 515 area for a 30 by 20 picture and stretches the picture to
        // fill it.
        QCOMPARE(f.w()->immc->size(), QSize(480, 515));
        QCOMPARE(f.w()->immc->fit(), ui::ImageView::Fit::Stretch);
        QVERIFY(ui::isShown(f.w()->downloadFile));
        QTRY_COMPARE(f.reports().size(), 1);
        const FakeRequest rep = f.reports().first();
        QStringList names;
        for (const auto& [n, v] : rep.form)
            names.append(n);
        QCOMPARE(names, (QStringList{"date", "u", "p", "wu", "id", "fname", "dfile"}));
        QCOMPARE(rep.formValue(QStringLiteral("dfile")), QStringLiteral("F"));
        QCOMPARE(rep.formValue(QStringLiteral("wu")), QStringLiteral("bob"));
        QCOMPARE(rep.formValue(QStringLiteral("id")), QStringLiteral("77"));
        // The report names the file by the whole offered location, host and query included, not by
        // the bare file name.
        QCOMPARE(rep.formValue(QStringLiteral("fname")), f.s.receivefile);
        // Close empties the area and hides the window.
        f.w()->closeFile->click();
        QVERIFY(!ui::isShown(f.w()));
        QVERIFY(f.w()->immc->image().isNull());
    }

    void whatCountsAsAPicture_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("picture");
        // QtTest runs whatCountsAsAPicture once for each row here. The rows "g" and "pe" show that
        // a fragment of a picture type is enough, so the match is looser than a list of whole
        // extensions, yet the empty type must not pass with them.
        QTest::newRow("PNG") << "a.PNG" << true;
        QTest::newRow("g") << "a.g" << true;
        QTest::newRow("pe") << "a.pe" << true;
        QTest::newRow("empty type") << "a." << false;
        QTest::newRow("pdf") << "a.pdf" << false;
    }
    void whatCountsAsAPicture() {
        QFETCH(QString, name);
        QFETCH(bool, picture);
        ReceiveFixture f;
        f.server.enqueue(kScript, bytesReply(pngBytes(4, 4)));
        f.offer(name);
        // Checked without waiting, before the reply can be handled: once a picture has loaded,
        // downloadFile is shown as well and the two buttons no longer exclude each other.
        QCOMPARE(ui::isShown(f.w()->getFile), picture);
        QCOMPARE(ui::isShown(f.w()->downloadFile), !picture);
        if (picture)
            QTRY_COMPARE(f.fetches().size(), 1);
        QTest::qWait(50); // lets a stray request reach the server
        QCOMPARE(f.fetches().size(), picture ? 1 : 0);
        QVERIFY(f.fp.launcher.opened.isEmpty());
    }

    void downloadSavesTheFileAndShowsItsFolder() {
        ReceiveFixture f;
        // The body is 9 + 70000 = 70009 bytes, more than 64 KB, so it may well arrive in several
        // pieces and must still be saved whole.
        const QByteArray body = QByteArray("%PDF-1.4 ") + QByteArray(70000, '\x01');
        // One reply for each of the two clicks, as the second download fetches the file again.
        f.server.enqueue(kScript, bytesReply(body));
        f.server.enqueue(kScript, bytesReply(body));
        f.offer(QStringLiteral("report.pdf"));
        QCOMPARE(f.fetches().size(), 0);
        f.w()->downloadFile->click();
        // Opening the folder is the sign that saving has finished, since the file is read straight
        // afterwards without another wait.
        QTRY_COMPARE(f.fp.launcher.opened.size(), 1);
        // Index 2 is the mname field, after user and id.
        QCOMPARE(f.fetches().first().form.value(2).second, QStringLiteral("report.pdf"));
        QFile saved(QDir(ReceiveFixture::downloads()).filePath(QStringLiteral("report.pdf")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), body);
        QCOMPARE(f.fp.launcher.opened.first(), QUrl::fromLocalFile(ReceiveFixture::downloads()));
        // A second download never overwrites the first.
        f.w()->downloadFile->click();
        QTRY_COMPARE(f.fp.launcher.opened.size(), 2);
        QVERIFY(QFile::exists(
            QDir(ReceiveFixture::downloads()).filePath(QStringLiteral("report (1).pdf"))));
    }

    // A sender's file name is saved plain: no control characters or direction overrides, no
    // leading dot, and still inside the download folder. Names with such characters arrive
    // percent-encoded in the file's path.
    void receivedNamesAreSavedPlain_data() {
        QTest::addColumn<QString>("path"); // as the sender's message gives it
        QTest::addColumn<QString>("saved");
        QTest::newRow("newline") << QStringLiteral("a%0Ab.txt") << QStringLiteral("a_b.txt");
        QTest::newRow("dot file") << QStringLiteral(".bashrc") << QStringLiteral("bashrc");
        // The three encoded bytes are the UTF-8 form of one character, U+202E, so they become a
        // single underscore.
        QTest::newRow("override") << QStringLiteral("evil%E2%80%AEtxt.exe")
                                  << QStringLiteral("evil_txt.exe");
        // Both leading dots go, the escape character %1B becomes an underscore, and the printable
        // "[31mx" stays.
        QTest::newRow("escape and dots")
            << QStringLiteral("..%1B[31mx") << QStringLiteral("_[31mx");
    }
    void receivedNamesAreSavedPlain() {
        QFETCH(QString, path);
        QFETCH(QString, saved);
        ReceiveFixture f;
        const QUrl up(f.s.uploadurl);
        // The reply is registered under the decoded path, while the offer below carries the
        // encoded one.
        f.server.setStanding(QStringLiteral("/client/files/") +
                                 QUrl::fromPercentEncoding(path.toUtf8()),
                             bytesReply(QByteArray("payload")));
        f.s.receivefileID = QStringLiteral("78");
        f.s.receivefile = up.host() + QLatin1Char(':') + QString::number(up.port()) +
                          QStringLiteral("/client/files/") + path;
        loadReceiveFile(f.s, QStringLiteral("bob"));
        f.w()->downloadFile->click();
        QTRY_COMPARE(f.fp.launcher.opened.size(), 1);
        const QDir downloads(ReceiveFixture::downloads());
        // Hidden and system entries are listed too, so a dot file or any second file in the folder
        // would fail the comparison.
        QCOMPARE(downloads.entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{saved});
        QFile file(downloads.filePath(saved));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("payload"));
    }

    void aFailedDownloadLeavesNoFile() {
        ReceiveFixture f;
        // The 5000-byte body exceeds this limit of 1000, which makes the download fail although
        // the server answers normally.
        f.s.maxrecfilesize = 1000;
        f.server.enqueue(kScript, bytesReply(QByteArray(5000, 'x')));
        f.offer(QStringLiteral("big.zip"));
        f.w()->downloadFile->click();
        QTRY_COMPARE(f.shownTexts(), QStringList{f.s.errordownloadfile});
        QVERIFY(f.fp.launcher.opened.isEmpty());
        QVERIFY(!QFile::exists(QDir(ReceiveFixture::downloads()).filePath("big.zip")));
    }

    void aFileOffTheUploadHostIsNeverRequested() {
        ReceiveFixture f;
        f.s.receivefileID = QStringLiteral("5");
        f.s.receivefile = QStringLiteral("evil.example/x.png");
        loadReceiveFile(f.s, QStringLiteral("bob"));
        // The alert is there as soon as loadReceiveFile returns, without a request having been
        // tried.
        QCOMPARE(f.shownTexts(), QStringList{f.s.errordownloadfile});
        f.w()->downloadFile->click();
        QTest::qWait(50);
        // Counts requests to any script, so a report about the refused file would fail this too.
        QCOMPARE(f.server.requests().size(), 0);
    }

    void badPictureBytes_data() {
        QTest::addColumn<QByteArray>("body");
        QByteArray random(4096, 0);
        // The bytes differ on each run, so a failure here may not repeat with the next run's data.
        for (char& c : random)
            c = char(QRandomGenerator::global()->generate());
        QTest::newRow("random") << random;
        // The first 60 bytes keep the PNG signature (8 bytes) and header chunk (25 bytes), so
        // format and size are still readable while the picture data is incomplete.
        QTest::newRow("cut off") << pngBytes(64, 64).left(60);
        QTest::newRow("empty") << QByteArray();
    }
    void badPictureBytes() {
        QFETCH(QByteArray, body);
        ReceiveFixture f;
        f.server.enqueue(kScript, bytesReply(body));
        // The .jpg name alone makes this a picture, so the fetch starts and the failure comes from
        // decoding the body.
        f.offer(QStringLiteral("p.jpg"));
        QTRY_COMPARE(f.w()->receiveFileName->text(), QStringLiteral("File Load Error"));
        QCOMPARE(f.shownTexts(), QStringList{f.s.errorunabletodisplay});
        QVERIFY(ui::isShown(f.w()->downloadFile));
        // The report goes out for a picture that could not be shown as well.
        QTRY_COMPARE(f.reports().size(), 1);
        QCOMPARE(f.reports().first().formValue(QStringLiteral("dfile")), QStringLiteral("F"));
    }

    void aServerErrorIsALoadError() {
        ReceiveFixture f;
        f.server.fail(kScript, 404);
        f.offer(QStringLiteral("p.gif"));
        QTRY_COMPARE(f.w()->receiveFileName->text(), QStringLiteral("File Load Error"));
    }

    void touchPointsAreTheOnlyMode() {
        ReceiveFixture f;
        f.s.multitouchmode = QString();
        // An unsupported mode leaves the current value as it was and does not clear or replace it.
        setmultitouch(f.s, QStringLiteral("G"));
        QCOMPARE(f.s.multitouchmode, QString());
        setmultitouch(f.s, QStringLiteral("T"));
        QCOMPARE(f.s.multitouchmode, QStringLiteral("T"));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its generated .moc file has to be
// included after it.
QTEST_MAIN(ReceivedFilesTest)
#include "received_files_test.moc"
