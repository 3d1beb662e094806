#include "messaging/chat_log.h"

#include <QRegularExpression>

#include "contacts/contact_store.h"
#include "link/cipher.h"
#include "link/escape.h"
#include "messaging/chat_delete.h"
#include "model/contact_fields.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/options_file.h"

namespace ozlet {

namespace {

using Root = FileStore::Root;

const QString kLogsFolder = QStringLiteral("Quomar/logs/");
const QString kLogSuffix = QStringLiteral(".log");

QString cutAtZero(QString text) {
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

// A line the cipher made already: lower-case hex, a vector and at least one block.
bool isFormR(const QString& line) {
    static const QRegularExpression hex(QStringLiteral("\\A(?:[0-9a-f]{64}){2,}\\z"));
    return hex.match(line).hasMatch();
}

QString unreadMark() {
    return QString::fromLatin1(kUnreadMark);
}

// One line of an old plain log in the enciphered form, its unread mark kept plain.
QString migratedLine(const AppState& s, const QString& line) {
    QString mark;
    QString rest = line;
    if (rest.startsWith(unreadMark())) {
        mark = unreadMark();
        rest = rest.mid(mark.size());
    }
    if (isFormR(rest))
        return mark + rest;
    return mark + encryptLogLine(s, rest);
}

} // namespace

bool safePeerName(const QString& name) {
    return isSafePathComponent(name) && !name.contains(QLatin1String(".."));
}

QString conversationLogFolder(const AppState& s) {
    if (!safePeerName(s.user))
        return QString();
    return kLogsFolder + s.user + QLatin1Char('/');
}

namespace {

// The user's own files beside the logs: the delayed-send queue and the notifications list.
bool isOwnFileStem(const AppState& s, const QString& stem) {
    return stem == s.user + QStringLiteral("delay") ||
           stem == s.user + QStringLiteral("notification");
}

// Marks the log of a peer whose name would take one of the user's own files; no user name
// holds it.
constexpr char16_t kOwnStemMark = u'=';

} // namespace

QString conversationLogPath(const AppState& s, const QString& peer) {
    const QString folder = conversationLogFolder(s);
    if (folder.isNull() || !safePeerName(peer))
        return QString();
    if (isOwnFileStem(s, peer))
        return folder + peer + QChar(kOwnStemMark) + kLogSuffix;
    return folder + peer + kLogSuffix;
}

QString logFilePeer(const AppState& s, const QString& fileName) {
    if (!fileName.endsWith(kLogSuffix))
        return QString();
    QString peer = fileName.chopped(kLogSuffix.size());
    if (peer.endsWith(kOwnStemMark))
        peer.chop(1);
    const QString path = conversationLogPath(s, peer);
    // Only the name the peer's log really has: the queue's own file names nobody.
    if (path.isNull() || !path.endsWith(QLatin1Char('/') + fileName))
        return QString();
    return peer;
}

QString encryptLogLine(const AppState& s, const QString& plain) {
    return encrypt(escape(plain), s.mkey, QStringLiteral("R"));
}

QString decryptLogLine(const AppState& s, const QString& line) {
    QString text = line;
    if (text.startsWith(unreadMark()))
        text = text.mid(unreadMark().size());
    const QString plain = decrypt(text, s.mkey, QStringLiteral("R"));
    if (plain.isEmpty())
        return QString();
    return cutAtZero(unescape(cutAtZero(plain)));
}

QString encryptimfile(const AppState& s, const QString& text) {
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        out.append(encryptLogLine(s, line));
    return out.join(QLatin1Char('\n'));
}

QString decryptimfile(const AppState& s, const QString& text) {
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString plain = decryptLogLine(s, line);
        if (plain.isNull())
            continue;
        out.append(line.startsWith(unreadMark()) ? unreadMark() + plain : plain);
    }
    return out.join(QLatin1Char('\n'));
}

bool appendLogLine(AppState& s, const QString& peer, const QString& encLine) {
    const QString path = conversationLogPath(s, peer);
    if (path.isNull() || encLine.isEmpty())
        return false;
    FileStore& files = *s.platform.files;
    QByteArray add = encLine.toUtf8();
    if (files.exists(Root::AppStorage, path))
        add.prepend('\n');
    return files.append(Root::AppStorage, path, add);
}

void encryptlocalfiles(AppState& s) {
    const QString folder = conversationLogFolder(s);
    if (folder.isNull())
        return;
    FileStore& files = *s.platform.files;
    for (const FileEntry& entry : files.list(Root::AppStorage, kLogsFolder)) {
        if (entry.isDir || !safePeerName(entry.name))
            continue;
        const QString source = kLogsFolder + entry.name;
        const QByteArray data = files.read(Root::AppStorage, source);
        if (data.isNull())
            continue;
        QStringList lines;
        for (const QString& line :
             QString::fromUtf8(data).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines.append(migratedLine(s, line));
        // A log of the same name in the user's folder keeps its lines ahead of the moved ones.
        const QString target = folder + entry.name;
        const QByteArray there = files.read(Root::AppStorage, target);
        QByteArray merged = there;
        const QByteArray moved = lines.join(QLatin1Char('\n')).toUtf8();
        if (!merged.isEmpty() && !moved.isEmpty())
            merged += '\n';
        merged += moved;
        if (files.write(Root::AppStorage, target, merged))
            files.remove(Root::AppStorage, source);
    }
    saveoptions(s);
}

void delimfilesAsk(AppState& s) {
    if (!s.netconnected) {
        showmsg(s, QStringLiteral("You must be connected to the network to delete messages."));
        return;
    }
    MessageMarkup box;
    box.text = s.delimhistory;
    box.title = s.delimhistorytitle;
    box.button = s.cancel;
    box.icall = QStringLiteral("deleteimfiles");
    box.hasMarkup = true;
    showmsg(s, box);
}

void deleteimfiles(AppState& s) {
    // Before the list is in, every log would look like a former contact's: deleted here only,
    // never on the peers' phones.
    if (!s.contactlistanswered) {
        s.delimfilesheld = true;
        return;
    }
    s.delimfilesheld = false;
    QStringList contacts;
    for (int i = 0; i < s.dpclistControl.length(); ++i) {
        const QString name = s.dpclistControl.at(i).str(contactfield::RUserName);
        if (name.isEmpty() || name == s.user)
            continue;
        contacts.append(name);
        s.rwuser = name;
        deleteim(s);
    }
    // Logs of former contacts go too, here only; the queue and the notifications stay.
    const QString folder = conversationLogFolder(s);
    if (folder.isNull())
        return;
    FileStore& files = *s.platform.files;
    for (const FileEntry& entry : files.list(Root::AppStorage, folder)) {
        const QString peer = entry.isDir ? QString() : logFilePeer(s, entry.name);
        if (!peer.isNull() && !contacts.contains(peer))
            files.remove(Root::AppStorage, folder + entry.name);
    }
}

} // namespace ozlet
