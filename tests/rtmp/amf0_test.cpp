/*
 * Pins down the AMF0 codec byte by byte: which bytes a value becomes, which bytes are refused, and
 * how deep or large a decoded tree may grow. Values built by hand go through encode and back
 * through readAll, which gives either the whole buffer's values or none. A Reader takes the same
 * kind of bytes one value at a time. Expected bytes are written as hex, and small builders supply
 * the nested containers for the depth tests.
 */
#include <QTest>

#include "rtmp/amf0.h"

using namespace ozlet::rtmp::amf0;

// Lets Value be a column type for addColumn and QFETCH; the macro has to stand outside any
// namespace and before that use.
Q_DECLARE_METATYPE(ozlet::rtmp::amf0::Value)

namespace {

// fromHex skips characters that are not hex digits, so the spaces in the literals only set marker,
// length and content apart.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// Containers nested `depth` deep, innermost a null.
QByteArray nestedArrays(int depth) {
    // Each level is a strict array of count 1 that holds the next, so depth 2 gives 0a 00000001 0a
    // 00000001 05. The count tells where an array stops, so there is nothing to close.
    QByteArray out;
    for (int i = 0; i < depth; ++i)
        out += hex("0a 00000001");
    return out + hex("05");
}

// Each level opens an object with one property, k, whose value is the next level. Objects end with
// an empty name and 09, so as many ends must follow as objects were opened.
QByteArray nestedObjects(int depth) {
    QByteArray out;
    for (int i = 0; i < depth; ++i)
        out += hex("03 0001 6b");
    out += hex("05");
    for (int i = 0; i < depth; ++i)
        out += hex("0000 09");
    return out;
}

// Includes forms that are easy to lose on a round trip: a long string that would fit the short
// form, and a property with an empty name. That name is written 0000, just as an object's end
// begins, so the reader must look at the next byte, 02 here, before it takes the object as closed.
Value sample() {
    return Value::object({
        {QStringLiteral("app"), Value::string(QStringLiteral("VideoCall"))},
        {QStringLiteral("n"), Value::number(-2.5)},
        {QStringLiteral("list"),
         Value::strictArray({Value::boolean(true), Value::null(), Value::undefined()})},
        {QStringLiteral("map"),
         Value::ecmaArray({{QStringLiteral("0"), Value::string(QStringLiteral("Žluť ✓"))}})},
        {QStringLiteral("when"), Value::date(1710496800000.0, -60)},
        {QStringLiteral("doc"), Value::xmlDocument(QStringLiteral("<a/>"))},
        {QStringLiteral("typed"),
         Value::typedObject(QStringLiteral("T"), {{QStringLiteral("x"), Value::number(1)}})},
        {QStringLiteral("long"), Value::longString(QStringLiteral("short but long"))},
        {QString(), Value::string(QString())},
    });
}

} // namespace

