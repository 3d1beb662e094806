/*
 * Sends files as multipart form uploads to a local fake server and checks both what the server
 * received and which handler the client called. Each test fills a MultipartUpload, writes a file
 * into a temporary directory and passes startMultipartUpload the handlers made by watch, which
 * record into an Outcome. The return value tells whether the upload started at all; after a true
 * result the test spins the event loop until done() holds. The Outcome, the network manager and
 * the directory are locals of the test, so they outlive that wait.
 */
#include <QCryptographicHash>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

#include "net/multipart_upload.h"
#include "support/fake_server.h"
#include "support/probes.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

struct Outcome {
    bool completed = false;
    bool failed = false;
    // The most bytes read from the file that had not reached the server yet.
    const FakeOperatorServer* server = nullptr;
    // Largest gap between the read count given to the progress handler and the server's received
    // count. It stays 0 unless a test sets server.
    qint64 aheadPeak = 0;
    qint64 mostSent = 0;
    int samples = 0;
    bool done() const { return completed || failed; }
};

// The handlers hold the Outcome by reference, so it has to live for as long as the upload can
// still call them. Progress values are kept as maxima, so a later, smaller report cannot lower
// them.
UploadHandlers watch(Outcome& o) {
    UploadHandlers h;
    h.progress = [&o](qint64 sent, qint64, qint64 read) {
        if (o.server)
            o.aheadPeak = qMax(o.aheadPeak, read - o.server->bytesReceived());
        o.mostSent = qMax(o.mostSent, sent);
        o.samples += 1;
    };
    h.completed = [&o] { o.completed = true; };
    h.failed = [&o](TransportError) { o.failed = true; };
    return h;
}

// Writes size bytes and, when sha is not null, stores the hex SHA-256 of the same bytes. The file
// name is fixed, so a second call in the same directory overwrites the first file.
QString writeFile(const QTemporaryDir& dir, qint64 size, QByteArray* sha) {
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block(1 << 20, '\0');
    // The pattern repeats every 256 bytes and takes every byte value, since 7 is odd. The largest
    // product, 7 * 1048575, still fits an int.
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 7);
    // The last piece is cut to what is left: 29,000,000 bytes make 27 full blocks and one of
    // 688,448. left then drops below zero, which ends the loop.
    for (qint64 left = size; left > 0; left -= block.size()) {
        const QByteArray piece = block.left(qMin<qint64>(left, block.size()));
        f.write(piece);
        hash.addData(piece);
    }
    if (sha)
        *sha = hash.result().toHex();
    return path;
}

} // namespace

class MultipartUploadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A large file goes up read as it is sent: what was read from it and has not reached the
    // server is never a third of it.
    void aLargeFileIsReadAsItIsSent() {
        FakeOperatorServer server;
        QNetworkAccessManager network;
        QTemporaryDir dir;
        QByteArray sha;
        const qint64 size = 29'000'000;
        MultipartUpload up;
        up.url = server.url(QStringLiteral("client/uploadfile.php"));
        up.vars.set(QStringLiteral("user"), QStringLiteral("me"));
        up.filePath = writeFile(dir, size, &sha);
        up.fileName = QStringLiteral("big.mp4");
        Outcome o;
        o.server = &server;
        QVERIFY(startMultipartUpload(&network, up, watch(o)));
        QVERIFY(QTest::qWaitFor([&] { return o.done(); }, 120000));
        QVERIFY(o.completed);
        QVERIFY2(o.aheadPeak < size / 3, qPrintable(QString::number(o.aheadPeak)));
        // The sent count covers the whole request body, so the form field and the part headers
        // push it above the file size.
        QVERIFY(o.mostSent > size);
        // A handful of reports could miss the peak, so the bound on aheadPeak only means something
        // with enough samples.
        QVERIFY(o.samples >= 20);
        const FakeRequest r = server.requests().first();
        QCOMPARE(r.partNames(), (QStringList{"user", "Filedata"}));
        QCOMPARE(r.part(QStringLiteral("Filedata"))->size, size);
        QCOMPARE(r.part(QStringLiteral("Filedata"))->sha256, sha);
        QCOMPARE(r.part(QStringLiteral("Filedata"))->fileName, QStringLiteral("big.mp4"));
    }

    void anAnswerOutside200To299Fails_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ok");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("204") << 204 << true;
        QTest::newRow("302") << 302 << false;
        QTest::newRow("404") << 404 << false;
        QTest::newRow("500") << 500 << false;
    }
    void anAnswerOutside200To299Fails() {
        QFETCH(int, status);
        QFETCH(bool, ok);
        FakeOperatorServer server;
        QNetworkAccessManager network;
        QTemporaryDir dir;
        // A redirect needs a target, so 302 gets its own reply; the other statuses differ only in
        // the number.
        if (status == 302)
            server.enqueue(QStringLiteral("up.php"),
                           FakeReply::redirect(302, server.url(QStringLiteral("elsewhere.php"))));
        else
            server.enqueue(QStringLiteral("up.php"), FakeReply::answer(QString(), status));
        MultipartUpload up;
        up.url = server.url(QStringLiteral("up.php"));
        up.vars.set(QStringLiteral("epwd"), QStringLiteral("hash"));
        up.filePath = writeFile(dir, 1000, nullptr);
        up.fileName = QStringLiteral("a\"b.jpg");
        Outcome o;
        QVERIFY(startMultipartUpload(&network, up, watch(o)));
        QVERIFY(QTest::qWaitFor([&] { return o.done(); }, 10000));
        QCOMPARE(o.completed, ok);
        QCOMPARE(server.requestCount(), 1); // a credential follows no redirect
        // A raw quote would end the quoted file name in the part header early, so it travels as
        // %22.
        QCOMPARE(server.requests().first().part(QStringLiteral("Filedata"))->fileName,
                 QStringLiteral("a%22b.jpg"));
    }

    void whatCannotStartSaysSo() {
        QNetworkAccessManager network;
        QTemporaryDir dir;
        MultipartUpload up;
        up.url = QStringLiteral("file:///etc/passwd");
        up.filePath = writeFile(dir, 10, nullptr);
        Outcome o;
        QVERIFY(!startMultipartUpload(&network, up, watch(o)));
        // The URL is now usable but the file does not exist, so this start is refused because of
        // the file alone.
        up.url = QStringLiteral("http://127.0.0.1:%1/up.php").arg(closedPort());
        up.filePath = dir.filePath(QStringLiteral("missing"));
        QVERIFY(!startMultipartUpload(&network, up, watch(o)));
        up.filePath = writeFile(dir, 10, nullptr);
        // With a good URL and a readable file the start succeeds even though nothing listens on
        // the port. The refused connection shows up later, through the failed handler.
        QVERIFY(startMultipartUpload(&network, up, watch(o)));
        QVERIFY(QTest::qWaitFor([&] { return o.done(); }, 10000));
        QVERIFY(o.failed);
    }
};

QTEST_MAIN(MultipartUploadTest)
#include "multipart_upload_test.moc"
