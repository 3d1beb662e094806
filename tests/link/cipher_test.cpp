/*
 * Exercises the two text ciphers picked by a type letter, plus the digest, password and
 * default-key helpers, with plain strings going in and coming out. Form "B" adds key characters to
 * the text and writes Base64; form "R" writes hex of a 32-byte vector followed by 32-byte cipher
 * blocks. Fixed vectors pin exact output, seeded random rounds check round trips, and mcrypt
 * serves as an independent reference for "R" in both directions. QTest runs each slot on its own,
 * feeding a slot the rows from the slot of the same name ending in _data. The slots share no
 * mutable state, so their order does not matter.
 */
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include "link/cipher.h"
#include "platform/platform.h"
#include "support/mcrypt_oracle.h"

using namespace ozlet;
using ozlet::test::mcryptRun;
using ozlet::test::padded;
using ozlet::test::zeroFilledKey;

namespace {

// Maps each byte to the character with the same code, 0 to 255, so arbitrary binary data can pass
// through the string interface of the ciphers.
QString latin1(const QByteArray& bytes) {
    return QString::fromLatin1(bytes);
}

// Both ends matter: lowest is included and 256 is not, so 0 allows every byte value and 1 leaves
// out zero bytes. The generator is taken by reference because each call must advance the caller's
// sequence.
QByteArray randomBytes(QRandomGenerator& rng, int size, int lowest) {
    QByteArray b(size, '\0');
    for (char& c : b)
        c = char(rng.bounded(lowest, 256));
    return b;
}

// In-memory settings for defaultCipherKey. The host, port and base answers are fixed blanks; only
// value and setValue work on stored data.
class MapSettings : public Settings {
public:
    QHash<QString, QString> values;
    QString host(Role) const override { return QString(); }
    int httpPort(Role) const override { return 0; }
    int httpsPort(Role) const override { return 0; }
    QString baseOverride(const QString&) const override { return QString(); }
    // A key that was never set gives the caller's fallback, which is how a fresh object lets the
    // built-in default key show through.
    QString value(const QString& key, const QString& fallback) const override {
        return values.value(key, fallback);
    }
    void setValue(const QString& key, const QString& value) override { values[key] = value; }
};

// Accepts an empty string as well, so it says nothing about length; formRLengths checks the digit
// count separately.
const QRegularExpression kLowerHex(QStringLiteral("^[0-9a-f]*$"));

} // namespace

class CipherTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With the vector passed in, form "R" is deterministic and can be compared to a constant. The
    // 128 digits are 64 for the vector, written in clear, and 64 for the single block that 32
    // characters fill exactly.
    void formRKnownAnswer() {
        const QString zeros(32, QChar(0));
        const QString out = encryptFormRWithIv(zeros, QString(), QByteArray(32, '\0'));
        QCOMPARE(out, QString(64, u'0') + QStringLiteral("c6227e7740b7e53b5cb77865278eab07"
                                                         "26f62366d9aabad908936123a1fc8af3"));
        // A key of 32 zero characters must give the same result as the empty key, since short keys
        // are filled with zeros.
        QCOMPARE(encryptFormRWithIv(zeros, zeros, QByteArray(32, '\0')), out);
        QCOMPARE(decrypt(out, QString(), QStringLiteral("R")), zeros);
    }

    void formBVectors_data() {
        // A string literal streamed into a row is stored as a QString, which is what lets these
        // columns take plain literals. Characters outside ASCII are built from QChar codes
        // instead, so that each stays one character.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("cipher");
        // The key is used starting from its last character, then from its first: 'a' + '!' = 0x61
        // + 0x21 = 0x82, 'b' + '#' = 0x85, 'c' + 'q' = 0xd4, and those three bytes are "goXU" in
        // Base64.
        QTest::newRow("default key") << "abc"
                                     << "#qzv!"
                                     << "goXU";
        QTest::newRow("empty key is plain Base64") << "abc"
                                                   << ""
                                                   << "YWJj";
        QTest::newRow("one-character key") << "abcd"
                                           << "x"
                                           << "2drb3A==";
        QTest::newRow("empty text") << ""
                                    << "#qzv!"
                                    << "";
        // Sums from 256 up wrap to one byte: 0xff + '!' = 0x120 -> 0x20.
        QTest::newRow("shift past 255 wraps") << QString(QChar(0xff)) << "!"
                                              << "IA==";
        // Shows the rotation with a two-character key: 'b' comes first, then 'a', so the sums are
        // 0xc3, 0xc2, 0xc3, 0xc2.
        QTest::newRow("key wraps every n positions") << "aaaa"
                                                     << "ab"
                                                     << "w8LDwg==";
    }
    void formBVectors() {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, cipher);
        QCOMPARE(encrypt(text, key, QStringLiteral("B")), cipher);
        QCOMPARE(decrypt(cipher, key, QStringLiteral("B")), text);
    }

    // Input without its trailing "=" signs must still decode: "YWI" holds two whole bytes, just as
    // "YWI=" does.
    void formBReadsMissingPadding() {
        QCOMPARE(decrypt(QStringLiteral("YWI"), QString(), QStringLiteral("B")),
                 QStringLiteral("ab"));
        QCOMPARE(decrypt(QStringLiteral("2drb3A"), QStringLiteral("x"), QStringLiteral("B")),
                 QStringLiteral("abcd"));
        const QString empty = decrypt(QString(), QStringLiteral("x"), QStringLiteral("B"));
        QVERIFY(empty.isEmpty());
        // QString treats null and empty as equal in comparisons, so the difference has to be
        // checked on its own. Empty results here must be non-null.
        QVERIFY(!empty.isNull());
    }

    // Runs through text lengths 0 to 69, so all three Base64 remainders occur, with keys of 0 to
    // 11 characters. The fixed seed makes a failure repeatable.
    void formBLengthAndEveryByteRoundTrips() {
        QRandomGenerator rng(7);
        for (int n = 0; n < 70; ++n) {
            const QString text = latin1(randomBytes(rng, n, 0));
            const QString key = latin1(randomBytes(rng, int(rng.bounded(0, 12)), 1));
            const QString c = encrypt(text, key, QStringLiteral("B"));
            // Base64 writes four characters for every started group of three bytes: n = 4 gives 4
            // * (6 / 3) = 8, and n = 0 gives 0.
            QCOMPARE(c.size(), 4 * ((n + 2) / 3));
            QCOMPARE(decrypt(c, key, QStringLiteral("B")), text);
        }
    }

    void codesFrom256KeepTheirLowByte() {
        // "€" is U+20AC: both forms encipher its low byte 0xac and give back U+00AC.
        const QString euro(QChar(0x20ac));
        QCOMPARE(encrypt(euro, QString(), QStringLiteral("B")), QStringLiteral("rA=="));
        // With key 'k' (0x6b) the sum 0xac + 0x6b = 0x117 is kept as 0x17; subtracting 0x6b again
        // wraps back to 0xac.
        QCOMPARE(decrypt(encrypt(euro, QStringLiteral("k"), QStringLiteral("B")),
                         QStringLiteral("k"), QStringLiteral("B")),
                 QString(QChar(0xac)));
        const QString r = decrypt(encrypt(euro, QStringLiteral("k"), QStringLiteral("R")),
                                  QStringLiteral("k"), QStringLiteral("R"));
        // Only the first character is compared, because form "R" returns the zero fill of the
        // block along with the text.
        QCOMPARE(r.left(1), QString(QChar(0xac)));
        // A key character from 256 up counts as its low byte too.
        QCOMPARE(encrypt(QStringLiteral("abc"), QString(QChar(0x121)), QStringLiteral("B")),
                 encrypt(QStringLiteral("abc"), QStringLiteral("!"), QStringLiteral("B")));
    }

    // Compares with mcrypt in both directions, since a matching error in encrypt and decrypt would
    // pass a plain round trip. Texts run from 0 to 100 bytes, covering zero to four blocks, and
    // keys from 0 to 40, going past the 32 that count.
    void agreesWithMcrypt() {
        QRandomGenerator rng(20240901);
        for (int round = 0; round < 600; ++round) {
            const QByteArray text = randomBytes(rng, int(rng.bounded(0, 101)), 0);
            const QByteArray key = randomBytes(rng, int(rng.bounded(0, 41)), 1);
            const QByteArray iv = randomBytes(rng, 32, 0);
            const QByteArray key32 = zeroFilledKey(key);
            const QString where =
                QStringLiteral("text %1 bytes, key %2 bytes").arg(text.size()).arg(key.size());

            // Ours enciphers as mcrypt does.
            const QByteArray reference = mcryptRun(true, key32, iv, padded(text));
            // An empty reference is legitimate only when there was no text, as nothing is then
            // enciphered; otherwise it means the reference call failed.
            QVERIFY2(text.isEmpty() || !reference.isEmpty(), "mcrypt failed");
            const QString ours = encryptFormRWithIv(latin1(text), latin1(key), iv);
            QVERIFY2(ours == latin1((iv + reference).toHex()), qPrintable(where));

            // Ours deciphers what mcrypt made, zero fill included.
            QVERIFY2(decrypt(latin1((iv + reference).toHex()), latin1(key), QStringLiteral("R")) ==
                         latin1(padded(text)),
                     qPrintable(where));

            // mcrypt deciphers what ours made under a fresh vector.
            const QString fresh = encrypt(latin1(text), latin1(key), QStringLiteral("R"));
            // Splitting at byte 32 separates the vector that encrypt chose from the cipher blocks,
            // so mcrypt can be given the same vector.
            const QByteArray bytes = QByteArray::fromHex(fresh.toLatin1());
            QCOMPARE(bytes.size(), 32 + padded(text).size());
            QVERIFY2(mcryptRun(false, key32, bytes.left(32), bytes.mid(32)) == padded(text),
                     qPrintable(where));
        }
    }

    // Digits are 2 * (32 + 32 * blocks), with the text rounded up to whole blocks: 33 characters
    // need two blocks, so 2 * 96 = 192. An exact multiple gets no extra block, hence 64 gives 192
    // as well.
    void formRLengths_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("digits");
        QTest::newRow("empty: the vector alone") << 0 << 64;
        QTest::newRow("1") << 1 << 128;
        QTest::newRow("32: one block") << 32 << 128;
        QTest::newRow("33: two blocks") << 33 << 192;
        QTest::newRow("64") << 64 << 192;
        QTest::newRow("65") << 65 << 256;
    }
    void formRLengths() {
        QFETCH(int, length);
        QFETCH(int, digits);
        const QString text(length, u'q');
        const QString key = QStringLiteral("k3y");
        const QString c = encrypt(text, key, QStringLiteral("R"));
        QCOMPARE(c.size(), digits);
        QVERIFY(kLowerHex.match(c).hasMatch());
        // The outer remainder turns a fill of 32 into 0 for exact multiples: length 33 gives 31,
        // length 64 gives 0.
        const int fill = (32 - length % 32) % 32;
        const QString back = decrypt(c, key, QStringLiteral("R"));
        QCOMPARE(back, text + QString(fill, QChar(0)));
        QVERIFY(!back.isNull());
    }

    void formREmptyAndPlainEmpty() {
        QCOMPARE(encrypt(QString(), QStringLiteral("k"), QStringLiteral("B")), QStringLiteral(""));
        QCOMPARE(decrypt(QStringLiteral(""), QStringLiteral("k"), QStringLiteral("B")),
                 QStringLiteral(""));
        const QString r = encrypt(QString(), QStringLiteral("k"), QStringLiteral("R"));
        QCOMPARE(r.size(), 64);
        // The input is a vector with no blocks, which is valid and deciphers to empty, non-null
        // text.
        const QString back = decrypt(r, QStringLiteral("k"), QStringLiteral("R"));
        QVERIFY(back.isEmpty());
        QVERIFY(!back.isNull());
    }

    void formRFreshVectorEachTime() {
        const QString text = QStringLiteral("same%20text");
        const QString key = QStringLiteral("key");
        const QString a = encrypt(text, key, QStringLiteral("R"));
        const QString b = encrypt(text, key, QStringLiteral("R"));
        QVERIFY(a != b);
        // The first 64 digits are the vector, so this shows that the vector itself changes between
        // calls, not just the blocks after it.
        QVERIFY(a.left(64) != b.left(64));
        // The text has 11 characters, with "%20" counting as three because nothing is unescaped,
        // so 21 zeros complete the block.
        const QString fill(21, QChar(0));
        QCOMPARE(decrypt(a, key, QStringLiteral("R")), text + fill);
        QCOMPARE(decrypt(b, key, QStringLiteral("R")), text + fill);
    }

    void formRKeyIsFirst32Characters() {
        const QByteArray iv(32, '\x5a');
        // Exactly 32 characters, ten digits and 22 letters, so whatever is appended falls beyond
        // the part of the key that counts.
        const QString base = QStringLiteral("0123456789abcdefghijklmnopqrstuv");
        const QString text = QStringLiteral("hello");
        const QString c = encryptFormRWithIv(text, base + QStringLiteral("xyz"), iv);
        QCOMPARE(encryptFormRWithIv(text, base, iv), c);
        QCOMPARE(encryptFormRWithIv(text, base + QStringLiteral("other"), iv), c);
        QCOMPARE(decrypt(c, base + QStringLiteral("!"), QStringLiteral("R")).left(5), text);
        // A 31-character key differs: its last byte is a zero.
        QVERIFY(encryptFormRWithIv(text, base.left(31), iv) != c);
        // An empty key is 32 zero bytes.
        QCOMPARE(encryptFormRWithIv(text, QString(), iv),
                 encryptFormRWithIv(text, QString(32, QChar(0)), iv));
        // Trailing zero characters in a key make no difference, as they equal the fill: "ab" and
        // "ab" plus five zeros are the same key.
        QCOMPARE(encryptFormRWithIv(text, QStringLiteral("ab"), iv),
                 encryptFormRWithIv(text, QStringLiteral("ab") + QString(5, QChar(0)), iv));
        // A vector that is not 32 bytes long is refused with empty text rather than being filled
        // up.
        QCOMPARE(encryptFormRWithIv(text, base, QByteArray(31, '\0')), QStringLiteral(""));
    }

    // Hex input may be in either case and may carry "0x" or "0X" in front; the prefix is not
    // counted as part of the vector.
    void formRReadsEitherCaseAndPrefix() {
        const QString key = QStringLiteral("k");
        const QString c = encrypt(QStringLiteral("Hello"), key, QStringLiteral("R"));
        const QString expected = QStringLiteral("Hello") + QString(27, QChar(0));
        QCOMPARE(decrypt(c.toUpper(), key, QStringLiteral("R")), expected);
        QCOMPARE(decrypt(QStringLiteral("0x") + c, key, QStringLiteral("R")), expected);
        QCOMPARE(decrypt(QStringLiteral("0X") + c.toUpper(), key, QStringLiteral("R")), expected);
    }

    // The type is matched exactly, by case and by whole string, so "b" and "BR" are both unknown.
    void unknownTypeGivesEmptyText_data() {
        QTest::addColumn<QString>("type");
        QTest::newRow("lower b") << "b";
        QTest::newRow("lower r") << "r";
        QTest::newRow("empty") << "";
        QTest::newRow("other") << "X";
        QTest::newRow("two letters") << "BR";
    }
    void unknownTypeGivesEmptyText() {
        QFETCH(QString, type);
        const QString enc = encrypt(QStringLiteral("abc"), QStringLiteral("k"), type);
        QVERIFY(enc.isEmpty());
        QVERIFY(!enc.isNull());
        // "YWJj" is valid input for form "B", so an empty result here comes from the type and not
        // from malformed text.
        QVERIFY(decrypt(QStringLiteral("YWJj"), QStringLiteral("k"), type).isEmpty());
    }

    // Each row breaks one input rule. For "R" these are digits only, an even count, at least 64
    // digits for the vector, then whole blocks of 64 digits. For "B" they are the Base64 alphabet,
    // padding only at the end, and no lone leftover character.
    void garbageIntoDecrypt_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("input");
        const QString iv(64, u'a');
        QTest::newRow("R odd length") << "R" << QString(129, u'a');
        QTest::newRow("R non-hex") << "R" << (iv + QString(63, u'a') + u'g');
        QTest::newRow("R non-hex vector") << "R" << (QString(63, u'0') + u'z' + iv);
        // 62 digits are 31 bytes, one short of a vector.
        QTest::newRow("R too short") << "R" << QString(62, u'0');
        QTest::newRow("R half block") << "R" << (iv + QString(32, u'0'));
        QTest::newRow("R block and a bit") << "R" << (iv + iv + QStringLiteral("00"));
        QTest::newRow("R prefix only") << "R"
                                       << "0x";
        QTest::newRow("R empty") << "R"
                                 << "";
        QTest::newRow("R spaces") << "R" << (iv + QString(64, u' '));
        // U+0660 is a decimal digit in Unicode but not a hex digit, so a check based on general
        // digit classes would let it through.
        QTest::newRow("R wide characters") << "R" << (iv + QString(64, QChar(0x0660)));
        QTest::newRow("B bad character") << "B"
                                         << "YW!j";
        QTest::newRow("B bad padding") << "B"
                                       << "Y===";
        // Each half is valid Base64 by itself; padding followed by more data is what must be
        // rejected.
        QTest::newRow("B padding inside") << "B"
                                          << "YQ==YWJj";
        QTest::newRow("B wide characters") << "B" << QString(4, QChar(0x20ac));
        QTest::newRow("B Latin-1") << "B" << QString(4, QChar(0xe9));
        QTest::newRow("B lone character") << "B"
                                          << "Y";
        QTest::newRow("B line break") << "B"
                                      << "YWJj\nYWJj";
    }
    void garbageIntoDecrypt() {
        QFETCH(QString, type);
        QFETCH(QString, input);
        const QString out = decrypt(input, QStringLiteral("key"), type);
        // Bad input yields the same empty, non-null text as a valid cipher of empty text, so
        // callers cannot tell the two apart from the result.
        QVERIFY(out.isEmpty());
        QVERIFY(!out.isNull());
    }

    // Feeds both forms strings made mostly of characters near their alphabets, so that some get
    // past the first checks. About one character in eight is any 16-bit code, which includes
    // unpaired surrogates. Results are checked only for size.
    void randomGarbageNeverCrashes() {
        QRandomGenerator rng(99);
        const QString alphabet = QStringLiteral("0123456789abcdefABCDEF+/=xX g\n%");
        for (int round = 0; round < 3000; ++round) {
            QString input;
            const int n = int(rng.bounded(0, 300));
            for (int i = 0; i < n; ++i) {
                input.append(rng.bounded(8) == 0 ? QChar(char16_t(rng.bounded(0, 0x10000)))
                                                 : alphabet[rng.bounded(alphabet.size())]);
            }
            const QString key = latin1(randomBytes(rng, int(rng.bounded(0, 40)), 0));
            const QString b = decrypt(input, key, QStringLiteral("B"));
            const QString r = decrypt(input, key, QStringLiteral("R"));
            QVERIFY(b.size() <= input.size());
            // Two hex digits make one byte, so the output can never exceed half of the input.
            QVERIFY(r.size() <= input.size() / 2);
        }
        // A wrong key gives characters, one per byte, never an error.
        const QString c =
            encrypt(QStringLiteral("secret"), QStringLiteral("right"), QStringLiteral("R"));
        const QString wrong = decrypt(c, QStringLiteral("wrong"), QStringLiteral("R"));
        // Nothing in the format reveals a wrong key: the block still deciphers to 32 characters,
        // and the caller has to judge the content.
        QCOMPARE(wrong.size(), 32);
        QVERIFY(wrong != QStringLiteral("secret") + QString(26, QChar(0)));
    }

    // The digests are standard MD5 values in lower-case hex. The last row would fail with UTF-8
    // input, where U+0161 takes two bytes.
    void emdkeyVectors_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << ""
                               << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("12345") << "12345"
                               << "827ccb0eea8a706c4c34a16891f84e7b";
        QTest::newRow("abc") << "abc"
                             << "900150983cd24fb0d6963f7d28e17f72";
        // One byte per character: U+0161 hashes as 0x61, "a".
        QTest::newRow("low byte") << QString(QChar(0x161)) << "0cc175b9c0f1b6a831c399e269772661";
    }
    void emdkeyVectors() {
        QFETCH(QString, text);
        QFETCH(QString, digest);
        QCOMPARE(emdkey(text), digest);
    }

    void passwordStepping_data() {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("stepped");
        // 31 characters, so adding one gives the 32-character length at which stepping applies;
        // rows of 31 and 33 stay as they are.
        const QString head = QStringLiteral("0123456789abcdef0123456789abcde");
        // Stepping moves only the last character, within its own group of digits, lower-case or
        // upper-case letters. It is not limited to hex, so 'f' becomes 'g', and the end of a group
        // wraps to its start.
        QTest::newRow("f -> g") << head + u'f' << head + u'g';
        QTest::newRow("9 -> 0") << head + u'9' << head + u'0';
        QTest::newRow("z -> a") << head + u'z' << head + u'a';
        QTest::newRow("Z -> A") << head + u'Z' << head + u'A';
        QTest::newRow("0 -> 1") << head + u'0' << head + u'1';
        QTest::newRow("31 unchanged") << head << head;
        QTest::newRow("33 unchanged") << head + QStringLiteral("ff") << head + QStringLiteral("ff");
        QTest::newRow("empty unchanged") << ""
                                         << "";
    }
    void passwordStepping() {
        QFETCH(QString, plain);
        QFETCH(QString, stepped);
        QCOMPARE(encpwd(plain), stepped);
        // Checks the inverse from the expected value rather than from encpwd's result, so each
        // direction is tested independently.
        QCOMPARE(unencpwd(stepped), plain);
    }

    // The stored setting wins over the built-in key, and is read at the time of the call: the same
    // object gives a different key after setValue.
    void defaultKeyIsASetting() {
        MapSettings settings;
        QCOMPARE(defaultCipherKey(settings), QStringLiteral("#qzv!"));
        settings.setValue(QStringLiteral("cipher/defaultkey"), QStringLiteral("other"));
        QCOMPARE(defaultCipherKey(settings), QStringLiteral("other"));
        QCOMPARE(
            encrypt(QStringLiteral("abc"), defaultCipherKey(MapSettings()), QStringLiteral("B")),
            QStringLiteral("goXU"));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include after it
// supplies the meta-object code, because the Q_OBJECT class is defined in a source file and not in
// a header.
QTEST_GUILESS_MAIN(CipherTest)
#include "cipher_test.moc"