class Amf0Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tables_data() {
        QTest::addColumn<Value>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("number 1") << Value::number(1) << hex("00 3ff0000000000000");
        QTest::newRow("connect") << Value::string(QStringLiteral("connect"))
                                 << hex("02 0007 636f6e6e656374");
        QTest::newRow("empty object") << Value::object({}) << hex("03 0000 09");
        QTest::newRow("false") << Value::boolean(false) << hex("01 00");
        QTest::newRow("true") << Value::boolean(true) << hex("01 01");
        QTest::newRow("null") << Value::null() << hex("05");
        QTest::newRow("undefined") << Value::undefined() << hex("06");
        QTest::newRow("object") << Value::object({{QStringLiteral("a"), Value::number(2)}})
                                << hex("03 0001 61 00 4000000000000000 0000 09");
        QTest::newRow("strict array")
            << Value::strictArray({Value::number(2), Value::boolean(true)})
            << hex("0a 00000002 00 4000000000000000 01 01");
        QTest::newRow("empty strict array") << Value::strictArray({}) << hex("0a 00000000");
        QTest::newRow("ecma array")
            << Value::ecmaArray({{QStringLiteral("a"), Value::string(QStringLiteral("b"))}})
            << hex("08 00000001 0001 61 02 0001 62 0000 09");
        QTest::newRow("long string")
            << Value::longString(QStringLiteral("abc")) << hex("0c 00000003 616263");
        QTest::newRow("date") << Value::date(1710496800000.0) << hex("0b 4278e418ddd00000 0000");
        // The zone is a signed 16-bit number in two's complement: -60 becomes 65536 - 60 = 65476,
        // which is ffc4.
        QTest::newRow("date with zone")
            << Value::date(1710496800000.0, -60) << hex("0b 4278e418ddd00000 ffc4");
        QTest::newRow("xml document")
            << Value::xmlDocument(QStringLiteral("<a/>")) << hex("0f 00000004 3c612f3e");
        QTest::newRow("typed object")
            << Value::typedObject(QStringLiteral("T"), {{QStringLiteral("x"), Value::null()}})
            << hex("10 0001 54 0001 78 05 0000 09");
        // The length counts UTF-8 bytes, not characters: one letter gives 2.
        QTest::newRow("utf-8 string") << Value::string(QStringLiteral("é")) << hex("02 0002 c3a9");
    }
    void tables() {
        QFETCH(Value, value);
        QFETCH(QByteArray, bytes);
        QCOMPARE(encode({value}).toHex(' '), bytes.toHex(' '));
        const auto back = readAll(bytes);
        QVERIFY(back);
        QCOMPARE(back->size(), 1);
        QVERIFY(back->first() == value);
    }

    // A short string has a 16-bit length, so it ends at 65535 bytes. 70000 is 0x11170, which makes
    // encode switch to marker 0c with a 32-bit length; what is read back still answers isString().
    void aStringTooLongForTheShortFormGoesOutLong() {
        const QString text(70000, QLatin1Char('y'));
        const QByteArray bytes = encode({Value::string(text)});
        QCOMPARE(bytes.left(5), hex("0c 00011170"));
        const auto back = readAll(bytes);
        QVERIFY(back);
        QCOMPARE(back->first().toString(), text);
        QVERIFY(back->first().isString());
    }

    void roundTrip() {
        const QList<Value> values{Value::string(QStringLiteral("connect")), Value::number(1),
                                  sample(), Value::strictArray({sample(), sample()})};
        const QByteArray bytes = encode(values);
        const auto back = readAll(bytes);
        QVERIFY(back);
        QVERIFY(*back == values);
        // Encoding again must give the same bytes, which shows that the long or short form of a
        // string survives reading.
        QCOMPARE(encode(*back), bytes);
        QCOMPARE(back->at(2).property(QStringLiteral("app")).toString(),
                 QStringLiteral("VideoCall"));
        QVERIFY(back->at(2).property(QStringLiteral("missing")).isUndefined());
    }

    // Indexes count containers over all values of the buffer: the object is 0, the array 1.
    // Reading puts the named value in place of the reference, so the results equal trees built
    // without references.
    void referencesNameEarlierContainers() {
        // An object, then an array holding the object by reference, then the array itself.
        const Value first = Value::object({{QStringLiteral("a"), Value::null()}});
        const QByteArray bytes =
            encode({first, Value::strictArray({Value::reference(0)}), Value::reference(1)});
        QCOMPARE(bytes.toHex(' '),
                 hex("03 0001 61 05 0000 09 0a 00000001 07 0000 07 0001").toHex(' '));
        const auto back = readAll(bytes);
        QVERIFY(back);
        QCOMPARE(back->size(), 3);
        QVERIFY(back->at(1).elements().first() == first);
        QVERIFY(back->at(2) == Value::strictArray({first}));
    }

    void depthLimit_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        // Only containers count towards the limit. The null at the centre does not, which is why
        // 32 arrays give a depth() of 32.
        QTest::newRow("arrays 32 deep") << nestedArrays(32) << true;
        QTest::newRow("arrays 33 deep") << nestedArrays(33) << false;
        QTest::newRow("objects 32 deep") << nestedObjects(32) << true;
        QTest::newRow("objects 33 deep") << nestedObjects(33) << false;
        // A 32-deep array, then a container holding it by reference: 33 deep.
        QTest::newRow("33 deep through a reference")
            << nestedArrays(32) + hex("0a 00000001 07 0000") << false;
    }
    void depthLimit() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        const auto values = readAll(bytes);
        QCOMPARE(bool(values), read);
        if (read)
            QCOMPARE(values->first().depth(), 32);
    }

    void badInputGivesNoValue_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("number cut") << hex("00 3ff000");
        QTest::newRow("boolean cut") << hex("01");
        QTest::newRow("string longer than the bytes") << hex("02 0005 6162");
        QTest::newRow("long string longer than the bytes") << hex("0c ffffffff 61");
        QTest::newRow("xml longer than the bytes") << hex("0f 00010000 3c");
        QTest::newRow("object without end") << hex("03 0001 61 05");
        QTest::newRow("object name cut") << hex("03 0009 61");
        QTest::newRow("strict array count past the bytes") << hex("0a ffffffff 05 05");
        QTest::newRow("ecma array count cut") << hex("08 0000");
        QTest::newRow("date cut") << hex("0b 4278e418ddd00000 00");
        QTest::newRow("typed object name cut") << hex("10 0004 54");
        QTest::newRow("reference to nothing") << hex("07 0000");
        QTest::newRow("reference cut") << hex("03 0000 09 07 00");
        // The object has index 0 but is unfinished when its own property names it; resolving that
        // would make a value contain itself.
        QTest::newRow("reference to the container being read") << hex("03 0001 61 07 0000 0000 09");
        QTest::newRow("movie clip") << hex("04");
        QTest::newRow("object end alone") << hex("09");
        QTest::newRow("unsupported") << hex("0d");
        QTest::newRow("record set") << hex("0e");
        QTest::newRow("amf3 switch") << hex("11 01");
        QTest::newRow("unknown marker") << hex("ff");
        // Two nulls read well before the cut string, yet readAll must give nothing rather than the
        // part that worked.
        QTest::newRow("good then bad") << hex("05 05 02 0001");
    }
    void badInputGivesNoValue() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!readAll(bytes));
        Reader reader(bytes);
        // Reads off the good values in front of the bad one, so that the check below meets the
        // reader after its failure.
        while (reader.read()) {
        }
        QVERIFY(!reader.read()); // a spent reader stays spent
    }

    // The bytes are well formed and only two levels deep, so the refusal has to rest on how many
    // values the references unfold to, 1000 times 1000.
    void referencesCannotBlowUpTheTree() {
        // 1000 nulls, then 1000 references to them: a million values from four kilobytes.
        QByteArray bytes = hex("0a 000003e8") + QByteArray(1000, '\x05') + hex("0a 000003e8");
        for (int i = 0; i < 1000; ++i)
            bytes += hex("07 0000");
        QVERIFY(!readAll(bytes));
        // A few references to a small value are fine.
        QByteArray few = hex("0a 00000003 05 05 05 0a 00000004");
        for (int i = 0; i < 4; ++i)
            few += hex("07 0000");
        const auto values = readAll(few);
        QVERIFY(values);
        QCOMPARE(values->at(1).elements().size(), 4);
    }

    void readerReadsOneValueAtATime() {
        const QByteArray bytes = hex("02 0001 61 00 3ff0000000000000 ff");
        Reader reader(bytes);
        QCOMPARE(reader.read()->toString(), QStringLiteral("a"));
        QCOMPARE(reader.read()->toNumber(), 1.0);
        // The string takes 4 bytes (marker, 2 of length, 1 of text) and the number 9 (marker, 8 of
        // double), so the next read starts at 13, on the bad marker.
        QCOMPARE(reader.position(), 13);
        QVERIFY(!reader.read());
    }
};

QTEST_GUILESS_MAIN(Amf0Test)
#include "amf0_test.moc"
