/*
 * Keeps the user's options in a small XML file and puts them back into the AppState fields.
 * saveoptions writes one element per option under the root "options"; loadsavedoptions reads the
 * text and leaves the rest to gotoptions, which collects all values before it changes any field.
 * Element names are the link between the two directions, so optionElements and gotoptions must be
 * changed together.
 */
#include "shell/options_file.h"

#include <QXmlStreamReader>

#include "link/options_screen.h"
#include "messaging/chat_screen.h"
#include "shell/app_state.h"
#include "shell/texts.h"

namespace ozlet {

namespace {

// gotoptions compares with exactly "true", so any other spelling, such as "True" or "1", reads
// back as false.
QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The elements in the order the file holds them.
QList<std::pair<QString, QString>> optionElements(const AppState& s) {
    return {
        {QStringLiteral("maxcfile"), s.maxcfile},
        {QStringLiteral("activityint"), QString::number(s.activityint)},
        {QStringLiteral("statusint"), QString::number(s.statusint)},
        {QStringLiteral("iimsound"), boolText(s.incomingimsound)},
        {QStringLiteral("iring"), boolText(s.incomingring)},
        {QStringLiteral("vkeyboard"), boolText(s.useVK)},
        {QStringLiteral("loc"), boolText(s.autolocationupdate)},
        {QStringLiteral("dptones"), boolText(s.dptones)},
        {QStringLiteral("language"), s.language},
        {QStringLiteral("license"), s.user},
        {QStringLiteral("elocal"), QStringLiteral("e1")},
    };
}

} // namespace

qint32 intervalFrom(const QString& text, qint32 floor) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // With a floor of 30, "45.9" gives 45, while "abc" counts as 0 and "-5" as -5, and both end at
    // 30.
    const qint32 whole = ok ? toInt32(value) : 0;
    return whole < floor ? floor : whole;
}

void saveoptions(AppState& s) {
    if (s.ofile.isEmpty())
        return;
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><options>");
    for (const auto& [name, value] : optionElements(s)) {
        // Escaped so a carried text with "<" or "&" cannot break the file.
        text += QStringLiteral("<%1>%2</%1>").arg(name, value.toHtmlEscaped());
    }
    text += QStringLiteral("</options>");
    s.platform.files->write(FileStore::Root::AppStorage, s.ofile, text.toUtf8());
}

void loadsavedoptions(AppState& s) {
    if (s.ofile.isEmpty())
        return;
    const QByteArray data = s.platform.files->read(FileStore::Root::AppStorage, s.ofile);
    // Null means there is nothing to apply, and the fields keep their values. An empty file that
    // is not null goes on and is refused by gotoptions as malformed XML.
    if (data.isNull())
        return;
    gotoptions(s, QString::fromUtf8(data));
}

void gotoptions(AppState& s, const QString& text) {
    QHash<QString, QString> values;
    QXmlStreamReader xml(text);
    int depth = 0;
    bool rootSeen = false;
    QString current;
    bool repeated = false; // an element named again: the first one counts
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (depth == 1) {
                rootSeen = xml.name() == QLatin1String("options");
            } else if (depth == 2) {
                current = xml.name().toString();
                repeated = values.contains(current);
            }
        } else if (xml.isCharacters() && depth == 2 && rootSeen && !repeated) {
            // Appended, not assigned, because the reader may deliver one element's text in several
            // pieces. Text nested deeper than the options themselves is skipped.
            values[current] += xml.text().toString();
        } else if (xml.isEndElement()) {
            // An element without text is entered too, so that a later one of the same name still
            // counts as a repeat.
            if (depth == 2 && rootSeen && !values.contains(current))
                values.insert(current, QString(""));
            --depth;
        }
    }
    // Checked before the first assignment: an error at the very end of the text still leaves every
    // field untouched.
    if (xml.hasError() || !rootSeen)
        return;

    const auto value = [&values](const char* name) {
        return values.value(QLatin1String(name), QStringLiteral(""));
    };
    const auto isTrue = [&value](const char* name) { return value(name) == QLatin1String("true"); };

    // From here on an absent element does not keep the old setting: a switch turns false,
    // activityint becomes 30 and statusint 60.
    s.maxcfile = value("maxcfile");
    s.activityint = intervalFrom(value("activityint"), 30);
    s.statusint = intervalFrom(value("statusint"), 60);
    s.incomingimsound = isTrue("iimsound");
    s.incomingring = isTrue("iring");
    s.autolocationupdate = isTrue("loc");
    s.useVK = isTrue("vkeyboard");
    toggleKeyboardType(s, s.useVK);
    s.language = value("language").isEmpty() ? QStringLiteral("EN") : value("language");
    showoptionvalues(s);
    setlanguage(s, s.language);
    // The entry names the user who last wrote the file, so it counts as that user's licence:
    // accepted for the user logging in only when it names them. Nothing is blocked by it.
    s.acceptedlicense = value("license") == s.user;
}

} // namespace ozlet
