#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

namespace ozlet::rtmp::amf0 {

enum class Type {
    Number,
    Boolean,
    String,
    LongString,
    Object,
    Null,
    Undefined,
    Reference, // written only; the reader resolves references to the value they name
    EcmaArray,
    StrictArray,
    Date,
    XmlDocument,
    TypedObject,
};

// Containers may nest this deep; a value nested deeper is refused by the reader.
inline constexpr int MaxDepth = 32;

// One AMF0 value. Containers share their contents on copy, so passing values around is cheap.
class Value {
public:
    using Property = QPair<QString, Value>;
    using Properties = QList<Property>;

    Value() = default; // undefined

    static Value number(double v);
    static Value boolean(bool v);
    static Value string(const QString& v);
    static Value longString(const QString& v);
    static Value null();
    static Value undefined() { return Value(); }
    static Value reference(quint16 index);
    static Value object(const Properties& properties);
    static Value ecmaArray(const Properties& properties);
    static Value strictArray(const QList<Value>& elements);
    static Value date(double msSinceEpoch, qint16 timeZone = 0);
    static Value xmlDocument(const QString& text);
    static Value typedObject(const QString& className, const Properties& properties);

    Type type() const { return m_type; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isString() const { return m_type == Type::String || m_type == Type::LongString; }
    bool isNull() const { return m_type == Type::Null; }
    bool isUndefined() const { return m_type == Type::Undefined; }
    // Object, ECMA array or typed object: a value with named properties.
    bool hasProperties() const;

    double toNumber() const { return m_number; } // also a date's milliseconds
    bool toBool() const { return m_type == Type::Boolean && m_number != 0; }
    QString toString() const; // string, long string or XML text
    qint16 timeZone() const { return m_type == Type::Date ? qint16(m_index) : 0; }
    quint16 referenceIndex() const { return m_type == Type::Reference ? m_index : 0; }
    QString className() const;
    const Properties& properties() const;
    const QList<Value>& elements() const;
    // The first property of that name; undefined when there is none.
    Value property(const QString& name) const;

    // Containers around the deepest value: 0 for a plain value, 1 for an empty object.
    int depth() const;
    // Values in the tree, counting what references repeat.
    qint64 size() const;

    friend bool operator==(const Value& a, const Value& b);
    friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }

private:
    struct Contents;
    static std::shared_ptr<const Contents> makeContents(const QString& className,
                                                        const Properties& properties,
                                                        const QList<Value>& elements);
    Type m_type = Type::Undefined;
    double m_number = 0;
    quint16 m_index = 0; // a reference's index, a date's time zone
    QString m_text;
    std::shared_ptr<const Contents> m_contents;
};

// Reads the values of one message in order. References count only within one reader.
class Reader {
public:
    explicit Reader(QByteArrayView data);
    // The next value; nothing on bad or cut-off input, after which the reader stays spent.
    std::optional<Value> read();
    bool atEnd() const { return m_pos >= m_data.size(); }
    qsizetype position() const { return m_pos; }

private:
    std::optional<Value> readValue(int depth);
    std::optional<Value> readContainer(quint8 marker, int depth);
    std::optional<Value::Properties> readProperties(int depth);
    bool readU8(quint8& v);
    bool readU16(quint16& v);
    bool readU32(quint32& v);
    bool readDouble(double& v);
    bool readUtf8(qsizetype length, QString& out);
    bool take(qint64 size);

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    bool m_failed = false;
    qint64 m_budget = 0;                      // values left to produce, references included
    QList<std::optional<Value>> m_references; // empty while a container is still being read
};

// Every value up to the end of the data; nothing when any of them is bad.
std::optional<QList<Value>> readAll(QByteArrayView data);

void write(QByteArray& out, const Value& value);
QByteArray encode(const QList<Value>& values);

} // namespace ozlet::rtmp::amf0
