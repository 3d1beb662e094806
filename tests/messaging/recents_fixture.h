/*
 * Gives tests a ready user with three contacts, and helpers that turn plain lines into encrypted
 * logs on disk and back. The constructor puts the contacts in place before it sets up and draws
 * the screens. writeLog and logLines mirror each other, so a test can lay down a log, run the code
 * and read back what has become of it.
 */
#pragma once

#include <QFile>
#include <QtTest>

#include "messaging/chat_delete.h"
#include "messaging/chat_log.h"
#include "messaging/recents.h"
#include "model/contact_fields.h"
#include "support/chat_fixture.h"
#include "support/contacts_fixture.h"
#include "ui/animator.h"

namespace ozlet::test {

// "me" with the contacts alice, bob and meg on the fake operator server, the Recents and
// message-delete screens set up, requests counted as they go out, logs on disk.
struct RecentsFixture : CountedNetworkFirst, ChatFixture {
    RecentsFixture() {
        // Done before the screens are set up, so that it is in place for what they send.
        // CountedNetworkFirst is the first base, so it is built before ChatFixture and outlives
        // it.
        fp.bundle.network = &net;
        s.timezone = QStringLiteral("-5");
        s.animator->setSpeed(0);
        const int alice =
            s.dpclistControl.indexOf(contactfield::RUserName, QStringLiteral("alice"));
        s.dpclistControl.setField(alice, contactfield::Name, QStringLiteral("Alice A (alice)"));
        s.dpclistControl.setField(alice, contactfield::Pic,
                                  QStringLiteral("https://a.example/avatars/alice.png"));
        s.dpclistControl.append(ContactRow(QStringLiteral("bob"))
                                    .name(QStringLiteral("Bob B (bob)"))
                                    .mobile(QStringLiteral("15551234567"))
                                    .version(QStringLiteral("5341")));
        s.dpclistControl.append(ContactRow(QStringLiteral("meg"))
                                    .name(QStringLiteral("Meg M (meg)"))
                                    .version(QStringLiteral("5341")));
        setupcallhistory(s);
        setupRecents(s);
        drawchatslist(s);
        drawcallslist(s);
        setuplogdelete(s);
    }

    static QString logPath(const QString& peer) {
        return QStringLiteral("Quomar/logs/me/") + peer + QStringLiteral(".log");
    }

    // Writes a peer's log from plain lines (a leading "<unread>" stays plain), modified at
    // the given time.
    void writeLog(const QString& peer, const QStringList& lines,
                  const QDateTime& modified = QDateTime(), const QString& tail = QString()) {
        const QString mark = QString::fromLatin1(kUnreadMark);
        QStringList out;
        for (const QString& line : lines) {
            // The mark is cut off before encrypting and put back in front in plain form, so it can
            // be found without decrypting the line.
            if (line.startsWith(mark))
                out.append(mark + encryptLogLine(s, line.mid(mark.size())));
            else
                out.append(encryptLogLine(s, line));
        }
        // No newline is added after the last line unless tail brings one; tail is written as it
        // stands, unencrypted.
        QVERIFY(fp.files.write(FileStore::Root::AppStorage, logPath(peer),
                               (out.join(u'\n') + tail).toUtf8()));
        // The time is set last, as the write itself would renew it.
        if (modified.isValid())
            touch(logPath(peer), modified);
    }

    void touch(const QString& path, const QDateTime& when) {
        QFile file(fp.files.absolutePath(FileStore::Root::AppStorage, path));
        // The file has to be open for its time to be set, and ReadWrite keeps its content where
        // WriteOnly alone would empty it.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
    }

    QByteArray fileBytes(const QString& path) const {
        return fp.files.read(FileStore::Root::AppStorage, path);
    }

    // The plain lines of a peer's log as they stand on disk, marks kept in front.
    QStringList logLines(const QString& peer) const {
        const QByteArray bytes = fileBytes(logPath(peer));
        if (bytes.isNull())
            return {};
        const QString mark = QString::fromLatin1(kUnreadMark);
        QStringList out;
        // decryptLogLine gets the line with its mark and has to return the text without it, or the
        // mark put in front here would appear twice.
        for (const QString& line : QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts))
            out.append((line.startsWith(mark) ? mark : QString()) + decryptLogLine(s, line));
        return out;
    }

    QList<FakeRequest> sentTo(const QString& script) const { return server.requestsTo(script); }
};

} // namespace ozlet::test
