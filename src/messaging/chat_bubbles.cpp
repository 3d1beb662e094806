#include "messaging/chat_bubbles.h"

#include "contacts/contacts_screen.h"
#include "messaging/chat_log.h"
#include "shell/app_state.h"

namespace ozlet {

void addimmsg(AppState& s, const QString& msg, const QString& type, const QString& cname,
              const QString& ttype, bool khist) {
    s.immsgcount += 1;
    const bool dated = !cname.isEmpty();
    const QString plain =
        dated ? s.user + QStringLiteral(": (at ") + cname + QStringLiteral(") ") + msg : msg;
    if (khist) {
        const QString latest =
            dated ? QStringLiteral("Me: ") + msg : msg.mid(msg.indexOf(QLatin1Char(')')) + 1);
        updaterecentcontact(s, s.wuser, latest, QStringLiteral("TEXT"));
    }
    QString encLine;
    if (khist && s.keephistory) {
        encLine = encryptLogLine(s, plain);
        appendLogLine(s, s.wuser, encLine);
    }
    const bool text = ttype == QLatin1String("TEXT");
    s.imMsg.append(text ? plain : QString());
    s.imEMsg.append(encLine);

    QString date = cname;
    QString shown = msg;
    if (!dated) {
        const qsizetype at = msg.indexOf(QLatin1String("(at"));
        const qsizetype close = msg.indexOf(QLatin1Char(')'));
        date = at >= 0 && close > at ? msg.mid(at + 4, close - at - 4) : QString();
        shown = close >= 0 ? msg.mid(close + 2) : msg;
    }
    drawIMBox(s, shown, date, type, ttype);
}

} // namespace ozlet
