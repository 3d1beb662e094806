#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "shell/text_table.h"

namespace ozlet {

struct AppState;

// Where a caption goes: the text of a text field, or the label of a button or check box.
enum class CaptionKind { Text, Label };

struct CaptionSlot {
    QString panel;   // the panel's AppState field, e.g. "LoginTab"
    QString control; // the control's objectName inside that panel
    CaptionKind kind = CaptionKind::Text;
    QString text;         // the caption as it stands (null until setlanguage assigned it)
    bool waiting = false; // the control comes with its screen's owner, not laid out yet
};

// The last step of start-up: the language choices (dplang), the start-up message texts and the
// country table. It sets no caption.
void setStartupTexts(AppState& s);

// Sets language. Only "EN" (exactly) then assigns the English messages and every caption and
// writes the captions into the panels; any other code keeps every text as it is.
void setlanguage(AppState& s, const QString& lang = QStringLiteral("EN"));

// The one writer of captions: puts each caption into its control, skipping controls not laid
// out yet. A caption setlanguage has not assigned yet shows the screen's own text, the English
// one, so the panels themselves set none. With a panel's name, only that panel's captions.
void applyCaptions(AppState& s, const QString& panel = QString());

// The English caption of one control as setlanguage assigns it; null when no row names it.
QString englishCaptionOf(const AppState& s, const QString& panel, const QString& control);

// The operator's support e-mail address (a deployment setting).
QString supportAddress(const AppState& s);

// Every caption with its panel, control and current text, in table order.
QList<CaptionSlot> captionSlots(const AppState& s);

// Every message key with its current text, in table order.
QList<std::pair<QString, QString>> messageTexts(const AppState& s);
// The English text of one message, for a message shown before the table is set.
QString englishMessage(QString TextTable::*field);
// A message as the table holds it, or its English wording while the table is not set yet.
QString messageOr(const AppState& s, QString TextTable::*field);

// Fills "%1" with v1 and, when v2 is given, "%2" with v2, in one pass: an inserted value is
// taken as plain text and never searched again, so a name holding "%1" or "%2" shows as it is.
QString fillMsg(const QString& text, const QString& v1, const QString& v2 = QString());

} // namespace ozlet
