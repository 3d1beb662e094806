/*
 * Checks enciphered chat logs at three levels: whole texts, single lines, and the files kept for
 * the signed-in user. Texts are enciphered by the program, then deciphered either by the program
 * or by an independent mcrypt run, so that both directions cannot share the same mistake
 * unnoticed. The file tests go through the fixture's disk store and compare bytes, names and
 * existence after an append, a migration or a deletion. Deletion also involves the fake server,
 * since a contact's copy is removed by a request. Each test builds its own ChatFixture, so no
 * state passes from one to the next.
 */
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include "contacts/contact_store.h"
#include "link/escape.h"
#include "messaging/chat_delete.h"
#include "messaging/chat_log.h"
#include "messaging/chat_send.h"
#include "shell/texts.h"
#include "support/chat_fixture.h"
#include "support/contact_answers.h"
#include "support/file_checks.h"
#include "support/mcrypt_oracle.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

using Root = FileStore::Root;

// Deciphers one log line without the program's own deciphering code. The line is hex: its first 32
// bytes go to mcryptRun separately, and the rest is the ciphertext. A null string comes back for
// input too short to hold both.
QString peerFormR(const QString& payload, const QString& key) {
    const QByteArray raw = QByteArray::fromHex(payload.toLatin1());
    // 64 bytes are the least that can work: the leading 32 plus 32 of ciphertext, or 128 hex
    // digits.
    if (raw.size() < 64)
        return QString();
    QByteArray plain = mcryptRun(false, zeroFilledKey(key.toLatin1()), raw.left(32), raw.mid(32));
    // Zero bytes at the end are padding here, so a text shorter than its block compares equal to
    // what was put in.
    while (plain.endsWith('\0'))
        plain.chop(1);
    return QString::fromLatin1(plain);
}

// Tells whether a line has the shape of an enciphered one: lower-case hex in groups of 64 digits,
// at least two of them. That is the same 64-byte minimum peerFormR needs.
bool isFormR(const QString& line) {
    // The \A and \z anchors cover the whole string. A dollar sign would also accept a newline at
    // the end and let a badly split line through.
    static const QRegularExpression re(QStringLiteral("\\A(?:[0-9a-f]{64}){2,}\\z"));
    return re.match(line).hasMatch();
}

// Empty parts are kept, so a newline at the end of the file would show up as an extra empty line.
// The line counts in the tests below therefore also check that there is none.
QStringList linesOf(const QByteArray& file) {
    return QString::fromUtf8(file).split(QLatin1Char('\n'));
}

// Every file below the folder, by its path.
QStringList filesBelow(const DiskFileStore& files, const QString& folder) {
    // Folders are walked recursively. The folder passed in must end with a slash, because entry
    // names are joined to it directly.
    QStringList out;
    for (const FileEntry& e : files.list(Root::AppStorage, folder)) {
        if (e.isDir)
            out += filesBelow(files, folder + e.name + QLatin1Char('/'));
        else
            out.append(folder + e.name);
    }
    return out;
}

} // namespace

class ChatLogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Enciphers a whole text and reads it back, with characters inside and outside Latin-1.
    void wholeTextsBothWays() {
        ChatFixture f;
        const QString plain =
            QStringLiteral("me: (at 5-DEC-25 9:05) a\n\nalice: (at x) \u00e9\u20ac");
        const QString enc = encryptimfile(f.s, plain);
        const QStringList lines = enc.split(QLatin1Char('\n'));
        // Three lines go in and two come out: the blank one is dropped, so it is missing again
        // after deciphering.
        QCOMPARE(lines.size(), 2);
        QVERIFY(isFormR(lines.at(0)) && isFormR(lines.at(1)));
        // The deciphered bytes hold the text in escaped form. That is why the Latin-1 reading in
        // peerFormR is enough even for the euro sign, and why unescape has to follow.
        QCOMPARE(unescape(peerFormR(lines.at(1), ChatFixture::ownKey())),
                 QStringLiteral("alice: (at x) \u00e9\u20ac"));
        QCOMPARE(decryptimfile(f.s, enc),
                 QStringLiteral("me: (at 5-DEC-25 9:05) a\nalice: (at x) \u00e9\u20ac"));
        // An unread mark stays in front; a line that does not decipher is left out.
        const QString mixed = QStringLiteral("<unread>") + lines.at(0) + QStringLiteral("\nzz\n") +
                              lines.at(1).left(100);
        QCOMPARE(decryptimfile(f.s, mixed), QStringLiteral("<unread>me: (at 5-DEC-25 9:05) a"));
    }

    // Damage after a good line must not cost that line. Random characters are tried first, then a
    // second line cut at many lengths.
    void brokenLogsKeepGoodLines() {
        ChatFixture f;
        const QString good = encryptimfile(f.s, QStringLiteral("one\ntwo"));
        auto* random = QRandomGenerator::global();
        for (int i = 0; i < 200; ++i) {
            QString junk;
            // The length is drawn once, in the loop's start, and runs from 0 to 299. The
            // characters run from 1 to 0x2FFF, so newlines and hex digits can turn up in the junk
            // as well.
            for (int n = int(random->bounded(0, 300)); n > 0; --n)
                junk.append(QChar(ushort(random->bounded(1, 0x3000))));
            // The comparison stops after 7 characters, the length of both good lines with their
            // newline, because what the junk itself yields is not fixed.
            QCOMPARE(decryptimfile(f.s, good + QLatin1Char('\n') + junk).left(7),
                     QStringLiteral("one\ntwo"));
        }
        // The first cut falls right after the newline and leaves an empty second line; the
        // following ones add 9 digits at a time. Each stops short of the full line, so the second
        // text must never appear.
        for (qsizetype cut = good.indexOf('\n') + 1; cut < good.size(); cut += 9)
            QCOMPARE(decryptimfile(f.s, good.left(cut)), QStringLiteral("one"));
    }

    void appendAddsOneLine() {
        ChatFixture f;
        const QString first = encryptLogLine(f.s, QStringLiteral("a"));
        const QString second = encryptLogLine(f.s, QStringLiteral("b"));
        QVERIFY(appendLogLine(f.s, QStringLiteral("alice"), first));
        QVERIFY(appendLogLine(f.s, QStringLiteral("alice"), second));
        // The newline goes between the lines and not after the last, and the enciphered text is
        // stored as it was given.
        QCOMPARE(f.fp.files.read(Root::AppStorage, QStringLiteral("Quomar/logs/me/alice.log")),
                 (first + QLatin1Char('\n') + second).toUtf8());
    }

    // An append that cannot be completed must report failure and leave the earlier bytes as they
    // were, with no half-written line behind them.
    void appendOverFileSizeLimitLeavesLog() {
        ChatFixture f;
        const QString path = QStringLiteral("Quomar/logs/me/alice.log");
        QVERIFY(
            appendLogLine(f.s, QStringLiteral("alice"), encryptLogLine(f.s, QStringLiteral("a"))));
        const QByteArray before = f.fp.files.read(Root::AppStorage, path);
        // Starts as true so that the check after the block can pass only if appendLogLine itself
        // returned false.
        bool ok = true;
        {
            // 50 bytes more than the present size leave room for a part of the new line but not
            // for the whole, which has at least 128 digits. The block confines the limit to the
            // append, so the checks that follow run outside it.
            FileSizeLimit limit(rlim_t(before.size() + 50));
            QVERIFY(limit.active());
            ok = appendLogLine(f.s, QStringLiteral("alice"),
                               encryptLogLine(f.s, QStringLiteral("a longer line")));
        }
        QVERIFY(!ok);
        QCOMPARE(f.fp.files.read(Root::AppStorage, path), before);
    }

    // Names that could leave the log folder, or that are unfit as file names. Each is tried as the
    // peer's name and then as the user's own.
    void unsafeNamesWriteNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("dot dot") << "..";
        // Two dots are refused even inside a name, where they would not climb a folder.
        QTest::newRow("inner dot dot") << "a..b";
        QTest::newRow("backslash") << "x\\y";
        // Built from pieces because a plain C string would end at the zero character and test just
        // "x".
        QTest::newRow("nul") << QStringLiteral("x") + QChar(0) + QStringLiteral("y");
        // One character more than 128.
        QTest::newRow("too long") << QString(129, QLatin1Char('n'));
    }
    void unsafeNamesWriteNothing() {
        QFETCH(QString, name);
        ChatFixture f;
        const QString line = encryptLogLine(f.s, QStringLiteral("a"));
        QVERIFY(!appendLogLine(f.s, name, line));
        // The user's name becomes a folder in the log path, so it has to meet the same rule as the
        // peer's.
        f.s.user = name;
        QVERIFY(!appendLogLine(f.s, QStringLiteral("alice"), line));
        // A plain log lies ready to be migrated. With an unusable user name it must stay where it
        // is instead of being moved or lost.
        f.fp.files.write(Root::AppStorage, QStringLiteral("Quomar/logs/plain.log"), "x");
        encryptlocalfiles(f.s);
        // Listing the whole tree also catches a stray file in a subfolder, which a check of one
        // expected path would miss.
        QCOMPARE(filesBelow(f.fp.files, QStringLiteral("Quomar/logs/")),
                 QStringList{"Quomar/logs/plain.log"});
    }

    // Moves plain logs from the shared folder into the user's own and enciphers them on the way.
    // It covers a blank line, a log in a subfolder, an unread mark, a line already enciphered, and
    // a target file that exists.
    void migration() {
        ChatFixture f;
        auto& files = f.fp.files;
        files.write(Root::AppStorage, QStringLiteral("Quomar/logs/alice.log"), "a\n\nb");
        files.write(Root::AppStorage, QStringLiteral("Quomar/logs/bob/bob.log"), "untouched");
        const QString kept = encryptLogLine(f.s, QStringLiteral("already"));
        files.write(Root::AppStorage, QStringLiteral("Quomar/logs/carol.log"),
                    (QStringLiteral("<unread>x\n") + kept).toUtf8());
        // A log of the same name in the user's folder: its lines first.
        const QString there = encryptLogLine(f.s, QStringLiteral("there"));
        files.write(Root::AppStorage, QStringLiteral("Quomar/logs/me/carol.log"), there.toUtf8());

        encryptlocalfiles(f.s);

        QVERIFY(!files.exists(Root::AppStorage, QStringLiteral("Quomar/logs/alice.log")));
        QVERIFY(!files.exists(Root::AppStorage, QStringLiteral("Quomar/logs/carol.log")));
        QCOMPARE(files.read(Root::AppStorage, QStringLiteral("Quomar/logs/bob/bob.log")),
                 QByteArray("untouched"));
        const QStringList alice =
            linesOf(files.read(Root::AppStorage, QStringLiteral("Quomar/logs/me/alice.log")));
        // Three lines were in the old file; the blank one between "a" and "b" is not carried over.
        QCOMPARE(alice.size(), 2);
        QVERIFY(isFormR(alice.at(0)) && isFormR(alice.at(1)));
        QCOMPARE(unescape(peerFormR(alice.at(0), ChatFixture::ownKey())), QStringLiteral("a"));
        QCOMPARE(unescape(peerFormR(alice.at(1), ChatFixture::ownKey())), QStringLiteral("b"));
        const QStringList carol =
            linesOf(files.read(Root::AppStorage, QStringLiteral("Quomar/logs/me/carol.log")));
        // One line was there before and two are added from the old file: 1 + 2 = 3. Replacing the
        // target would have given 2.
        QCOMPARE(carol.size(), 3);
        QCOMPARE(carol.at(0), there);
        // The mark stays readable in front of the cipher text, and decryptLogLine returns the text
        // without it.
        QVERIFY(carol.at(1).startsWith(QStringLiteral("<unread>")));
        QCOMPARE(decryptLogLine(f.s, carol.at(1)), QStringLiteral("x"));
        QCOMPARE(carol.at(2), kept); // never enciphered twice

        // A second login finds nothing to move.
        const QByteArray after =
            files.read(Root::AppStorage, QStringLiteral("Quomar/logs/me/alice.log"));
        encryptlocalfiles(f.s);
        QCOMPARE(files.read(Root::AppStorage, QStringLiteral("Quomar/logs/me/alice.log")), after);
        QVERIFY(files.exists(Root::AppStorage, f.s.ofile));
    }

    // The question has to come before the deletion, and being offline has to replace the question
    // with a notice.
    void deleteAllAsksFirst() {
        ChatFixture f;
        setlanguage(f.s);
        // The contact list is delivered first, so that the confirmed deletion runs at once. The
        // file check right after OK relies on that and does not wait.
        gotcontactlist(f.s, contactAnswer({listEntry(QStringLiteral("1"), QStringLiteral("Bob"),
                                                     QStringLiteral("bob"))}));
        const QString bobsLog = QStringLiteral("Quomar/logs/me/bob.log");
        QVERIFY(f.fp.files.write(Root::AppStorage, bobsLog, "x"));
        delimfilesAsk(f.s);
        QVERIFY(f.alerts.last() != nullptr);
        QCOMPARE(f.alerts.last()->alert.text,
                 QStringLiteral("Are you sure you want to delete your Chat history files? This "
                                "will also delete them from your friend's phones."));
        QCOMPARE(f.alerts.last()->alert.title, QStringLiteral("Delete Chat Files"));
        QCOMPARE(f.alerts.last()->alert.secondLabel, QStringLiteral("Cancel"));
        QVERIFY(f.fp.files.exists(Root::AppStorage, bobsLog));
        QVERIFY(f.alerts.pressOk(f.alerts.last()->id));
        QVERIFY(!f.fp.files.exists(Root::AppStorage, bobsLog));
        // The local file is gone immediately, but the request needs the event loop to reach the
        // fake server, hence the waiting comparison.
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("delim.php")).size(), 1);
        f.s.netconnected = false;
        delimfilesAsk(f.s);
        QCOMPARE(f.alerts.last()->alert.text,
                 QStringLiteral("You must be connected to the network to delete messages."));
    }

    // Confirmed before the contact list has come, the deletion waits for it: every log would
    // look like a former contact's and go here only.
    void deleteAll() {
        ChatFixture f;
        // Empties the contact rows the fixture came with, which gives the state before the list
        // has arrived.
        f.s.dpclistControl.clear();
        auto& files = f.fp.files;
        for (const char* name : {"medelay.log", "menotification.log", "former.log", "alice.log"})
            files.write(Root::AppStorage, QStringLiteral("Quomar/logs/me/") + QLatin1String(name),
                        "x");

        deleteimfiles(f.s);
        // Gives a deletion that wrongly started early the chance to act before the files and
        // requests are checked.
        QCoreApplication::processEvents();
        for (const char* name : {"former.log", "alice.log"})
            QVERIFY(files.exists(Root::AppStorage,
                                 QStringLiteral("Quomar/logs/me/") + QLatin1String(name)));
        QCOMPARE(f.server.requestsTo(QStringLiteral("delim.php")).size(), 0);
        QList<ContactEntry> entries;
        int rid = 1;
        // Five entries lead to three requests: the empty name and the user's own are left out. Bob
        // and carol have no log here, yet their copies must still be asked for.
        for (const char* user : {"alice", "bob", "carol", "", "me"})
            entries.append(
                listEntry(QString::number(rid++), QStringLiteral("N"), QString::fromLatin1(user)));
        gotcontactlist(f.s, contactAnswer(entries));

        // Each contact's conversation goes here and at the contact's.
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("delim.php")).size(), 3);
        QStringList deleted;
        for (const FakeRequest& r : f.server.requestsTo(QStringLiteral("delim.php")))
            deleted.append(r.formValue(QStringLiteral("wu")));
        // Sorted because the order in which the requests arrive is not part of what is checked.
        deleted.sort();
        QCOMPARE(deleted, (QStringList{"alice", "bob", "carol"}));
        QVERIFY(!files.exists(Root::AppStorage, QStringLiteral("Quomar/logs/me/alice.log")));
        QVERIFY(!files.exists(Root::AppStorage, QStringLiteral("Quomar/logs/me/former.log")));
        // These two names begin with the user's name "me" and belong to the user's own files, so
        // deleting conversations must spare them.
        QVERIFY(files.exists(Root::AppStorage, QStringLiteral("Quomar/logs/me/medelay.log")));
        QVERIFY(
            files.exists(Root::AppStorage, QStringLiteral("Quomar/logs/me/menotification.log")));
        // Once done it does not run again with the next list.
        files.write(Root::AppStorage, QStringLiteral("Quomar/logs/me/bob.log"), "x");
        gotcontactlist(f.s, contactAnswer(entries));
        QVERIFY(files.exists(Root::AppStorage, QStringLiteral("Quomar/logs/me/bob.log")));
    }

    // Peers whose logs would take the user's queue or notifications file keep logs of their
    // own; every other log keeps its name.
    void ownFilesKeepTheirNames() {
        ChatFixture f;
        const QString folder = QStringLiteral("Quomar/logs/me/");
        // For the user "me", a peer called "medelay" would by plain naming get medelay.log, the
        // file that holds the queue of unsent texts.
        for (const char* peer : {"medelay", "menotification"}) {
            const QString name = QString::fromLatin1(peer);
            const QString path = conversationLogPath(f.s, name);
            QVERIFY(path.startsWith(folder));
            QVERIFY(path != folder + name + QStringLiteral(".log"));
            // The mapping has to work in both directions: the changed file name leads back to the
            // peer, while the plain name counts as no peer's log.
            QCOMPARE(logFilePeer(f.s, path.mid(folder.size())), name);
            QVERIFY(logFilePeer(f.s, name + QStringLiteral(".log")).isNull());
        }
        QCOMPARE(conversationLogPath(f.s, QStringLiteral("alice")), folder + "alice.log");
        // The clash depends on the full name, user part included, so a peer called just "delay" is
        // unaffected.
        QCOMPARE(conversationLogPath(f.s, QStringLiteral("delay")), folder + "delay.log");
        QCOMPARE(logFilePeer(f.s, QStringLiteral("alice.log")), QStringLiteral("alice"));

        // A text queued while offline, then a line to and from "medelay": the queue stays.
        f.s.dpclistControl.append(ContactRow(QStringLiteral("medelay")).version("5341"));
        f.s.netconnected = false;
        f.type(QStringLiteral("for alice"));
        const QByteArray queue = f.fp.files.read(Root::AppStorage, folder + "medelay.log");
        QVERIFY(!queue.isEmpty());
        f.s.wuser = QStringLiteral("medelay");
        f.type(QStringLiteral("for medelay"));
        QVERIFY(appendLogLine(f.s, QStringLiteral("medelay"),
                              encryptLogLine(f.s, QStringLiteral("medelay: (at x) hi"))));
        // Both texts were typed offline, one to each peer, and both must be in the one queue, in
        // memory and on disk.
        QCOMPARE(f.s.imDMsg.size(), 2);
        QCOMPARE(readQueuedChatMessages(f.fp.files.read(Root::AppStorage, folder + "medelay.log"),
                                        f.s.mkey),
                 (QList<QueuedChatMessage>{{"alice", "for alice "}, {"medelay", "for medelay "}}));
        const QStringList own = linesOf(
            f.fp.files.read(Root::AppStorage, conversationLogPath(f.s, QStringLiteral("medelay"))));
        // The peer's separate log holds the typed text and the appended reply. The text is logged
        // although it has not been sent yet.
        QCOMPARE(own.size(), 2);
        QCOMPARE(decryptLogLine(f.s, own.at(0)),
                 QStringLiteral("me: (at 5-DEC-25 9:05) for medelay "));
        QCOMPARE(decryptLogLine(f.s, own.at(1)), QStringLiteral("medelay: (at x) hi"));
    }
};

QTEST_MAIN(ChatLogTest)
#include "chat_log_test.moc"
