/*
 * Turns text into one of two enciphered forms and back, and holds the digest and key helpers
 * around them. encrypt and decrypt pick the form by its letter; both forms first narrow the text
 * to one byte per character through toBytes, and fromBytes widens the result again. Form R chains
 * its blocks, so they have to be handled in order, starting from the vector stored in front. Bad
 * input comes back as an empty, non-null text.
 */
#include "link/cipher.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include "link/rijndael.h"
#include "net/hex_digit.h"
#include "platform/platform.h"

namespace ozlet {

namespace {

constexpr qsizetype kBlock = qsizetype(Rijndael256::BlockSize);

// Non-null, so callers that tell "no text" from "" see a result.
QString emptyText() {
    return QStringLiteral("");
}

quint8 lowByte(QChar c) {
    return quint8(c.unicode() & 0xff);
}

QString fromBytes(const QByteArray& bytes) {
    return bytes.isEmpty() ? emptyText() : QString::fromLatin1(bytes);
}

QByteArray toBytes(const QString& text) {
    QByteArray bytes(text.size(), '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = char(lowByte(text[i]));
    return bytes;
}

// The form-B key character for text position i: position 0 takes the last one.
quint8 shiftAt(const QString& key, qsizetype i) {
    const qsizetype n = key.size();
    // Adding n before taking 1 away keeps the index from going negative. With a key of 3
    // characters, position 0 gives (0 + 3 - 1) % 3 = 2 and position 1 gives 3 % 3 = 0.
    return lowByte(key[(i % n + n - 1) % n]);
}

QString encryptB(const QString& text, const QString& key) {
    QByteArray shifted = toBytes(text);
    if (!key.isEmpty()) {
        // The sum wraps in one byte: 250 shifted by 10 is stored as 4, and decryptB takes 4 - 10
        // back to 250.
        for (qsizetype i = 0; i < shifted.size(); ++i)
            shifted[i] = char(quint8(quint8(shifted[i]) + shiftAt(key, i)));
    }
    return QString::fromLatin1(shifted.toBase64());
}

QString decryptB(const QString& text, const QString& key) {
    // Checked before toLatin1, whose result is not defined for characters outside Latin-1.
    for (QChar c : text) {
        if (c.unicode() > 0x7f)
            return emptyText();
    }
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return emptyText();
    QByteArray bytes = *decoded;
    if (!key.isEmpty()) {
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(quint8(quint8(bytes[i]) - shiftAt(key, i)));
    }
    return fromBytes(bytes);
}

Rijndael256::Key formRKey(const QString& key) {
    Rijndael256::Key k{};
    const qsizetype n = qMin<qsizetype>(key.size(), kBlock);
    // A key of 10 characters sets k[0] to k[9] and leaves 22 zero bytes. Characters after the 32nd
    // are ignored, so keys that differ only there act alike.
    for (qsizetype i = 0; i < n; ++i)
        k[std::size_t(i)] = lowByte(key[i]);
    return k;
}

Rijndael256::Block blockAt(const QByteArray& bytes, qsizetype offset) {
    Rijndael256::Block b{};
    for (qsizetype i = 0; i < kBlock; ++i)
        b[std::size_t(i)] = quint8(bytes[offset + i]);
    return b;
}

// Hex pairs in either case; false on an odd count or a non-hex character.
bool readHex(QStringView hex, QByteArray& out) {
    if (hex.size() % 2 != 0)
        return false;
    out.resize(hex.size() / 2);
    for (qsizetype i = 0; i < out.size(); ++i) {
        const int hi = hexDigitValue(hex[2 * i].unicode());
        const int lo = hexDigitValue(hex[2 * i + 1].unicode());
        if (hi < 0 || lo < 0)
            return false;
        out[i] = char(hi * 16 + lo);
    }
    return true;
}

QString decryptR(const QString& text, const QString& key) {
    QStringView hex(text);
    if (hex.startsWith(u"0x", Qt::CaseInsensitive))
        hex = hex.mid(2);
    QByteArray bytes;
    // These size checks are what keep blockAt inside the buffer. A vector alone, 32 bytes, passes
    // and deciphers to the empty text.
    if (!readHex(hex, bytes) || bytes.size() < kBlock || bytes.size() % kBlock != 0)
        return emptyText();

    const Rijndael256 cipher(formRKey(key));
    QByteArray plain(bytes.size() - kBlock, '\0');
    Rijndael256::Block previous = blockAt(bytes, 0);
    for (qsizetype offset = kBlock; offset < bytes.size(); offset += kBlock) {
        const Rijndael256::Block current = blockAt(bytes, offset);
        const Rijndael256::Block out = cipher.decryptBlock(current);
        for (qsizetype i = 0; i < kBlock; ++i)
            plain[offset - kBlock + i] = char(out[std::size_t(i)] ^ previous[std::size_t(i)]);
        // The next block is unmasked with this enciphered block, not with its plain text. Output
        // runs one block behind input: bytes 32 to 63 become plain 0 to 31.
        previous = current;
    }
    return fromBytes(plain);
}

} // namespace

QString encryptFormRWithIv(const QString& text, const QString& key, const QByteArray& iv) {
    if (iv.size() != kBlock)
        return emptyText();
    QByteArray plain = toBytes(text);
    // 33 bytes get 31 zeros to make 64, while exactly 32 get none. An empty text adds no block, so
    // the result is the vector alone.
    if (plain.size() % kBlock != 0)
        plain.append(kBlock - plain.size() % kBlock, '\0');

    const Rijndael256 cipher(formRKey(key));
    QByteArray out = iv;
    out.reserve(iv.size() + plain.size());
    Rijndael256::Block chain = blockAt(iv, 0);
    for (qsizetype offset = 0; offset < plain.size(); offset += kBlock) {
        Rijndael256::Block block = blockAt(plain, offset);
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] ^= chain[i];
        chain = cipher.encryptBlock(block);
        out.append(reinterpret_cast<const char*>(chain.data()), kBlock);
    }
    return QString::fromLatin1(out.toHex());
}

QString encrypt(const QString& text, const QString& key, const QString& type) {
    if (type == u"B")
        return encryptB(text, key);
    if (type == u"R") {
        QByteArray iv(kBlock, '\0');
        // A new vector for each call makes the same text and key come out differently each time.
        QRandomGenerator::system()->generate(iv.begin(), iv.end());
        return encryptFormRWithIv(text, key, iv);
    }
    return emptyText();
}

QString decrypt(const QString& text, const QString& key, const QString& type) {
    if (type == u"B")
        return decryptB(text, key);
    if (type == u"R")
        return decryptR(text, key);
    return emptyText();
}

QString emdkey(const QString& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(toBytes(text), QCryptographicHash::Md5).toHex());
}

