#include "rtmp/amf0.h"

#include <QtEndian>
#include <bit>
#include <cstring>

namespace ozlet::rtmp::amf0 {

namespace {

enum Marker : quint8 {
    NumberMarker = 0x00,
    BooleanMarker = 0x01,
    StringMarker = 0x02,
    ObjectMarker = 0x03,
    NullMarker = 0x05,
    UndefinedMarker = 0x06,
    ReferenceMarker = 0x07,
    EcmaArrayMarker = 0x08,
    ObjectEndMarker = 0x09,
    StrictArrayMarker = 0x0A,
    DateMarker = 0x0B,
    LongStringMarker = 0x0C,
    XmlDocumentMarker = 0x0F,
    TypedObjectMarker = 0x10,
};

// References share what they name, so a few bytes could stand for a huge tree; a reader never
// hands out more values than this, or than its input has bytes, whichever is more.
constexpr qint64 MinBudget = 65536;

const Value::Properties& noProperties() {
    static const Value::Properties none;
    return none;
}

const QList<Value>& noElements() {
    static const QList<Value> none;
    return none;
}

} // namespace

struct Value::Contents {
    QString className;
    Properties properties;
    QList<Value> elements;
    int depth = 1;
    qint64 size = 1;
};

std::shared_ptr<const Value::Contents> Value::makeContents(const QString& className,
                                                           const Properties& properties,
                                                           const QList<Value>& elements) {
    auto c = std::make_shared<Value::Contents>();
    c->className = className;
    c->properties = properties;
    c->elements = elements;
    int deepest = 0;
    for (const auto& p : properties) {
        deepest = qMax(deepest, p.second.depth());
        c->size += p.second.size();
    }
    for (const auto& e : elements) {
        deepest = qMax(deepest, e.depth());
        c->size += e.size();
    }
    c->depth = deepest + 1;
    return c;
}

Value Value::number(double v) {
    Value out;
    out.m_type = Type::Number;
    out.m_number = v;
    return out;
}

Value Value::boolean(bool v) {
    Value out;
    out.m_type = Type::Boolean;
    out.m_number = v ? 1 : 0;
    return out;
}

Value Value::string(const QString& v) {
    Value out;
    out.m_type = Type::String;
    out.m_text = v;
    return out;
}

Value Value::longString(const QString& v) {
    Value out = string(v);
    out.m_type = Type::LongString;
    return out;
}

Value Value::null() {
    Value out;
    out.m_type = Type::Null;
    return out;
}

Value Value::reference(quint16 index) {
    Value out;
    out.m_type = Type::Reference;
    out.m_index = index;
    return out;
}

Value Value::object(const Properties& properties) {
    Value out;
    out.m_type = Type::Object;
    out.m_contents = makeContents(QString(), properties, {});
    return out;
}

Value Value::ecmaArray(const Properties& properties) {
    Value out = object(properties);
    out.m_type = Type::EcmaArray;
    return out;
}

Value Value::strictArray(const QList<Value>& elements) {
    Value out;
    out.m_type = Type::StrictArray;
    out.m_contents = makeContents(QString(), {}, elements);
    return out;
}

Value Value::date(double msSinceEpoch, qint16 timeZone) {
    Value out;
    out.m_type = Type::Date;
    out.m_number = msSinceEpoch;
    out.m_index = quint16(timeZone);
    return out;
}

Value Value::xmlDocument(const QString& text) {
    Value out = string(text);
    out.m_type = Type::XmlDocument;
    return out;
}

Value Value::typedObject(const QString& className, const Properties& properties) {
    Value out;
    out.m_type = Type::TypedObject;
    out.m_contents = makeContents(className, properties, {});
    return out;
}

bool Value::hasProperties() const {
    return m_type == Type::Object || m_type == Type::EcmaArray || m_type == Type::TypedObject;
}

QString Value::toString() const {
    return isString() || m_type == Type::XmlDocument ? m_text : QString();
}

QString Value::className() const {
    return m_contents ? m_contents->className : QString();
}

const Value::Properties& Value::properties() const {
    return m_contents ? m_contents->properties : noProperties();
}

const QList<Value>& Value::elements() const {
    return m_contents ? m_contents->elements : noElements();
}

Value Value::property(const QString& name) const {
    for (const auto& p : properties()) {
        if (p.first == name)
            return p.second;
    }
    return Value();
}

int Value::depth() const {
    return m_contents ? m_contents->depth : 0;
}

qint64 Value::size() const {
    return m_contents ? m_contents->size : 1;
}

bool operator==(const Value& a, const Value& b) {
    if (a.m_type != b.m_type || a.m_index != b.m_index || a.m_text != b.m_text)
        return false;
    // Bit equality, so NaN round trips compare equal and 0 differs from -0.
    if (std::bit_cast<quint64>(a.m_number) != std::bit_cast<quint64>(b.m_number))
        return false;
    if (a.m_contents == b.m_contents)
        return true;
    if (!a.m_contents || !b.m_contents)
        return false;
    return a.m_contents->className == b.m_contents->className &&
           a.m_contents->properties == b.m_contents->properties &&
           a.m_contents->elements == b.m_contents->elements;
}

Reader::Reader(QByteArrayView data)
    : m_data(data), m_budget(qMax<qint64>(data.size(), MinBudget)) {}

std::optional<Value> Reader::read() {
    if (m_failed || atEnd())
        return std::nullopt;
    auto v = readValue(0);
    if (!v)
        m_failed = true;
    return v;
}

bool Reader::take(qint64 size) {
    if (size > m_budget)
        return false;
    m_budget -= size;
    return true;
}

bool Reader::readU8(quint8& v) {
    if (m_data.size() - m_pos < 1)
        return false;
    v = quint8(m_data[m_pos]);
    m_pos += 1;
    return true;
}

bool Reader::readU16(quint16& v) {
    if (m_data.size() - m_pos < 2)
        return false;
    v = qFromBigEndian<quint16>(m_data.data() + m_pos);
    m_pos += 2;
    return true;
}

bool Reader::readU32(quint32& v) {
    if (m_data.size() - m_pos < 4)
        return false;
    v = qFromBigEndian<quint32>(m_data.data() + m_pos);
    m_pos += 4;
    return true;
}

bool Reader::readDouble(double& v) {
    if (m_data.size() - m_pos < 8)
        return false;
    v = std::bit_cast<double>(qFromBigEndian<quint64>(m_data.data() + m_pos));
    m_pos += 8;
    return true;
}

bool Reader::readUtf8(qsizetype length, QString& out) {
    if (length < 0 || m_data.size() - m_pos < length)
        return false;
    out = QString::fromUtf8(m_data.data() + m_pos, length);
    m_pos += length;
    return true;
}

std::optional<Value> Reader::readValue(int depth) {
    quint8 marker = 0;
    if (!readU8(marker) || !take(1))
        return std::nullopt;
    switch (marker) {
    case NumberMarker: {
        double v = 0;
        if (!readDouble(v))
            return std::nullopt;
        return Value::number(v);
    }
    case BooleanMarker: {
        quint8 v = 0;
        if (!readU8(v))
            return std::nullopt;
        return Value::boolean(v != 0);
    }
    case StringMarker:
    case LongStringMarker:
    case XmlDocumentMarker: {
        qsizetype length = 0;
        if (marker == StringMarker) {
            quint16 n = 0;
            if (!readU16(n))
                return std::nullopt;
            length = n;
        } else {
            quint32 n = 0;
            if (!readU32(n))
                return std::nullopt;
            length = qsizetype(n);
        }
        QString text;
        if (!readUtf8(length, text))
            return std::nullopt;
        if (marker == StringMarker)
            return Value::string(text);
        return marker == LongStringMarker ? Value::longString(text) : Value::xmlDocument(text);
    }
    case NullMarker:
        return Value::null();
    case UndefinedMarker:
        return Value::undefined();
    case ReferenceMarker: {
        quint16 index = 0;
        if (!readU16(index) || index >= m_references.size() || !m_references[index])
            return std::nullopt; // unknown, or a container still being read (a cycle)
        const Value& target = *m_references[index];
        if (depth + target.depth() > MaxDepth || !take(target.size() - 1))
            return std::nullopt;
        return target;
    }
    case DateMarker: {
        double ms = 0;
        quint16 zone = 0;
        if (!readDouble(ms) || !readU16(zone))
            return std::nullopt;
        return Value::date(ms, qint16(zone));
    }
    case ObjectMarker:
    case EcmaArrayMarker:
    case StrictArrayMarker:
    case TypedObjectMarker:
        return readContainer(marker, depth);
    default:
        return std::nullopt; // movie clip, record set, unsupported, AMF3 switch, garbage
    }
}

std::optional<Value> Reader::readContainer(quint8 marker, int depth) {
    if (depth + 1 > MaxDepth)
        return std::nullopt;
    const qsizetype slot = m_references.size();
    m_references.append(std::nullopt);

    std::optional<Value> out;
    if (marker == StrictArrayMarker) {
        quint32 count = 0;
        // Every element takes at least one byte, which bounds the count without trusting it.
        if (!readU32(count) || qint64(count) > m_data.size() - m_pos)
            return std::nullopt;
        QList<Value> elements;
        for (quint32 i = 0; i < count; ++i) {
            auto e = readValue(depth + 1);
            if (!e)
                return std::nullopt;
            elements.append(*e);
        }
        out = Value::strictArray(elements);
    } else {
        QString className;
        if (marker == TypedObjectMarker) {
            quint16 n = 0;
            if (!readU16(n) || !readUtf8(n, className))
                return std::nullopt;
        }
        // An ECMA array's count is only a hint; its properties end like an object's.
        quint32 hint = 0;
        if (marker == EcmaArrayMarker && !readU32(hint))
            return std::nullopt;
        auto properties = readProperties(depth + 1);
        if (!properties)
            return std::nullopt;
        if (marker == ObjectMarker)
            out = Value::object(*properties);
        else if (marker == EcmaArrayMarker)
            out = Value::ecmaArray(*properties);
        else
            out = Value::typedObject(className, *properties);
    }
    m_references[slot] = out;
    return out;
}

std::optional<Value::Properties> Reader::readProperties(int depth) {
    Value::Properties properties;
    for (;;) {
        quint16 n = 0;
        QString name;
        if (!readU16(n) || !readUtf8(n, name))
            return std::nullopt;
        if (n == 0 && m_pos < m_data.size() && quint8(m_data[m_pos]) == ObjectEndMarker) {
            m_pos += 1;
            return properties;
        }
        auto v = readValue(depth);
        if (!v)
            return std::nullopt;
        properties.append({name, *v});
    }
}

std::optional<QList<Value>> readAll(QByteArrayView data) {
    Reader reader(data);
    QList<Value> values;
    while (!reader.atEnd()) {
        auto v = reader.read();
        if (!v)
            return std::nullopt;
        values.append(*v);
    }
    return values;
}

namespace {

void putU8(QByteArray& out, quint8 v) {
    out.append(char(v));
}

void putU16(QByteArray& out, quint16 v) {
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

void putU32(QByteArray& out, quint32 v) {
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

void putDouble(QByteArray& out, double v) {
    char b[8];
    qToBigEndian(std::bit_cast<quint64>(v), b);
    out.append(b, 8);
}

// A name or class name has a 16-bit length; a longer one is cut at a character boundary.
void putShortText(QByteArray& out, const QString& text) {
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() > 0xFFFF) {
        qsizetype cut = 0xFFFF;
        while (cut > 0 && (quint8(utf8[cut]) & 0xC0) == 0x80)
            --cut;
        utf8.truncate(cut);
    }
    putU16(out, quint16(utf8.size()));
    out.append(utf8);
}

void putProperties(QByteArray& out, const Value::Properties& properties) {
    for (const auto& p : properties) {
        putShortText(out, p.first);
        write(out, p.second);
    }
    putU16(out, 0);
    putU8(out, ObjectEndMarker);
}

} // namespace

void write(QByteArray& out, const Value& value) {
    switch (value.type()) {
    case Type::Number:
        putU8(out, NumberMarker);
        putDouble(out, value.toNumber());
        break;
    case Type::Boolean:
        putU8(out, BooleanMarker);
        putU8(out, value.toBool() ? 1 : 0);
        break;
    case Type::String:
    case Type::LongString: {
        const QByteArray utf8 = value.toString().toUtf8();
        // A string too long for the short form goes out in the long one.
        if (value.type() == Type::String && utf8.size() <= 0xFFFF) {
            putU8(out, StringMarker);
            putU16(out, quint16(utf8.size()));
        } else {
            putU8(out, LongStringMarker);
            putU32(out, quint32(utf8.size()));
        }
        out.append(utf8);
        break;
    }
    case Type::XmlDocument: {
        const QByteArray utf8 = value.toString().toUtf8();
        putU8(out, XmlDocumentMarker);
        putU32(out, quint32(utf8.size()));
        out.append(utf8);
        break;
    }
    case Type::Object:
        putU8(out, ObjectMarker);
        putProperties(out, value.properties());
        break;
    case Type::Null:
        putU8(out, NullMarker);
        break;
    case Type::Undefined:
        putU8(out, UndefinedMarker);
        break;
    case Type::Reference:
        putU8(out, ReferenceMarker);
        putU16(out, value.referenceIndex());
        break;
    case Type::EcmaArray:
        putU8(out, EcmaArrayMarker);
        putU32(out, quint32(value.properties().size()));
        putProperties(out, value.properties());
        break;
    case Type::StrictArray:
        putU8(out, StrictArrayMarker);
        putU32(out, quint32(value.elements().size()));
        for (const auto& e : value.elements())
            write(out, e);
        break;
    case Type::Date:
        putU8(out, DateMarker);
        putDouble(out, value.toNumber());
        putU16(out, quint16(value.timeZone()));
        break;
    case Type::TypedObject:
        putU8(out, TypedObjectMarker);
        putShortText(out, value.className());
        putProperties(out, value.properties());
        break;
    }
}

QByteArray encode(const QList<Value>& values) {
    QByteArray out;
    for (const auto& v : values)
        write(out, v);
    return out;
}

} // namespace ozlet::rtmp::amf0
