#include "contacts/contacts_screen.h"

#include <QDateTime>

#include "model/contact_fields.h"
#include "model/record_list.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/utils.h"
#include "widgets/contact_row.h"

namespace ozlet {

namespace cf = contactfield;

QString recencyKey(const Record& contact) {
    const qint64 text = contact.value(cf::LastText).toLongLong();
    const qint64 call = contact.value(cf::LastCall).toLongLong();
    const QString name = contact.str(cf::RName);
    if (text == 0 && call == 0) {
        qint64 rank = 0;
        if (!name.isEmpty()) {
            // "A" ranks 1000, "B" 984, "Z" 722: later letters sort lower.
            const int code = name.left(1).toUpper().at(0).unicode();
            rank = code == 0 ? 0 : qint64(65000 / code);
        }
        return QStringLiteral("%1").arg(rank, 13, 10, QLatin1Char('0')) + name;
    }
    return QString::number(text >= call ? text : call) + name;
}

void updaterecentcontact(AppState& s, const QString& user, const QString& text, const QString& kind,
                         const QString& date) {
    if (user.isEmpty() || text.isEmpty() || kind.isEmpty())
        return;
    const int at = s.dpclistControl.indexOf(cf::RUserName, user);
    if (at < 0)
        return;
    qint64 t = s.platform.clock->nowMs();
    if (!date.isNull()) {
        const QDateTime when = readDateText(date);
        // An unreadable date records nothing.
        if (!when.isValid())
            return;
        t = when.toMSecsSinceEpoch();
    }
    Record r = s.dpclistControl.at(at);
    const qint64 lastCall = r.value(cf::LastCall).toLongLong();
    const qint64 lastText = r.value(cf::LastText).toLongLong();
    QString shown;
    if (kind == QLatin1String("JCALL") || kind == QLatin1String("VCALL")) {
        if (t <= lastCall)
            return;
        shown = (kind == QLatin1String("JCALL") ? QStringLiteral("Voice Call ")
                                                : QStringLiteral("Video Call ")) +
                text;
        r.set(cf::LastCall, t);
        r.set(cf::LastCallText, shown);
        s.dpclistControl.replace(at, r);
        if (t <= lastText)
            return;
    } else if (kind == QLatin1String("TEXT")) {
        if (t <= lastText)
            return;
        shown = text;
        r.set(cf::LastText, t);
        r.set(cf::LastTextText, text);
        s.dpclistControl.replace(at, r);
        if (t <= lastCall)
            return;
    } else {
        return;
    }
    if (s.contactList != nullptr)
        s.contactList->updateItem(user, shown);
}

} // namespace ozlet