QString encpwd(const QString& text) {
    if (text.size() != 32)
        return text;
    QString out = text;
    const char16_t last = text.back().unicode();
    // Other characters just move one code up, so a final "f" becomes "g", which is no longer a hex
    // digit.
    char16_t next = char16_t(last + 1);
    if (last == u'9')
        next = u'0';
    else if (last == u'z')
        next = u'a';
    else if (last == u'Z')
        next = u'A';
    out.back() = QChar(next);
    return out;
}

QString unencpwd(const QString& text) {
    if (text.size() != 32)
        return text;
    QString out = text;
    const char16_t last = text.back().unicode();
    // Undoes encpwd for letters and digits: "g" goes back to "f", and "0" to "9".
    char16_t prev = char16_t(last - 1);
    if (last == u'0')
        prev = u'9';
    else if (last == u'a')
        prev = u'z';
    else if (last == u'A')
        prev = u'Z';
    out.back() = QChar(prev);
    return out;
}

QString defaultCipherKey(const Settings& settings) {
    const QString fallback = QString::fromLatin1(kDefaultCipherKeyValue);
    const QString value = settings.value(QString::fromLatin1(kDefaultCipherKeySetting), fallback);
    // Only a null value falls back; an empty setting is returned as it stands.
    return value.isNull() ? fallback : value;
}

} // namespace ozlet
