#include "link/notification_file.h"

#include "link/cipher.h"
#include "link/escape.h"

namespace ozlet {

namespace {

const QByteArray kOpen = QByteArrayLiteral("<not>");
const QByteArray kClose = QByteArrayLiteral("</not>");
constexpr int kFields = 7;
const QString kSeparator = QStringLiteral("||");

QStringList fieldsOf(const QByteArray& cipherText, const QString& key) {
    QString plain = decrypt(QString::fromLatin1(cipherText), key, QStringLiteral("R"));
    const qsizetype nul = plain.indexOf(QChar(0));
    if (nul >= 0)
        plain.truncate(nul);
    plain.remove(QStringLiteral("%00"));
    const QString line = unescape(plain);

    QStringList fields;
    qsizetype from = 0;
    for (int i = 0; i < kFields - 1; ++i) {
        const qsizetype at = line.indexOf(kSeparator, from);
        if (at < 0)
            return {};
        fields.append(line.mid(from, at - from));
        from = at + kSeparator.size();
    }
    fields.append(line.mid(from));
    return fields;
}

} // namespace

QByteArray notificationItem(const QStringList& fields, const QString& key) {
    const QString line = escape(fields.join(kSeparator));
    return kOpen + encrypt(line, key, QStringLiteral("R")).toLatin1() + kClose;
}

NotificationFileParts readNotificationFile(const QByteArray& text, const QString& key) {
    NotificationFileParts parts;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(kOpen, at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(kClose, open + kOpen.size());
        if (close < 0) {
            parts.rest += text.mid(at);
            break;
        }
        parts.rest += text.mid(at, open - at);
        const qsizetype end = close + kClose.size();
        NotificationFileParts::Item item;
        item.raw = text.mid(open, end - open);
        item.fields = fieldsOf(text.mid(open + kOpen.size(), close - open - kOpen.size()), key);
        parts.items.append(item);
        at = end;
    }
    return parts;
}

} // namespace ozlet
