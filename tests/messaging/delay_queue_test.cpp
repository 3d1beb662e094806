/*
 * Checks the queue that holds texts typed while the server can't be reached: its file, its flush
 * and its limit. A text enters s.imDMsg and the enciphered queue file, and delaysendim() later
 * posts entries from the front, one per second of the fixture's clock, dropping an entry once its
 * post is answered. A failed post ends the flush and keeps the rest. The file is read back with a
 * parser of its own, so a mistake shared by the app's writer and reader would still show.
 */
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include "link/escape.h"
#include "messaging/chat_bubbles.h"
#include "messaging/chat_send.h"
#include "support/chat_fixture.h"
#include "support/mcrypt_oracle.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

using Root = FileStore::Root;

const QString kQueueFile = QStringLiteral("Quomar/logs/me/medelay.log");

QString peerFormR(const QString& payload, const QString& key) {
    const QByteArray raw = QByteArray::fromHex(payload.toLatin1());
    if (raw.size() < 64)
        return QString();
    QByteArray plain = mcryptRun(false, zeroFilledKey(key.toLatin1()), raw.left(32), raw.mid(32));
    while (plain.endsWith('\0'))
        plain.chop(1);
    return QString::fromLatin1(plain);
}

// The queue file as records of two deciphered parts, read by its format and libmcrypt.
QList<QueuedChatMessage> readBack(const QByteArray& file, const QString& key) {
    // Hex digits can't contain '|' or '<', so the separators stay unambiguous whatever the texts
    // hold.
    static const QRegularExpression record(
        QStringLiteral("<msg>((?:[0-9a-f]{64}){2,})\\|\\|((?:[0-9a-f]{64}){2,})</msg>"));
    QList<QueuedChatMessage> out;
    const QString text = QString::fromUtf8(file);
    qsizetype at = 0;
    while (at < text.size()) {
        // Anchored at the offset, the match has to start right where the last one ended;
        // unanchored, it would skip over stray bytes and hide them.
        const auto m = record.match(text, at, QRegularExpression::NormalMatch,
                                    QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return {}; // anything between or after records breaks the format
        out.append(
            {unescape(peerFormR(m.captured(1), key)), unescape(peerFormR(m.captured(2), key))});
        at = m.capturedEnd();
    }
    return out;
}

struct QueueFixture : ChatFixture {
    // At 5314 texts post to the server in clear, so the tests can compare "msg" with the typed
    // text plus its blank.
    QueueFixture() { setAlice(QStringLiteral("5314")); }
    int posts() const { return int(server.requestsTo(QStringLiteral("sendim.php")).size()); }
    QByteArray file() const { return fp.files.read(Root::AppStorage, kQueueFile); }
    void queue(const QStringList& texts) {
        s.netconnected = false;
        for (const QString& t : texts)
            type(t);
        s.netconnected = true;
    }
};

} // namespace

class DelayQueueTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void offlineTextIsQueued_data() {
        QTest::addColumn<QString>("key");
        // The two keys lie on both sides of 32 characters, so a longer and a shorter one are both
        // tried.
        QTest::newRow("37 characters") << ChatFixture::ownKey();
        QTest::newRow("13 characters") << QStringLiteral("thirteen-char");
    }
    void offlineTextIsQueued() {
        QFETCH(QString, key);
        QueueFixture f;
        f.s.mkey = key;
        f.s.netconnected = false;
        f.type(QStringLiteral("gr\u00fc\u00df dich \u20ac"));
        // The second peer shows that the name is escaped and enciphered as well, and that the
        // entries keep the order of typing.
        f.s.wuser = QStringLiteral("b\u00f6b");
        f.type(QStringLiteral("x"));
        const QList<QueuedChatMessage> expected{{"alice", "gr\u00fc\u00df dich \u20ac "},
                                                {"b\u00f6b", "x "}};
        QCOMPARE(readBack(f.file(), key), expected);
        QCOMPARE(f.alerts.shown.size(), 0);
        QCOMPARE(f.s.smcount, 0);
        QVERIFY(f.fp.files.exists(Root::AppStorage, QStringLiteral("Quomar/logs/me/alice.log")));

        // The next start reads the same peers and texts, without the cipher's zero fill.
        AppState again{f.fp.platform()};
        setStartValues(again);
        // The user and the key must be set before readdelaymsg(): the user names the folder of the
        // file, and the key deciphers it.
        again.user = QStringLiteral("me");
        again.mkey = key;
        readdelaymsg(again);
        QCOMPARE(again.imDMsg, expected);
        QCOMPARE(again.delaymsgcount, 2);
    }

    void flushSendsOneASecond() {
        QueueFixture f;
        f.queue({"one", "two", "three"});
        delaysendim(f.s);
        delaysendim(f.s); // a flush runs already
        // A second timer would put two posts out in the first second. Waiting for the count to
        // drop to 3 - n before the clock moves on makes sure the answer was handled, since the
        // entry leaves the queue with the answer and not with the post.
        for (int n = 1; n <= 3; ++n) {
            f.fp.clock.advance(1000);
            QTRY_COMPARE(f.posts(), n);
            QTRY_COMPARE(f.s.delaymsgcount, 3 - n);
        }
        const QList<FakeRequest> posts = f.server.requestsTo(QStringLiteral("sendim.php"));
        QCOMPARE(posts.at(0).formValue("msg"), QStringLiteral("one "));
        QCOMPARE(posts.at(2).formValue("msg"), QStringLiteral("three "));
        QVERIFY(f.file().isNull());
        // By the tick after the last entry the timer is cleared, so five more seconds post
        // nothing.
        f.fp.clock.advance(1000);
        QCOMPARE(f.s.delaysendTimer, 0u);
        f.fp.clock.advance(5000);
        QTest::qWait(50);
        QCOMPARE(f.posts(), 3);
    }

    void failedPostKeepsTheRest() {
        QueueFixture f;
        f.queue({"one", "two", "three"});
        f.server.answer(QStringLiteral("sendim.php"), QStringLiteral("1"));
        f.server.fail(QStringLiteral("sendim.php"), 500);
        delaysendim(f.s);
        f.fp.clock.advance(1000);
        QTRY_COMPARE(f.s.delaymsgcount, 2);
        f.fp.clock.advance(1000);
        QTRY_VERIFY(!f.s.netconnected);
        // The failed entry stays at the front; moved to the end, "two" would arrive after "three".
        QCOMPARE(f.s.imDMsg, (QList<QueuedChatMessage>{{"alice", "two "}, {"alice", "three "}}));
        QCOMPARE(readBack(f.file(), f.s.mkey), f.s.imDMsg);
        QCOMPARE(f.s.delaysendTimer, 0u);

        f.s.netconnected = true;
        delaysendim(f.s);
        f.fp.clock.advance(1000);
        QTRY_COMPARE(f.s.delaymsgcount, 1);
        f.fp.clock.advance(1000);
        QTRY_COMPARE(f.s.delaymsgcount, 0);
        const QList<FakeRequest> posts = f.server.requestsTo(QStringLiteral("sendim.php"));
        // Four posts for three texts: "one", "two" failing, then "two" and "three" in the second
        // flush.
        QCOMPARE(posts.size(), 4);
        QCOMPARE(posts.at(2).formValue("msg"), QStringLiteral("two "));
        QCOMPARE(posts.at(3).formValue("msg"), QStringLiteral("three "));
    }

    void fileEntriesComeFirst() {
        QueueFixture f;
        // The entries are in the file before the app has read it. Queueing "new" has to read them
        // first, or its own write would wipe them out.
        f.fp.files.write(
            Root::AppStorage, kQueueFile,
            writeQueuedChatMessages({{"carol", "old 1 "}, {"dave", "old 2 "}}, f.s.mkey));
        f.queue({"new"});
        const QList<QueuedChatMessage> expected{
            {"carol", "old 1 "}, {"dave", "old 2 "}, {"alice", "new "}};
        QCOMPARE(f.s.imDMsg, expected);
        QCOMPARE(readBack(f.file(), f.s.mkey), expected);
        readdelaymsg(f.s); // the tick's read later changes nothing
        QCOMPARE(f.s.imDMsg, expected);
    }

    void sixtyFirstTextStaysInTheComposer() {
        QueueFixture f;
        QStringList sixty;
        for (int i = 0; i < 60; ++i)
            sixty.append(QString::number(i));
        f.queue(sixty);
        QCOMPARE(f.s.delaymsgcount, 60);
        QCOMPARE(f.alerts.shown.size(), 0);
        const QByteArray log =
            f.fp.files.read(Root::AppStorage, QStringLiteral("Quomar/logs/me/alice.log"));
        const qsizetype bubbles = f.s.imBox.size();
        f.s.netconnected = false;
        f.type(QStringLiteral("sixty-one"));
        QCOMPARE(f.s.delaymsgcount, 60);
        QVERIFY(f.alerts.last() != nullptr);
        QCOMPARE(f.alerts.last()->alert.title, QStringLiteral("Message Queue Limit"));
        QCOMPARE(f.alerts.last()->alert.text,
                 QStringLiteral("Message queue limit exceeded - you can have up to 60 messages "
                                "queued. Connect to network."));
        QCOMPARE(f.s.IMTab->IMmsg->text(), QStringLiteral("sixty-one"));
        QCOMPARE(f.s.imBox.size(), bubbles);
        QCOMPARE(f.fp.files.read(Root::AppStorage, QStringLiteral("Quomar/logs/me/alice.log")),
                 log);
    }

    // An own text's mark tells whether the server has it: waiting while its post is out or
    // it is queued, the ticks once the post is answered, not sent when the full queue refused it.
    void marksFollowTheServer() {
        using Mark = ChatBubble::SendMark;
        QueueFixture f;
        // Counts bubbles from 1, and i must name an existing one, as value() gives a null pointer
        // past the end.
        const auto mark = [&f](int i) { return f.s.imBox.value(i - 1)->sendMark; };
        f.server.hold(QStringLiteral("sendim.php"), FakeReply::answer(QStringLiteral("1")));
        f.type(QStringLiteral("held"));
        QCOMPARE(mark(1), Mark::Pending);
        QTRY_COMPARE(f.server.heldCount(), 1);
        QVERIFY(f.server.releaseNext());
        QTRY_COMPARE(mark(1), Mark::Sent);

        // The server cannot be reached: queued, then one more while offline.
        f.server.fail(QStringLiteral("sendim.php"), 500);
        f.type(QStringLiteral("one"));
        QTRY_VERIFY(!f.s.netconnected);
        QCOMPARE(f.s.delaymsgcount, 1);
        QCOMPARE(mark(2), Mark::Pending);
        f.type(QStringLiteral("two"));
        QCOMPARE(mark(3), Mark::Pending);
        f.s.netconnected = true;
        delaysendim(f.s);
        f.fp.clock.advance(1000);
        QTRY_COMPARE(mark(2), Mark::Sent);
        QCOMPARE(mark(3), Mark::Pending);
        f.fp.clock.advance(1000);
        QTRY_COMPARE(mark(3), Mark::Sent);
        // The posts are "held", "one" failing, "one" again and "two".
        QCOMPARE(f.posts(), 4);

        // A post that fails with the queue full: the text is lost, and says so.
        QStringList sixty;
        for (int i = 0; i < 60; ++i)
            sixty.append(QString::number(i));
        f.queue(sixty);
        f.server.fail(QStringLiteral("sendim.php"), 500);
        // The app is online here, so the full queue doesn't stop the text at typing; the limit is
        // met only when the failed post tries to queue.
        f.type(QStringLiteral("sixty-one"));
        QTRY_VERIFY(!f.s.netconnected);
        // Three bubbles from above and sixty queued ones make 63, so this text is bubble 64.
        QCOMPARE(mark(64), Mark::NotSent);
        QCOMPARE(mark(63), Mark::Pending);
    }

    void brokenFilesKeepGoodEntries() {
        const QString key = ChatFixture::ownKey();
        const QList<QueuedChatMessage> good{{"alice", "a "}, {"bob", "b "}, {"carol", "c "}};
        const QByteArray whole = writeQueuedChatMessages(good, key);
        // Cut anywhere inside the last record: the first two stay.
        const QByteArray two = writeQueuedChatMessages(good.mid(0, 2), key);
        // A record's length depends on the lengths of its parts and not on the vector, so
        // two.size() is also where the third record begins in whole. The first cut removes that
        // record entirely; later ones leave a growing stump of it.
        for (qsizetype cut = two.size(); cut < whole.size(); cut += 7)
            QCOMPARE(readQueuedChatMessages(whole.left(cut), key), good.mid(0, 2));
        // A damaged record in the middle is left out.
        QByteArray damaged = whole;
        // Forty from the end lies before the six characters of "</msg>", inside bob's enciphered
        // text, and 'g' is no hex digit. Alice and carol remain.
        damaged[two.size() - 40] = 'g';
        QCOMPARE(readQueuedChatMessages(damaged, key).size(), 2);
        auto* random = QRandomGenerator::global();
        for (int i = 0; i < 200; ++i) {
            QByteArray junk(int(random->bounded(0, 400)), '\0');
            for (char& c : junk)
                c = char(random->bounded(256));
            if (i % 2 == 0)
                junk = "<msg>" + junk + "||" + junk + "</msg>" + whole;
            // The bytes change from run to run, so what can be checked is that reading returns and
            // stays within the limit of 60.
            QVERIFY(readQueuedChatMessages(junk, key).size() <= 60);
        }
    }
};

QTEST_MAIN(DelayQueueTest)
#include "delay_queue_test.moc"
